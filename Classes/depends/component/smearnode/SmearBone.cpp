// The bone canvas: drawn as a bone's display with the bone's transform, and its strokes in the bone's space.
#include "depends/component/smearnode/SmearBone.h"

#include "depends/component/smearnode/SmearMath.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Action.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skin.h"

using engine::Vec2;

namespace {

// Brush widths between two stamps of a bone canvas's stroke.
constexpr float STROKE_BRUSH_WIDTHS = 0.25f;
constexpr const char* NO_BONE = "Bone can't be null.";

}  // namespace

SmearBone* SmearBone::createWithBone(engine::Bone* bone, engine::Sprite* target, engine::Sprite* paint) {
    auto* canvas = new SmearBone();
    return engine::finishCreate(canvas, canvas->initWithBone(bone, target, paint));
}

SmearBone* SmearBone::createWithBone(engine::Bone* bone, const std::string& targetPath,
                                     const std::string& paintPath) {
    engine::Sprite* target = engine::Sprite::create(targetPath);
    engine::Sprite* paint = engine::Sprite::create(paintPath);
    // Both pictures must load before the bone is touched; otherwise it keeps its present display.
    return target && paint ? createWithBone(bone, target, paint) : nullptr;
}

// Builds a separate sprite in either case, so the caller can place or change it without moving the
// bone's own display.
engine::Sprite* SmearBone::getTargetByBone(engine::Bone* bone) {
    engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (auto* canvas = dynamic_cast<SmearNode*>(display)) {
        engine::Texture2D* texture = canvas->getTarget()->getTexture();
        return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    }
    if (auto* picture = dynamic_cast<engine::Sprite*>(display)) {
        // The frame, not the whole texture, is copied, so a picture packed in an atlas keeps its
        // own region.
        engine::SpriteFrame* frame = picture->getSpriteFrame();
        return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    }
    return nullptr;
}

bool SmearBone::initWithBone(engine::Bone* bone, engine::Sprite* target, engine::Sprite* paint) {
    // The painting has to be ready before setBone replaces display 0, so a failed start leaves the
    // bone as it was.
    if (!initWithTarget(target, paint)) {
        return false;
    }
    // The bone's and the armature's opacity and colour reach the painting, as they reach a picture display.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setBone(bone);
    return true;
}

void SmearBone::setBone(engine::Bone* bone) {
    if (!bone) {
        ENGINE_ASSERT(false, NO_BONE);
        return;
    }
    // The painting lies where the picture it replaces lay.
    engine::Node* replaced = bone->getDisplayManager()->getDisplayAt(0);
    // The old display must be read before addDisplay puts this canvas in its slot. A display of
    // neither class passes on no placement, and the canvas keeps the one it has.
    if (auto* skin = dynamic_cast<engine::Skin*>(replaced)) {
        setSkinData(skin->getSkinData());
    } else if (auto* canvas = dynamic_cast<SmearBone*>(replaced)) {
        setSkinData(canvas->getSkinData());
    }
    _bone.reset(bone);
    bone->addDisplay(this, 0);
    bone->changeDisplayWithIndex(0, true);
}

// Skews arrive in radians and the Y skew changes sign: skewX 0.5236 with skewY -0.5236 gives 30
// degrees on both axes, which is a plain rotation by 30.
void SmearBone::setSkinData(const engine::BaseData& data) {
    _skinData = data;
    setScaleX(data.scaleX);
    setScaleY(data.scaleY);
    setRotationSkewX(engine::radiansToDegrees(data.skewX));
    setRotationSkewY(-engine::radiansToDegrees(data.skewY));
    setPosition(Vec2(data.x, data.y));
    // While setBone copies the placement for the first time no bone is stored yet, so this step is
    // skipped; later changes reach the transform at once.
    if (_bone.get()) {
        updateArmatureTransform();
    }
}

void SmearBone::updateArmatureTransform() {
    engine::Bone* bone = _bone.get();
    if (!bone) {
        ENGINE_ASSERT(false, NO_BONE);
        return;
    }
    const engine::AffineTransform toArmature = bone->getNodeToArmatureTransform();
    setAdditionalTransform(&toArmature);
}

// Without a bone or its armature the world point comes back unchanged.
Vec2 SmearBone::positionInArmature(const Vec2& worldPoint) const {
    engine::Bone* bone = _bone.get();
    engine::Armature* armature = bone ? bone->getArmature() : nullptr;
    if (!armature) {
        ENGINE_ASSERT(false, NO_BONE);
        return worldPoint;
    }
    return armature->convertToNodeSpace(worldPoint);
}

void SmearBone::draw(const Vec2& point) {
    draw(std::vector<Vec2>{point});
}

void SmearBone::draw(const Vec2& from, const Vec2& to) {
    // The stamps are spaced along the world-space segment and mapped afterwards by the vector
    // overload, which both short forms end in. A brush 40 wide gives a stamp about every 10.
    draw(smearMath::interpolate(from, to, brushStep(STROKE_BRUSH_WIDTHS)));
}

void SmearBone::draw(std::vector<Vec2> points) {
    if (!_bone.get()) {
        ENGINE_ASSERT(false, NO_BONE);
        return;
    }
    updateArmatureTransform();  // the bone may have moved since the armature last drew
    // The list was taken by value, so mapping it in place leaves the caller's points alone.
    for (Vec2& point : points) {
        point = positionInArmature(point);
    }
    // The class name is needed: a plain draw would call this override again and map the points
    // without end.
    SmearNode::draw(std::move(points));
}

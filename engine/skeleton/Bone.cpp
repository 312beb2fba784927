// Armature bones (see Bone.h).
#include "engine/skeleton/Bone.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Armature.h"

namespace engine {

// Keeps a bone's transform and look, and passes them to the nodes in its display list. A new pose
// or z order is stored and reported to the armature; updateTransform() later combines rest data,
// pose and the parent's matrix into _toArmature, and applyToDisplay() hands the combined opacity
// and colour to the shown node. The transform getters ask the armature to refresh its bones before
// they read, so a pose set just before is taken into account.
Bone::Bone(Armature* armature, const BoneData* data, int order)
    : _armature(armature), _data(data), _order(order), _zOrder(data->zOrder) {}

Bone::~Bone() = default;

void Bone::setParentBone(Bone* parent) {
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
    }
}

void Bone::addDisplay(Node* display, int index) {
    _displays.addDisplay(display, index);
}

void Bone::addDisplay(const DisplayData& data, int index) {
    _displays.addDisplay(data, index);
}

void Bone::removeDisplay(int index) {
    _displays.removeDisplay(index);
}

void Bone::changeDisplayWithIndex(int index, bool force) {
    _displays.changeDisplayWithIndex(index, force);
}

void Bone::setOpacity(uint8_t opacity) {
    // Only stored: unlike setPose(), this sends no notice to the armature, and the value reaches
    // the shown display at the next applyToDisplay().
    _opacity = opacity;
}

void Bone::setColor(const Color3B& color) {
    _color = color;
}

void Bone::setBlendFunc(const BlendFunc& blend) {
    _blend = blend;
    _blendSet = true;
    for (int i = 0; i < _displays.getDisplayCount(); ++i) {
        if (Sprite* sprite = dynamic_cast<Sprite*>(_displays.getDisplayAt(i))) {
            sprite->setBlendFunc(blend);
        }
    }
}

void Bone::displayAdded(Node* display) {
    // Until setBlendFunc() has been called, a joining sprite keeps the blend function it came
    // with.
    if (_blendSet) {
        if (Sprite* sprite = dynamic_cast<Sprite*>(display)) {
            sprite->setBlendFunc(_blend);
        }
    }
    // The display draws in the bone's space from the start, even before the armature next draws.
    display->setAdditionalTransform(&_toArmature);
}

void Bone::setLocalZOrder(int z) {
    if (_zOrder == z) {
        return;
    }
    _zOrder = z;
    if (_armature) {
        _armature->boneOrderChanged();
    }
}

void Bone::setPose(const Pose& pose) {
    _pose = pose;
    if (_armature) {
        _armature->boneChanged();
    }
}

void Bone::updateTransform() {
    // Rest placement combined with the pose: offsets add, scales multiply. Rotation is clockwise.
    const AffineTransform local =
        AffineTransform::fromPose(_data->x + _pose.x, _data->y + _pose.y, _data->rotation + _pose.rotation,
                                  _data->scaleX * _pose.scaleX, _data->scaleY * _pose.scaleY);
    // The local matrix acts first, then the parent's: under an unturned, unscaled parent at x 100,
    // rest x 10 and pose x 5 put the bone at 115. A stale parent matrix would misplace this bone
    // too.
    _toArmature = _parent ? _parent->_toArmature.concat(local) : local;
    // Hidden displays get the transform as well, so one shown later is already in place.
    for (int i = 0; i < _displays.getDisplayCount(); ++i) {
        _displays.getDisplayAt(i)->setAdditionalTransform(&_toArmature);
    }
}

void Bone::applyToDisplay(uint8_t armatureOpacity, const Color3B& armatureColor) {
    Node* display = _displays.getDisplayRenderNode();
    if (!display) {
        return;
    }
    // Clamped before the cast, since a negative pose opacity would turn into a huge unsigned
    // value.
    const unsigned poseOpacity = unsigned(std::lround(std::clamp(_pose.opacity, 0.0f, 255.0f)));
    // Integer steps, left to right: armature 255, bone 128 and pose 128 give 128, then 128 * 128 /
    // 255 = 64.
    const auto opacity =
        static_cast<uint8_t>(unsigned(armatureOpacity) * _opacity / 255u * poseOpacity / 255u);
    // Handed down only when the result would differ: a display with its own opacity 200 under 64
    // should show 200 * 64 / 255 = 50.
    if (display->getDisplayedOpacity() != display->getOpacity() * opacity / 255u) {
        display->updateDisplayedOpacity(opacity);
    }
    const Color3B color(static_cast<uint8_t>(armatureColor.r * _color.r / 255u),
                        static_cast<uint8_t>(armatureColor.g * _color.g / 255u),
                        static_cast<uint8_t>(armatureColor.b * _color.b / 255u));
    const Color3B& real = display->getColor();
    const Color3B expected(static_cast<uint8_t>(real.r * color.r / 255u),
                           static_cast<uint8_t>(real.g * color.g / 255u),
                           static_cast<uint8_t>(real.b * color.b / 255u));
    const Color3B& shown = display->getDisplayedColor();
    if (shown.r != expected.r || shown.g != expected.g || shown.b != expected.b) {
        display->updateDisplayedColor(color);
    }
}

AffineTransform Bone::getNodeToArmatureTransform() const {
    if (_armature) {
        _armature->refreshBones();
    }
    return _toArmature;
}

AffineTransform Bone::getNodeToWorldTransform() const {
    const AffineTransform toArmature = getNodeToArmatureTransform();
    return _armature ? _armature->getNodeToWorldTransform().concat(toArmature) : toArmature;
}

AffineTransform Bone::getDisplayNodeToWorldTransform() const {
    Node* display = getDisplayRenderNode();
    if (!display) {
        return AffineTransform::IDENTITY;
    }
    // Refreshed first because the display's transform to its parent includes the bone matrix that
    // updateTransform() gives it.
    if (_armature) {
        _armature->refreshBones();
    }
    const AffineTransform toArmature = display->getNodeToParentTransform();
    return _armature ? _armature->getNodeToWorldTransform().concat(toArmature) : toArmature;
}

BaseData Bone::getWorldInfo() const {
    const AffineTransform t = getNodeToArmatureTransform();
    BaseData info;
    info.x = t.tx;
    info.y = t.ty;
    info.scaleX = std::sqrt(t.a * t.a + t.b * t.b);
    info.scaleY = std::sqrt(t.c * t.c + t.d * t.d);
    // Negated because atan2 counts counter-clockwise and rotation here is clockwise: a = 0, b = 2
    // gives scaleX 2 and rotation -90.
    info.rotation = radiansToDegrees(-std::atan2(t.b, t.a));
    info.zOrder = _zOrder;
    return info;
}

}  // namespace engine

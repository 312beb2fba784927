// The bubble maker: bubbles left over the bone's opaque pixels, at most one every 0.02 s, each growing in.
#include "depends/component/runtimetool/tool_effect/Logic_3.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/runtimetool/tool_effect/BubbleSteps.h"
#include "depends/component/runtimetool/tool_effect/LogicTimers.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/Skin.h"

namespace {

// dataRefresh settles where bubbles may appear: refreshPicture finds the bone's display, sets the
// area and has one of the two readers pass the pixels to keepPicture. Each move then goes from
// touchMove through isInRect to bubbleAt, here createBubbles, which places a bubble only while the
// gate is open and shuts it until a timer reopens it. placeRandomBubble skips the gate; both ways
// end in placeBubble, which adds the bubble to the results that clearResults fades.
constexpr const char* GATE_TIMER = "canCreateBubbles";

}  // namespace

Logic_3::~Logic_3() {
    // The gate's timer calls back into this object, so it must be stopped before the object goes.
    logic_timers::stopAll(this);
    engine::clearRetained(_pixels);
}

bool Logic_3::init() {
    // The gate starts closed and its timer is armed only after a bubble, so without this
    // createBubbles would never make its first one.
    _bubbleGate = true;
    return true;
}

void Logic_3::dataRefresh() {
    refreshPicture(Reading::WHOLE_TEXTURE);
}

void Logic_3::refreshPicture(Reading reading) {
    OperateLogic::dataRefresh();
    // Dropping the old picture first means that every early return below leaves no area and no
    // pixels, so isInRect answers false.
    keepPicture(nullptr);
    const ToolBean* bean = getData();
    _bubblePicture = bean ? bean->targetPath : std::string();
    auto* armature = bean ? dynamic_cast<engine::Armature*>(bean->model.get()) : nullptr;
    if (!armature) {
        return;
    }
    engine::Bone* bone = armature->getBone(bean->boneName);
    if (!bone) {
        ENGINE_ASSERT(false, "操作逻辑的中的骨骼名称有误");
        return;
    }
    engine::Node* display = bone->getDisplayRenderNode();
    auto* sprite = reading == Reading::WHOLE_TEXTURE ? dynamic_cast<engine::Skin*>(display)
                                                     : dynamic_cast<engine::Sprite*>(display);
    if (!sprite) {
        return;
    }
    const engine::Vec2 origin = bone->getDisplayNodeToWorldTransform().apply(engine::Vec2());
    const engine::Size& size = sprite->getContentSize();
    if (reading == Reading::WHOLE_TEXTURE) {
        // The area is set before the read because keepPicture empties it again when the read
        // yields no pixels.
        _area = engine::Rect(origin, size);
        readSpritePixels(sprite);
        return;
    }
    const engine::BoneData* data = bone->getBoneData();
    const engine::Vec2 scale = reading == Reading::FRAME_SCALED && data
                                   ? engine::Vec2(data->scaleX, data->scaleY)
                                   : engine::Vec2(1, 1);
    // The area gets the same scaling as the picture, since isInRect maps one point to one pixel: a
    // 200 by 100 frame at scale 0.5 gives a 100 by 50 area and picture.
    _area = engine::Rect(origin, engine::Size(size.width * scale.x, size.height * scale.y));
    readFramePixels(sprite, scale);
}

void Logic_3::readSpritePixels(engine::Sprite* sprite) {
    engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture) {
        return;
    }
    // A new sprite is drawn instead of the bone's own, so the position and scale that one has on
    // the model do not enter the picture.
    keepPicture(bubble_steps::readPixels(engine::Sprite::createWithTexture(texture), texture->getPixelsWide(),
                                         texture->getPixelsHigh()));
}

void Logic_3::readFramePixels(engine::Sprite* sprite, const engine::Vec2& scale) {
    engine::Sprite* frame = sprite && sprite->getSpriteFrame()
                                ? engine::Sprite::createWithSpriteFrame(sprite->getSpriteFrame())
                                : nullptr;
    if (!frame) {
        return;
    }
    const engine::Size& size = sprite->getContentSize();
    frame->setScale(scale.x, scale.y);
    keepPicture(bubble_steps::readPixels(frame, int(size.width * scale.x), int(size.height * scale.y)));
}

void Logic_3::keepPicture(engine::Image* pixels) {
    engine::clearRetained(_pixels);
    _pixels = pixels;  // the one reference the reader handed over
    if (!pixels) {
        _area = engine::Rect();
    }
    _pictureWidth = pixels ? pixels->getWidth() : 0;
    _pictureHeight = pixels ? pixels->getHeight() : 0;
}

bool Logic_3::isInRect(const engine::Vec2& point) const {
    if (!_pixels || !_area.containsPoint(point)) {
        return false;
    }
    const int column = int(point.x - _area.getMinX());
    // Rows count down from the top while y grows upwards, hence the flip: in a picture 100 high, a
    // point 0.5 above the area's bottom gives 99.5, which is row 99, the last one.
    const int row = int(float(_pictureHeight) - (point.y - _area.getMinY()));
    if (column < 0 || column >= _pictureWidth || row < 0 || row >= _pictureHeight) {
        return false;
    }
    return _pixels->getPixel(column, row).a > 0;
}

void Logic_3::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    // The point the move starts from decides; `current` goes only to the base.
    if (isInRect(previous)) {
        bubbleAt(previous);
    }
}

void Logic_3::createBubbles(const engine::Vec2& point) {
    if (!_bubbleGate) {
        return;
    }
    engine::Sprite* bubble = placeBubble(point, 0);
    if (!bubble) {
        return;  // the gate stays open
    }
    bubble->runAction(engine::ScaleTo::create(GROW_SECONDS, 1.0f));
    // The gate closes only once a bubble exists, so a failed attempt costs no waiting time.
    _bubbleGate = false;
    reopenGateAfter(GATE_SECONDS);
}

void Logic_3::canCreateBubbles(float /*dt*/) {
    _bubbleGate = true;
}

void Logic_3::reopenGateAfter(float delay) {
    logic_timers::once(this, GATE_TIMER, delay, [this](float dt) { canCreateBubbles(dt); });
}

engine::Sprite* Logic_3::placeBubble(const engine::Vec2& point, int z) {
    engine::Node* host = getHostNode();
    if (!host) {
        return nullptr;
    }
    engine::Sprite* bubble = engine::Sprite::create(_bubblePicture);
    if (!bubble) {
        return nullptr;
    }
    // The point arrives in world coordinates, while a child's position is relative to its host.
    bubble->setPosition(host->convertToNodeSpace(point));
    host->addChild(bubble, z);
    bubble->setScale(START_SCALE);
    addResult(bubble);
    return bubble;
}

engine::Sprite* Logic_3::placeRandomBubble(const engine::Vec2& point) {
    engine::Sprite* bubble = placeBubble(point, RANDOM_BUBBLE_Z_ORDER);
    if (bubble) {
        // The remainder is 0 to 9, so a 7 gives 0.7 + 0.5 = 1.2.
        const float scale = float(engine::Chance::rand() % 10) / 10.0f + 0.5f;
        bubble->runAction(engine::ScaleTo::create(RANDOM_GROW_SECONDS, scale));
    }
    return bubble;
}

void Logic_3::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    // Sent even when the touch left no bubble.
    sendLogicEvent(LOGIC_DONE);
}

void Logic_3::clearResults() {
    bubble_steps::fadeAway(getLogicResults(), FADE_SECONDS);
}

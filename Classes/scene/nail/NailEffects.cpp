// The nail bottles' rest, use-start, release and tap animations.
#include "scene/nail/NailEffects.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Touch.h"

using effect_steps::atEnd;
using effect_steps::spritesOf;
using effect_steps::unlockAtEnd;
using engine::Vec2;

namespace {

// The sprites' z-orders at rest, and the use sprite's while it is on the finger.
constexpr int NORMAL_Z = 10;
constexpr int USE_Z = 20;
constexpr int SELECT_Z = 30;
constexpr int USE_ON_FINGER_Z = 50;

constexpr float FADE_SECONDS = 0.5f;
constexpr float RISE_SECONDS = 0.1f;
constexpr float TO_FINGER_SECONDS = 0.2f;
constexpr float BRUSH_ANGLE = 135.0f;
constexpr float BACK_UPRIGHT_SECONDS = 0.25f;
constexpr float SETTLE_SECONDS = 0.1f;
constexpr float HOP_SECONDS = 0.5f;
constexpr float HOP_HEIGHT = 40.0f;
constexpr int HOPS = 2;

// Sets the z-order of the tool's use sprite, when the tool is still there.
engine::CallFunc* useZAtEnd(Tool* tool, int z) {
    return atEnd(tool, [z](Tool* t) { t->getUseSprite()->setLocalZOrder(z); });
}

}  // namespace

void NailDefault_1::execute(Tool* tool, bool /*activeTouch*/) {
    const auto [n, s, u] = spritesOf(tool);
    const std::pair<engine::Sprite*, int> layout[] = {{n, NORMAL_Z}, {u, USE_Z}, {s, SELECT_Z}};
    for (const auto& [sprite, z] : layout) {
        effect_steps::placeAtAlignment(tool, sprite, Vec2::ANCHOR_MIDDLE);
        sprite->setLocalZOrder(z);
        sprite->setVisible(true);
    }
    tool->saveOriginPos();
}

void NailUse_1::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    s->setLocalZOrder(SELECT_Z);
    n->runAction(engine::FadeOut::create(FADE_SECONDS));
    const float height = u->getContentSize().height;
    // The finger in the use sprite's parent's space; without a touch the brush only turns.
    engine::FiniteTimeAction* toFinger = engine::RotateTo::create(TO_FINGER_SECONDS, BRUSH_ANGLE);
    const engine::Touch* touch = tool->getCurrentTouch();
    if (touch && u->getParent()) {
        const Vec2 target = u->getParent()->convertToNodeSpace(touch->getLocation());
        toFinger = engine::Spawn::create(engine::MoveTo::create(TO_FINGER_SECONDS, target), toFinger);
    }
    u->runAction(engine::Sequence::create(engine::MoveBy::create(RISE_SECONDS, Vec2(0, height * 0.5f)),
                                          useZAtEnd(tool, USE_ON_FINGER_Z), toFinger,
                                          engine::CallFunc::create([] {})));
}

void NailAfter_1::execute(Tool* tool, bool /*activeTouch*/) {
    tool->setActionLock(true);
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    s->setLocalZOrder(SELECT_Z);
    n->runAction(engine::FadeIn::create(FADE_SECONDS));
    const Vec2 origin = tool->getOriginUse();
    // Lifted by half the brush's width, not its height.
    const Vec2 above(origin.x, origin.y + u->getContentSize().width * 0.5f);
    u->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(BACK_UPRIGHT_SECONDS, above),
                              engine::RotateTo::create(BACK_UPRIGHT_SECONDS, 0.0f)),
        useZAtEnd(tool, USE_Z), engine::MoveTo::create(SETTLE_SECONDS, origin), unlockAtEnd(tool)));
}

void NailClick_1::execute(Tool* tool, bool /*activeTouch*/) {
    tool->setActionLock(true);
    tool->stopToolAction();
    tool->getUseSprite()->runAction(engine::Sequence::create(
        engine::JumpTo::create(HOP_SECONDS, tool->getOriginUse(), HOP_HEIGHT, HOPS), unlockAtEnd(tool)));
}

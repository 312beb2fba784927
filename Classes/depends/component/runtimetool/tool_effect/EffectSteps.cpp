// The building blocks of the tool animations: the sprites' points and the movements several animations share.
#include "depends/component/runtimetool/tool_effect/EffectSteps.h"

#include <utility>

#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"

using engine::ActionInterval;
using engine::FiniteTimeAction;
using engine::Vec2;

namespace effect_steps {

namespace {

// The pause before each half of a blink.
constexpr float BLINK_PAUSE = 0.25f;
// The depth of a dip, a jump downwards.
constexpr float DIP_HEIGHT = -40.0f;

}  // namespace

Sprites spritesOf(const Tool* tool) {
    // The order normal, select, use matters: callers unpack the result by position as n, s, u. The
    // pointers are borrowed from the tool.
    return {tool->getNormalSprite(), tool->getSelectSprite(), tool->getUseSprite()};
}

Vec2 alignmentPoint(const Tool* tool, const engine::Node* sprite, const Vec2& point) {
    const engine::Size& outer = tool->getContentSize();
    const engine::Size& inner = sprite->getContentSize();
    const Vec2& anchor = sprite->getAnchorPoint();
    // Puts the sprite's `point` on the tool's `point`, whatever the sprite's anchor. With a tool
    // 200 wide, a sprite 80 wide, point 0.5 and anchor 0, x = 100 + (0 - 0.5) * 80 = 60, so the
    // picture spans 60 to 140. Content sizes are used, so a scale on the sprite is not taken into
    // account.
    return Vec2(outer.width * point.x + (anchor.x - point.x) * inner.width,
                outer.height * point.y + (anchor.y - point.y) * inner.height);
}

void placeAtAlignment(const Tool* tool, engine::Node* sprite, const Vec2& point) {
    sprite->setPosition(alignmentPoint(tool, sprite, point));
}

void coverWith(engine::Node* follower, const engine::Node* leader) {
    // Without the leader's anchor, the same position would leave the follower shifted by the
    // difference of the anchors. The follower's own anchor is lost.
    follower->setAnchorPoint(leader->getAnchorPoint());
    follower->setPosition(leader->getPosition());
}

std::optional<Vec2> touchPoint(const Tool* tool) {
    const engine::Touch* touch = tool->getCurrentTouch();
    // The tool may have no current touch, for example when an animation runs without a finger
    // down; callers have to handle the empty result, as moveAndTurn does.
    if (!touch) {
        return std::nullopt;
    }
    // The sprites are positioned in the tool's space, so the touch's world point is converted
    // before it can serve as a movement target.
    return tool->convertToNodeSpace(touch->getLocation());
}

Vec2 windowCentre(const Tool* tool) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return tool->convertToNodeSpace(Vec2(window.width / 2, window.height / 2));
}

ActionInterval* swing(float angle, float out, float across) {
    // One round goes from 0 to `angle`, across to -`angle` and back to 0, so the next round joins
    // without a jump. The middle leg covers twice the angle, so `across` has to be twice `out` for
    // an even speed.
    return engine::RepeatForever::create(engine::Sequence::create(engine::RotateTo::create(out, angle),
                                                                  engine::RotateTo::create(across, -angle),
                                                                  engine::RotateTo::create(out, 0.0f)));
}

ActionInterval* wideSwing() {
    // A round takes 1 + 2 + 1 = 4 s at an even 15 degrees a second.
    return swing(15.0f, 1.0f, 2.0f);
}

ActionInterval* quickSwing() {
    // A round takes 0.5 + 1 + 0.5 = 2 s at an even 40 degrees a second.
    return swing(20.0f, 0.5f, 1.0f);
}

ActionInterval* blink(uint8_t opacity, float fade) {
    // A round lasts 2 * (0.25 + fade), which is 2.2 s for a fade of 0.85. It starts with a pause
    // and ends at full opacity, so the sprite should be fully opaque when the blink begins.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(BLINK_PAUSE), engine::FadeTo::create(fade, opacity),
        engine::DelayTime::create(BLINK_PAUSE), engine::FadeIn::create(fade)));
}

// The swing is started from a callback because an endless action cannot be a part of a sequence.
// It begins once the sprite has reached `target`.
void riseThenSwing(engine::Sprite* sprite, const Vec2& target, float seconds) {
    // The sequence runs on the sprite, which the action manager keeps alive until it ends.
    sprite->runAction(
        engine::Sequence::create(engine::MoveTo::create(seconds, target),
                                 engine::CallFunc::create([sprite] { sprite->runAction(wideSwing()); })));
}

FiniteTimeAction* dipsTo(const Vec2& target, float duration) {
    // A lambda, since each dip needs action objects of its own: one action cannot stand twice in a
    // sequence. `target` is captured by reference, which holds because both calls happen before
    // this function returns.
    auto dip = [&target, duration] {
        // For a duration of 0.7 s a dip lasts 0.35 s: the sprite is transparent at 0.175 s, at the
        // lowest point of the jump, and opaque again as it lands.
        return engine::Spawn::create(engine::JumpTo::create(duration / 2, target, DIP_HEIGHT, 1),
                                     engine::Sequence::create(engine::FadeTo::create(duration / 4, 0),
                                                              engine::FadeTo::create(duration / 4, 255)));
    };
    // The first dip carries the sprite to `target`; the second starts there and so dips in place.
    return engine::Sequence::create(dip(), dip());
}

void fadeOutSelect(Tool* tool, float fade) {
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    n->setVisible(true);
    // The select picture ends with opacity 0 but is still flagged visible, so bringing it back
    // takes a change of opacity, not just setVisible.
    s->runAction(engine::FadeOut::create(fade));
    u->setVisible(true);
}

void showUseFadeSelect(Tool* tool) {
    // Has to come before the fade, because it stops the tool's actions.
    showUseAndNormal(tool);
    tool->getSelectSprite()->runAction(engine::FadeOut::create(0.15f));
}

void showUseAndNormal(Tool* tool) {
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    u->setOpacity(255);
    u->setVisible(true);
    n->setVisible(true);
}

void placeUseOnRightEdge(Tool* tool) {
    engine::Sprite* u = tool->getUseSprite();
    // The anchor itself goes on the right edge, so with a middle anchor half of the picture sticks
    // out of the tool. For a height of 60 and an anchor of 0.5, y is 30 and the bottom edge is at
    // 0.
    u->setPosition(Vec2(tool->getContentSize().width, u->getContentSize().height * u->getAnchorPoint().y));
}

void hopUseHome(Tool* tool, std::function<void(Tool*)> closing) {
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    n->setOpacity(255);
    // With the use picture hidden there is no hop: `closing` does not run and the lock is left as
    // it was.
    if (!u->isVisible()) {
        return;
    }
    // Taken after the early return, since the release sits in the closing step of the hop; locking
    // earlier would leave a tool without a hop locked.
    tool->setActionLock(true);
    u->runAction(engine::Sequence::create(engine::JumpTo::create(0.5f, tool->getOriginUse(), 30.0f, 2),
                                          atEnd(tool, [closing = std::move(closing)](Tool* t) {
                                              // `closing` may be empty here and is tested for it,
                                              // because the step given to atEnd is this wrapper
                                              // and not `closing` itself. It runs while the tool
                                              // is still locked.
                                              if (closing) {
                                                  closing(t);
                                              }
                                              t->setActionLock(false);
                                          })));
}

void hopWithDips(Tool* tool, std::function<void(Tool*)> closing) {
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    n->setOpacity(255);
    n->setVisible(true);
    s->setVisible(true);
    // Unlike hopUseHome, this takes no lock and hands `closing` straight to atEnd, so `closing`
    // must not be empty.
    s->runAction(engine::Sequence::create(engine::JumpTo::create(0.7f, tool->getOriginUse(), 40.0f, 2),
                                          atEnd(tool, std::move(closing))));
    // Both pictures head for the use origin over the same 0.7 s, the select one in two jumps up
    // and the normal one in two dips down.
    n->runAction(dipsTo(tool->getOriginUse(), 0.7f));
}

void lockShowingRestPictures(Tool* tool) {
    // The lock is left on at return; the caller has to release it, as ClickShadow_3 does at the
    // end of its hop.
    tool->setActionLock(true);
    tool->stopToolAction();
    engine::Sprite* n = tool->getNormalSprite();
    n->setOpacity(255);
    n->setVisible(true);
    tool->getSelectSprite()->setVisible(true);
}

void fadeInWhileUseReturns(Tool* tool, std::function<void(Tool*)> closing) {
    tool->stopToolAction();
    tool->getNormalSprite()->runAction(engine::FadeIn::create(0.3f));
    // Move and turn take 0.3 s each, as does the fade of the normal picture, so `closing` runs
    // when all three are done.
    tool->getUseSprite()->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(0.3f, tool->getOriginUse()),
                                                       engine::RotateTo::create(0.3f, 0.0f)),
                                 atEnd(tool, std::move(closing))));
}

void moveAndTurn(const Tool* tool, float angle, float seconds) {
    engine::Sprite* use = tool->getUseSprite();
    // With a touch, the picture moves to where the finger is at this moment; it does not follow
    // later movement. Without one it turns on the spot.
    if (std::optional<Vec2> touch = touchPoint(tool)) {
        use->runAction(engine::Spawn::create(engine::MoveTo::create(seconds, *touch),
                                             engine::RotateTo::create(seconds, angle)));
    } else {
        use->runAction(engine::RotateTo::create(seconds, angle));
    }
}

bool toggleActive(Tool* tool, bool activeTouch) {
    ToolManager* router = ToolManager::getInstance();
    // True is answered just when this call made the tool active. For a tool already active the
    // answer is false both ways: a touch on the tool itself ends the active state, while one
    // handed to it as the active tool changes nothing.
    if (router->isActive(tool)) {
        if (!activeTouch) {
            router->exitActive();
        }
        return false;
    }
    tool->stopToolAction();
    router->enterActive(tool);
    return true;
}

void liftForParking(Tool* tool) {
    const auto [n, s, u] = spritesOf(tool);
    s->setVisible(true);
    u->setVisible(true);
    // Move and swing are started as two separate actions, since an endless swing cannot end a
    // Spawn: the lift is over at 0.4 s and the swing goes on. Nothing is stopped here, so the
    // caller has to stop older actions first, as toggleActive does on entering.
    s->runAction(engine::MoveTo::create(0.4f, tool->getOriginSelect() + Vec2(0, 40)));
    s->runAction(quickSwing());
    // The fade is done at 0.6 s, before the sinking ends at 0.8 s. The normal picture stays
    // flagged visible at opacity 0, which returnAll reverses with a move and a fade in.
    n->runAction(engine::Spawn::create(engine::MoveTo::create(0.8f, tool->getOriginDefault() + Vec2(0, -5)),
                                       engine::FadeOut::create(0.6f)));
}

bool isActiveTool(const Tool* tool) {
    return ToolManager::getInstance()->isActive(tool);
}

engine::CallFunc* atEnd(Tool* tool, std::function<void(Tool*)> step) {
    // The callback runs later, when the tool may already be gone. Holding it weakly turns the step
    // into a no-op then, instead of a call on a dead pointer, and does not keep the tool alive.
    engine::WeakPtr<Tool> weak(tool);
    return engine::CallFunc::create([weak, step = std::move(step)] {
        if (Tool* still = weak.get()) {
            // The step is called without a test, and calling an empty std::function throws, so
            // callers must pass a real one.
            step(still);
        }
    });
}

engine::CallFunc* unlockAtEnd(Tool* tool) {
    // For sequences whose one remaining task is the release. An animation with more to do at its
    // end releases the lock as the last line of its own step.
    return atEnd(tool, [](Tool* t) { t->setActionLock(false); });
}

}  // namespace effect_steps

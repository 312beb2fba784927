// The game's variants of framework animations, and the delayed show of the use picture after a release.
#include "component/effect/VariantEffects.h"

#include <optional>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"

using effect_steps::atEnd;
using effect_steps::spritesOf;
using engine::Vec2;

// Arranges and animates a tool's normal, select and use pictures in two rest layouts, two use
// starts and two releases. The rest layouts end by saving the pictures' places; the releases move
// the use picture back to its origin and bring its scale back to 1. UsingShadow_10_Ext and
// AfterShadow_delay first check the active tool and may do nothing. Steps that must wait for a
// movement stand behind it in the same sequence.
void DefaultShadow_2::execute(Tool* tool, bool /*activeTouch*/) {
    const auto [n, s, u] = spritesOf(tool);
    n->setVisible(true);
    s->setVisible(true);
    u->setVisible(true);
    // Use is placed first because select is then laid over wherever use stands; in the other order
    // select would cover its old place.
    effect_steps::placeUseOnRightEdge(tool);
    effect_steps::coverWith(s, u);
    tool->saveOriginPos();
}

void UsingShadow_10_Ext::execute(Tool* tool, bool activeTouch) {
    if (!effect_steps::toggleActive(tool, activeTouch)) {
        return;
    }
    // Each rock ends at the angle it began with.
    auto* rock = engine::Sequence::create(engine::RotateBy::create(0.15f, 15.0f),
                                          engine::RotateBy::create(0.3f, -30.0f),
                                          engine::RotateBy::create(0.15f, 15.0f));
    // The glide takes 0.15 s and each rock 0.15 + 0.3 + 0.15 = 0.6 s, so the whole ends after 1.35
    // s. From 0 degrees a rock swings to 15, then to -15, then back to 0.
    tool->getUseSprite()->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.15f, effect_steps::windowCentre(tool) + Vec2(200, 0)),
        engine::Repeat::create(rock, 2)));
    effect_steps::liftForParking(tool);
}

void UsingShadow_6_Ext::execute(Tool* tool, bool /*activeTouch*/) {
    effect_steps::fadeOutSelect(tool, 0.2f);
    engine::Sprite* u = tool->getUseSprite();
    if (std::optional<Vec2> touch = effect_steps::touchPoint(tool)) {
        // Move and turn are done after 0.1 s while the growth runs on to 0.2 s. Without a touch
        // the scale stays as it is.
        u->runAction(engine::Spawn::create(engine::MoveTo::create(0.1f, *touch),
                                           engine::RotateTo::create(0.1f, 45.0f),
                                           engine::ScaleTo::create(0.2f, 1.3f)));
    } else {
        u->runAction(engine::RotateTo::create(0.1f, 45.0f));
    }
}

void AfterShadow_4_Ext::execute(Tool* tool, bool /*activeTouch*/) {
    tool->setActionLock(true);
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    // This fade outlasts the lock: the tool is free again after the use picture's 0.2 s return,
    // with 0.1 s of the fade still to run.
    s->runAction(engine::FadeIn::create(0.3f));
    n->setOpacity(255);
    u->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.2f, tool->getOriginUse()),
                              engine::RotateTo::create(0.2f, 0.0f), engine::ScaleTo::create(0.2f, 1.0f)),
        effect_steps::unlockAtEnd(tool)));
}

void DefaultNext_Ext::execute(Tool* tool, bool /*activeTouch*/) {
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(false);
    tool->getNormalSprite()->runAction(effect_steps::blink(125, 0.45f));
    tool->saveOriginPos();
}

void AfterShadow_delay::execute(Tool* tool, bool /*activeTouch*/) {
    if (effect_steps::isActiveTool(tool)) {
        return;
    }
    tool->stopToolAction();
    tool->getUseSprite()->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, tool->getOriginUse()),
                              engine::ScaleTo::create(0.5f, 1.0f)),
        atEnd(tool, [](Tool* t) {
            t->getSelectSprite()->setVisible(false);
            t->getNormalSprite()->setVisible(true);
            // Checked on landing, 0.5 s after the release, so a hidden use picture reappears 2 s
            // after the release in all. One that is visible by then needs no wait.
            if (!t->getUseSprite()->isVisible()) {
                // A wait of the tool node, so the next animation that stops the tool's actions cancels it.
                t->runAction(engine::Sequence::create(
                    engine::DelayTime::create(1.5f),
                    atEnd(t, [](Tool* shown) { shown->getUseSprite()->setVisible(true); })));
            }
        })));
}

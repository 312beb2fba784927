// The game's animations of single props: shower head, brush, blusher, stone, oil bottle, lip gloss, lashes.
#include "component/effect/PropEffects.h"

#include <optional>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"

using effect_steps::atEnd;
using effect_steps::isActiveTool;
using effect_steps::spritesOf;
using engine::Vec2;

// Places, moves, turns and fades the normal, select and use pictures of a tool for the moments of
// its handling: rest, tap, use start and release. Rest layouts place the pictures first and call
// saveOriginPos last, and taps and releases later send the use picture back to its origin. An
// execute only sets state and starts actions, then returns at once, so work that must wait for a
// movement sits in a callback at the end of its sequence. Where a tool is locked for the length of
// an animation, that last step also unlocks it.
void Default_Shower::execute(Tool* tool, bool /*activeTouch*/) {
    const auto [n, s, u] = spritesOf(tool);
    const Vec2 centre = tool->getContentCentre();
    n->setPosition(centre);
    s->setPosition(centre);
    n->setVisible(true);
    s->setVisible(true);
    u->setVisible(false);
    tool->saveOriginPos();
}

void After_Shower::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    // Without this the normal picture would stand at its old opacity through the 0.4 s wait before
    // its fade begins.
    n->setOpacity(0);
    n->setVisible(true);
    u->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.5f, tool->getOriginUse()), atEnd(tool, [](Tool* t) {
                                     t->getUseSprite()->setVisible(false);
                                     t->getNormalSprite()->setVisible(true);
                                     t->getSelectSprite()->setVisible(true);
                                 })));
    // The fade starts 0.1 s before the use picture lands. When that one is hidden at 0.5 s, the
    // normal picture is a fifth of the way in (0.1 of 0.5 s), and it is opaque at 0.9 s.
    n->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f), engine::FadeIn::create(0.5f)));
}

void Click_Shower::execute(Tool* tool, bool /*activeTouch*/) {
    // Tested before the lock is taken, so an active tool is left neither locked nor changed.
    if (isActiveTool(tool)) {
        return;
    }
    tool->setActionLock(true);
    effect_steps::hopWithDips(tool, [](Tool* t) {
        t->getNormalSprite()->setVisible(true);
        t->getSelectSprite()->setVisible(true);
        t->getUseSprite()->setVisible(false);
        t->setActionLock(false);
    });
    tool->getUseSprite()->setVisible(false);
}

void Click_Painting::execute(Tool* tool, bool /*activeTouch*/) {
    if (isActiveTool(tool)) {
        return;
    }
    effect_steps::hopUseHome(tool, [](Tool* t) { t->getNormalSprite()->setOpacity(255); });
}

void Using_Painting::execute(Tool* tool, bool /*activeTouch*/) {
    if (isActiveTool(tool)) {
        return;
    }
    tool->stopToolAction();
    tool->getNormalSprite()->setVisible(true);
    tool->getUseSprite()->setVisible(true);
    effect_steps::moveAndTurn(tool, -45.0f, 0.15f);
}

void Using_Blusher::execute(Tool* tool, bool /*activeTouch*/) {
    effect_steps::fadeOutSelect(tool, 0.15f);
    effect_steps::moveAndTurn(tool, 10.0f, 0.15f);
}

void UsingShadow_Stone::execute(Tool* tool, bool /*activeTouch*/) {
    effect_steps::showUseAndNormal(tool);
    tool->moveUseToTouchPos(false);
}

void Default_Oil::execute(Tool* tool, bool /*activeTouch*/) {
    const auto [n, s, u] = spritesOf(tool);
    // Use is laid over select before saveOriginPos, so the covering place is the origin that
    // Click_Oil and After_Oil return to.
    effect_steps::coverWith(u, s);
    n->setVisible(true);
    s->setVisible(true);
    u->setVisible(true);
    tool->saveOriginPos();
}

void Click_Oil::execute(Tool* tool, bool /*activeTouch*/) {
    effect_steps::lockShowingRestPictures(tool);
    // Two hops of 0.35 s, each 40 points high, ending on the origin. The unlock follows them in
    // the sequence, so the tool stays locked for the full 0.7 s.
    tool->getUseSprite()->runAction(engine::Sequence::create(
        engine::JumpTo::create(0.7f, tool->getOriginUse(), 40.0f, 2), effect_steps::unlockAtEnd(tool)));
}

void After_Oil::execute(Tool* tool, bool /*activeTouch*/) {
    tool->setActionLock(true);
    effect_steps::fadeInWhileUseReturns(tool, [](Tool* t) {
        // The rest look is set outright, so it does not depend on how far an earlier fade had got.
        const auto [n, s, u] = spritesOf(t);
        u->setVisible(true);
        u->setOpacity(255);
        n->setVisible(true);
        s->setOpacity(255);
        s->setVisible(true);
        t->setActionLock(false);
    });
}

void UsingShadow_Oil::execute(Tool* tool, bool /*activeTouch*/) {
    effect_steps::showUseAndNormal(tool);
    effect_steps::moveAndTurn(tool, 100.0f, 0.15f);
}

void DefaultLipGross::execute(Tool* tool, bool /*activeTouch*/) {
    const auto [n, s, u] = spritesOf(tool);
    effect_steps::placeAtAlignment(tool, s, Vec2::ANCHOR_MIDDLE);
    effect_steps::placeAtAlignment(tool, u, Vec2::ANCHOR_MIDDLE);
    tool->saveOriginPos();
    // A higher order is drawn later: select (5) lies at the back, use (10) over it and normal (15)
    // in front.
    s->setLocalZOrder(5);
    u->setLocalZOrder(10);
    n->setLocalZOrder(15);
    n->setVisible(true);
    s->setVisible(true);
    u->setVisible(true);
}

void UsingLipGross::execute(Tool* tool, bool /*activeTouch*/) {
    effect_steps::fadeOutSelect(tool, 0.15f);
    engine::Sprite* u = tool->getUseSprite();
    // The touch is read once, so the picture glides to where the finger was at the start and this
    // action does not follow it further.
    if (std::optional<Vec2> touch = effect_steps::touchPoint(tool)) {
        u->runAction(engine::Spawn::create(engine::MoveTo::create(0.15f, *touch),
                                           engine::RotateTo::create(0.15f, 135.0f)));
    } else {
        u->runAction(engine::RotateTo::create(0.15f, -135.0f));
    }
}

void UsingShadow_5_Lashes::execute(Tool* tool, bool /*activeTouch*/) {
    effect_steps::showUseFadeSelect(tool);
    // An absolute scale, so running the effect twice leaves 2.5 and not 6.25.
    tool->getUseSprite()->setScale(2.5f);
    tool->moveUseToTouchPos(false);
}

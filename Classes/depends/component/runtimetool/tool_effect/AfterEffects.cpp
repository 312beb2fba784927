// The framework's release animations: the sprites sent back to their origins and what was changed restored.
#include "depends/component/runtimetool/tool_effect/AfterEffects.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"

using effect_steps::atEnd;
using effect_steps::spritesOf;
using effect_steps::unlockAtEnd;

namespace {

// The use picture goes back to its origin in 0.5 s while it turns back to 0 in 0.3 s.
engine::Spawn* returnAndTurnBack(Tool* tool) {
    // The two parts run side by side and the Spawn lasts as long as its longer part, so a step
    // placed after it in a sequence runs at 0.5 s, 0.2 s after the turn has finished.
    return engine::Spawn::create(engine::MoveTo::create(0.5f, tool->getOriginUse()),
                                 engine::RotateTo::create(0.3f, 0.0f));
}

// After_1 and After_4: use hidden; the select picture turns back to 0 in 0.3 s, returns in 0.5 s and hides,
// then `closing` runs; meanwhile the hidden use picture returns in 0.3 s.
void turnBackSelect(Tool* tool, std::function<void(Tool*)> closing) {
    // The stop has to come before the new actions are started, or it would end those as well.
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    u->setVisible(false);
    // Turn and move follow one another here, unlike in returnAndTurnBack, so `closing` runs at 0.3
    // + 0.5 = 0.8 s, just after the select picture has been hidden. A caller that holds the lock
    // releases it in `closing`.
    s->runAction(engine::Sequence::create(engine::RotateTo::create(0.3f, 0.0f),
                                          engine::MoveTo::create(0.5f, tool->getOriginSelect()),
                                          engine::Hide::create(), atEnd(tool, std::move(closing))));
    // This move is over 0.5 s before the sequence above ends, so the use picture is already on its
    // origin when `closing` runs.
    u->runAction(engine::MoveTo::create(0.3f, tool->getOriginUse()));
}

// AfterShadow_2 and AfterShadow_5: select, use and the sunken normal picture return at once.
void returnAll(Tool* tool, bool showUse) {
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    // The one difference between the two callers: AfterShadow_2 hides the use picture,
    // AfterShadow_5 keeps it in view on its way back.
    u->setVisible(showUse);
    // The select picture is home after 0.2 + 0.2 = 0.4 s, the use picture after 0.2 s. No closing
    // step follows and no lock is taken, so nothing marks the end of this return.
    s->runAction(engine::Sequence::create(engine::RotateTo::create(0.2f, 0.0f),
                                          engine::MoveTo::create(0.2f, tool->getOriginSelect())));
    u->runAction(engine::MoveTo::create(0.2f, tool->getOriginUse()));
    // Reverses what liftForParking did to the normal picture, which it lowers by 5 points and
    // fades out. The move ends at 0.5 s, while the fade goes on until 0.9 s.
    n->runAction(engine::Spawn::create(engine::MoveTo::create(0.5f, tool->getOriginDefault()),
                                       engine::FadeIn::create(0.9f)));
}

// Closing swap of After_2 and After_6. It leaves the lock to the caller, which releases it after
// the swap.
void hideUseShowNormal(Tool* tool) {
    tool->getUseSprite()->setVisible(false);
    tool->getNormalSprite()->setVisible(true);
}

}  // namespace

void After_1::execute(Tool* tool, bool /*activeTouch*/) {
    tool->setActionLock(true);
    // The lock is released in this closing step, at 0.8 s, once the normal picture is back in
    // view.
    turnBackSelect(tool, [](Tool* t) {
        t->getNormalSprite()->setVisible(true);
        t->setActionLock(false);
    });
}

void After_2::execute(Tool* tool, bool /*activeTouch*/) {
    tool->setActionLock(true);
    tool->stopToolAction();
    // The use picture stays visible for the whole move and is swapped for the normal one at 0.5 s,
    // when it has reached its origin.
    tool->getUseSprite()->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.5f, tool->getOriginUse()), atEnd(tool, [](Tool* t) {
                                     hideUseShowNormal(t);
                                     t->setActionLock(false);
                                 })));
}

void After_3::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    // Set at once rather than faded; this reverses a dimming such as the one to 150 in Before_3.
    tool->getNormalSprite()->setOpacity(255);
    tool->getUseSprite()->runAction(engine::MoveTo::create(0.5f, tool->getOriginUse()));
}

void After_4::execute(Tool* tool, bool /*activeTouch*/) {
    // Tested before anything is stopped, so a tool that is still active keeps its running actions
    // as well as its positions.
    if (effect_steps::isActiveTool(tool)) {
        return;
    }
    turnBackSelect(tool, [](Tool* t) { t->getNormalSprite()->setVisible(true); });
}

void After_5::execute(Tool* tool, bool /*activeTouch*/) {
    tool->setActionLock(true);
    tool->stopToolAction();
    tool->getNormalSprite()->setOpacity(255);
    // The unlock waits for the whole Spawn, so it comes at 0.5 s with the end of the move, not at
    // 0.3 s with the end of the turn.
    tool->getUseSprite()->runAction(engine::Sequence::create(returnAndTurnBack(tool), unlockAtEnd(tool)));
}

void After_6::execute(Tool* tool, bool /*activeTouch*/) {
    tool->setActionLock(true);
    tool->stopToolAction();
    tool->getNormalSprite()->setOpacity(255);
    tool->getUseSprite()->runAction(
        engine::Sequence::create(returnAndTurnBack(tool), atEnd(tool, [](Tool* t) {
                                     hideUseShowNormal(t);
                                     t->setActionLock(false);
                                 })));
}

void AfterShadow_1::execute(Tool* tool, bool /*activeTouch*/) {
    // The shared step stops the old actions itself and runs this closing at 0.3 s. It moves just
    // the use picture, so the normal and select pictures are set on their origins here without a
    // movement.
    effect_steps::fadeInWhileUseReturns(tool, [](Tool* t) {
        const auto [n, s, u] = spritesOf(t);
        u->setVisible(false);
        n->setPosition(t->getOriginDefault());
        s->setPosition(t->getOriginSelect());
        n->setVisible(true);
        // A select picture faded out by fadeOutSelect or showUseFadeSelect is still flagged
        // visible but has opacity 0, so both the opacity and the flag are restored.
        s->setOpacity(255);
        s->setVisible(true);
    });
}

void AfterShadow_2::execute(Tool* tool, bool /*activeTouch*/) {
    if (!effect_steps::isActiveTool(tool)) {
        returnAll(tool, false);
    }
}

void AfterShadow_4::execute(Tool* tool, bool /*activeTouch*/) {
    tool->setActionLock(true);
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    // This fade ends at 0.3 s, before the unlock at 0.5 s, so the select picture is fully back
    // while the tool is still locked.
    s->runAction(engine::FadeIn::create(0.3f));
    n->setOpacity(255);
    u->runAction(engine::Sequence::create(returnAndTurnBack(tool), unlockAtEnd(tool)));
}

void AfterShadow_5::execute(Tool* tool, bool /*activeTouch*/) {
    if (!effect_steps::isActiveTool(tool)) {
        returnAll(tool, true);
    }
}

void AfterNext::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    // The stop can catch a blink halfway down, so the opacity is reset before the new blink begins
    // with its pause.
    n->setOpacity(255);
    s->setOpacity(255);
    n->setVisible(true);
    s->setVisible(false);
    n->runAction(effect_steps::blink(25, 0.85f));
}

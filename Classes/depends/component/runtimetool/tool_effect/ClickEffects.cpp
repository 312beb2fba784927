// The framework's tap animations: the hop back to the shelf, with the tool locked while it runs.
#include "depends/component/runtimetool/tool_effect/ClickEffects.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"

using effect_steps::spritesOf;
using effect_steps::unlockAtEnd;

namespace {

// The hop of the tap animations: two jumps of height 30 in 0.5 s.
engine::JumpTo* hop(const engine::Vec2& target) {
    // Each of the two jumps takes 0.25 s, and the second one lands on the target.
    return engine::JumpTo::create(0.5f, target, 30.0f, 2);
}

}  // namespace

void Click_1::execute(Tool* tool, bool /*activeTouch*/) {
    // Null means that no extra step runs at the end; hopUseHome still releases the lock it took.
    effect_steps::hopUseHome(tool, nullptr);
}

void Click_2::execute(Tool* tool, bool /*activeTouch*/) {
    tool->setActionLock(true);
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    // The opacity is restored while the normal picture is hidden, so it is at full strength when
    // the closing step shows it.
    n->setOpacity(255);
    n->setVisible(false);
    s->setVisible(true);
    // The pictures are swapped before the unlock, so the tool already has its rest look when it
    // takes touches again at 0.5 s.
    s->runAction(engine::Sequence::create(hop(tool->getOriginUse()), effect_steps::atEnd(tool, [](Tool* t) {
                                              t->getNormalSprite()->setVisible(true);
                                              t->getSelectSprite()->setVisible(false);
                                              t->setActionLock(false);
                                          })));
}

void Click_3::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    tool->getNormalSprite()->setOpacity(255);
}

void Click_4::execute(Tool* tool, bool /*activeTouch*/) {
    effect_steps::hopUseHome(tool, nullptr);
}

void ClickShadow_1::execute(Tool* tool, bool /*activeTouch*/) {
    // No lock is taken here or in hopWithDips; the closing step runs when the hop ends at 0.7 s.
    effect_steps::hopWithDips(tool, [](Tool* t) {
        t->getNormalSprite()->setVisible(true);
        t->getSelectSprite()->setVisible(true);
    });
}

void ClickShadow_2::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    n->setOpacity(255);
    // With the use picture hidden, neither the hop nor the dips start, and the call comes down to
    // stopping the actions and resetting the opacity.
    if (!u->isVisible()) {
        return;
    }
    // Hop and dips share the 0.7 s: each of the two jumps lasts 0.35 s and rises 40 points while
    // the select picture dips 40 points, so the two move as mirror images.
    u->runAction(engine::Sequence::create(
        engine::JumpTo::create(0.7f, tool->getOriginUse(), 40.0f, 2),
        effect_steps::atEnd(tool, [](Tool* t) { t->getNormalSprite()->setOpacity(255); })));
    s->runAction(effect_steps::dipsTo(tool->getOriginSelect(), 0.7f));
}

void ClickShadow_3::execute(Tool* tool, bool /*activeTouch*/) {
    // This has to come before the hop because it stops the tool's actions. It also takes the lock,
    // which the unlockAtEnd below releases at 0.5 s.
    effect_steps::lockShowingRestPictures(tool);
    tool->getSelectSprite()->runAction(
        engine::Sequence::create(hop(tool->getOriginUse()), unlockAtEnd(tool)));
}

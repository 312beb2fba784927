// The framework's use-start animations: the in-use picture brought to the finger, turned on the way.
#include "depends/component/runtimetool/tool_effect/UsingEffects.h"

#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"

using effect_steps::moveAndTurn;
using effect_steps::spritesOf;
using engine::Vec2;

namespace {

// Stop; normal shown and fading out in `fade`; select hidden; use shown.
void fadeNormal(Tool* tool, float fade) {
    // The stop comes before the fade is started, since the fade is itself an action that a later
    // stop could end.
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    n->setVisible(true);
    n->runAction(engine::FadeOut::create(fade));
    s->setVisible(false);
    u->setVisible(true);
}

// Stop; normal and select hidden; use shown.
void onlyUse(Tool* tool) {
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    n->setVisible(false);
    s->setVisible(false);
    u->setVisible(true);
}

// The use picture waits at the middle of the window; the rest of the parked use start.
void parkAtMiddle(Tool* tool) {
    tool->getUseSprite()->setPosition(effect_steps::windowCentre(tool));
    effect_steps::liftForParking(tool);
}

}  // namespace

void Using_1::execute(Tool* tool, bool /*activeTouch*/) {
    onlyUse(tool);
    // With true the picture travels to the finger; UsingShadow_5 passes false to place it there at
    // once.
    tool->moveUseToTouchPos(true);
}

void Using_2::execute(Tool* tool, bool /*activeTouch*/) {
    const auto [n, s, u] = spritesOf(tool);
    // Undoes an earlier fade-out; without it the normal picture could be made visible below and
    // still be fully transparent.
    n->setOpacity(255);
    tool->moveUseToTouchPos(true);
    n->setVisible(true);
    s->setVisible(false);
    u->setVisible(true);
}

void Using_3::execute(Tool* tool, bool activeTouch) {
    // When the toggle answers false the effect ends here, so the steps below neither move the use
    // picture nor change what is visible.
    if (!effect_steps::toggleActive(tool, activeTouch)) {
        return;
    }
    tool->moveUseToTouchPos(true);
    const auto [n, s, u] = spritesOf(tool);
    n->setVisible(false);
    s->setVisible(true);
    u->setVisible(true);
    // The target is counted from the stored origin, not from the current position, so repeated
    // uses do not climb: an origin of (100, 50) gives (100, 70) every time.
    effect_steps::riseThenSwing(s, tool->getOriginSelect() + Vec2(0, 20), 0.5f);
}

void Using_4::execute(Tool* tool, bool /*activeTouch*/) {
    // Opacity only: whether the normal picture is visible is left as it was, unlike in Using_2,
    // which also shows it.
    tool->getNormalSprite()->setOpacity(255);
    tool->stopToolAction();
    moveAndTurn(tool, -90.0f, 0.3f);
}

void Using_5::execute(Tool* tool, bool /*activeTouch*/) {
    tool->getNormalSprite()->setOpacity(255);
    tool->stopToolAction();
    moveAndTurn(tool, -45.0f, 0.3f);
}

void Using_6::execute(Tool* tool, bool /*activeTouch*/) {
    // Hides the normal picture outright, where Using_5 with the same turn leaves it opaque.
    onlyUse(tool);
    moveAndTurn(tool, -45.0f, 0.3f);
}

void UsingShadow_3::execute(Tool* tool, bool /*activeTouch*/) {
    // The fade lasts as long as the turn, so the select picture is gone when the use picture
    // arrives.
    effect_steps::fadeOutSelect(tool, 0.15f);
    moveAndTurn(tool, -45.0f, 0.15f);
}

void UsingShadow_4::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    u->setOpacity(255);
    u->setVisible(true);
    s->setVisible(false);
    // Unlike fadeNormal, this does not make the normal picture visible first, so one that is
    // already hidden stays hidden through the fade.
    n->runAction(engine::FadeOut::create(0.3f));
    tool->moveUseToTouchPos(true);
}

void UsingShadow_5::execute(Tool* tool, bool /*activeTouch*/) {
    effect_steps::showUseFadeSelect(tool);
    tool->moveUseToTouchPos(false);
}

void UsingShadow_6::execute(Tool* tool, bool /*activeTouch*/) {
    // The fade lasts twice as long as the move: when the use picture arrives after 0.15 s, a
    // select picture that started opaque is still about half visible.
    effect_steps::fadeOutSelect(tool, 0.3f);
    moveAndTurn(tool, 45.0f, 0.15f);
}

void UsingShadow_7::execute(Tool* tool, bool /*activeTouch*/) {
    fadeNormal(tool, 0.15f);
    moveAndTurn(tool, -45.0f, 0.15f);
}

void UsingShadow_8::execute(Tool* tool, bool /*activeTouch*/) {
    fadeNormal(tool, 0.15f);
    moveAndTurn(tool, 67.0f, 0.15f);
}

void UsingShadow_9::execute(Tool* tool, bool /*activeTouch*/) {
    // The normal picture goes on fading for 0.05 s after the turn has ended.
    fadeNormal(tool, 0.3f);
    moveAndTurn(tool, -120.0f, 0.25f);
}

void UsingShadow_10::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    // Called without asking activeTouch, so every run goes on to parkAtMiddle.
    ToolManager::getInstance()->enterActive(tool);
    parkAtMiddle(tool);
}

void UsingShadow_11::execute(Tool* tool, bool /*activeTouch*/) {
    effect_steps::fadeOutSelect(tool, 0.15f);
    moveAndTurn(tool, -22.0f, 0.15f);
}

void UsingShadow_12::execute(Tool* tool, bool /*activeTouch*/) {
    effect_steps::showUseFadeSelect(tool);
    moveAndTurn(tool, -90.0f, 0.15f);
}

void UsingShadow_13::execute(Tool* tool, bool activeTouch) {
    // Parking happens only when the toggle answers true; otherwise the use picture is not sent to
    // the middle.
    if (effect_steps::toggleActive(tool, activeTouch)) {
        parkAtMiddle(tool);
    }
}

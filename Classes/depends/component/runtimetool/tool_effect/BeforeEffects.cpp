// The framework's pick-up animations: what shows that a tool has been taken.
#include "depends/component/runtimetool/tool_effect/BeforeEffects.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

using effect_steps::spritesOf;
using engine::Vec2;

namespace {

// Before_1 and Before_2: the picked picture rises and swings, the in-use picture comes to the finger.
void raiseAndSwing(Tool* tool) {
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    n->setVisible(false);
    s->setVisible(true);
    u->setVisible(true);
    // The swing that follows the rise has no end of its own; it goes on until the tool's actions
    // are stopped, and the sprite can then be left at an angle, which is why release animations
    // turn the select picture back to 0.
    effect_steps::riseThenSwing(s, tool->getOriginSelect() + Vec2(0, 20), 0.5f);
    tool->moveUseToTouchPos(true);
}

}  // namespace

void BeforeEffect_None::execute(Tool* /*tool*/, bool /*activeTouch*/) {}

void Before_1::execute(Tool* tool, bool /*activeTouch*/) {
    raiseAndSwing(tool);
}

void Before_2::execute(Tool* tool, bool /*activeTouch*/) {
    raiseAndSwing(tool);
}

void BeforeEffect_3::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    const auto [n, s, u] = spritesOf(tool);
    n->setVisible(false);
    s->setVisible(true);
    u->setVisible(true);
    // With a zero displacement the sprite lands where it started: two jumps of 30 points, 0.25 s
    // each.
    u->runAction(engine::JumpBy::create(0.5f, Vec2::ZERO, 30.0f, 2));
}

void Before_3::execute(Tool* tool, bool activeTouch) {
    tool->stopToolAction();
    // When the touch drives the parked active tool, the normal picture keeps the opacity its use
    // start gave it.
    if (!activeTouch) {
        tool->getNormalSprite()->setOpacity(150);
    }
}

void Before_4::execute(Tool* tool, bool activeTouch) {
    engine::Touch* touch = tool->getCurrentTouch();
    // The null test comes first because the touch is handed to isTouchTool next. A touch on the
    // tool itself, or a tool that is not active, sends no event.
    if (!touch || !activeTouch || tool->isTouchTool(touch) || !effect_steps::isActiveTool(tool)) {
        return;
    }
    // The data lives on the stack of this call, so a listener has to read it during the dispatch
    // and must not keep the pointer.
    LogicData data{tool, "false"};
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(PICK_UP_AWAY_EVENT, &data);
}

void BeforeNext::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    tool->getNormalSprite()->setVisible(false);
    // The opacity is set before the picture is shown; AfterNext puts it back to 255 on release.
    tool->getSelectSprite()->setOpacity(160);
    tool->getSelectSprite()->setVisible(true);
}

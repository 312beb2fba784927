// The scrubbing eraser that pops its bubbles near the finger: the check at every interval, the shrinking.
#include "depends/component/runtimetool/tool_effect/PoppingEraser.h"

#include "depends/component/runtimetool/tool_effect/BubbleSteps.h"
#include "depends/component/runtimetool/tool_effect/LogicTimers.h"

namespace {

// Runs a named repeating timer for the length of a touch: touchDown starts it, touchMove only
// stores the newest point, and touchEnd stops it. Each tick passes the logic's results to the
// popping step with a test bound to the stored point. A finger held still therefore keeps being
// checked, while a fast move is tested only where it stands at the tick.
constexpr const char* CHECK_TIMER = "checkBubbles";

}  // namespace

void PoppingEraser::touchDown(const engine::Vec2& point) {
    Logic_2::touchDown(point);
    _checkPoint = point;
    logic_timers::repeat(this, CHECK_TIMER, _checkInterval, [this](float dt) { checkBubbles(dt); });
}

void PoppingEraser::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    Logic_2::touchMove(previous, current);
    _checkPoint = current;
}

void PoppingEraser::touchEnd(const engine::Vec2& point) {
    Logic_2::touchEnd(point);
    logic_timers::stop(this, CHECK_TIMER);
}

void PoppingEraser::checkBubbles(float /*dt*/) {
    bubble_steps::pop(
        getLogicResults(), [this](engine::Node* bubble) { return isCrossRect(bubble, _checkPoint); },
        _shrinkSeconds);
}

bool PoppingEraser::isChecking() const {
    return logic_timers::isRunning(this, CHECK_TIMER);
}

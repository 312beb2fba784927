// The bubble popper: the bubbles it is handed, and the check along the line through the finger.
#include "depends/component/runtimetool/tool_effect/Logic_4.h"

#include "depends/component/runtimetool/tool_effect/BubbleSteps.h"
#include "depends/component/runtimetool/tool_effect/LogicTimers.h"

namespace {

// Touches only record where the finger is; the popping is done by a repeating timer. touchDown
// starts it through startChecks, touchMove updates the check point, and each tick runs
// checkBubbles, which tests the held bubbles with isCrossRect until touchEnd stops the timer.
constexpr const char* CHECK_TIMER = "checkBubbles";

}  // namespace

Logic_4::~Logic_4() {
    // The timer's callback holds a bare `this`, so it must not outlive the logic.
    logic_timers::stopAll(this);
}

void Logic_4::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    startChecks(point, CHECK_INTERVAL);
}

void Logic_4::startChecks(const engine::Vec2& point, float interval) {
    // Set before the timer starts, so no check of this touch can use the previous touch's last
    // point.
    _checkPoint = point;
    logic_timers::repeat(this, CHECK_TIMER, interval, [this](float dt) { checkBubbles(dt); });
}

void Logic_4::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    // Of several moves between two checks, only the last one's point is tested.
    _checkPoint = current;
}

void Logic_4::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    logic_timers::stop(this, CHECK_TIMER);
}

void Logic_4::checkBubbles(float /*dt*/) {
    bubble_steps::pop(
        getLogicResults(), [this](engine::Node* bubble) { return isCrossRect(bubble, _checkPoint); },
        SHRINK_SECONDS);
}

bool Logic_4::isCrossRect(engine::Node* node, const engine::Vec2& point) const {
    return bubble_steps::crossesDiagonal(bubble_steps::hitRect(node), point, TEST_POINTS);
}

void Logic_4::addNode(const engine::Vector<engine::Node*>& nodes) {
    bubble_steps::addNodes(getLogicResults(), nodes);
}

void Logic_4::clearResults() {
    bubble_steps::fadeAway(getLogicResults(), FADE_SECONDS);
}

bool Logic_4::isChecking() const {
    return logic_timers::isRunning(this, CHECK_TIMER);
}

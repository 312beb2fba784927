// The game's own bubble makers and poppers on the framework's.
#include "component/effect/GameBubbleLogics.h"

#include "depends/component/runtimetool/tool_effect/BubbleSteps.h"

// Limits bubble making by the number already held, and leaves popping and fading to shared steps.
// With 200 held the gate closes before a bubble is placed; a failed placement reopens it at once,
// so only a bubble that appears costs the pause.
void MyLogic_1::createBubbles(const engine::Vec2& point) {
    if (!isBubbleGateOpen()) {
        return;
    }
    const bool crowded = getLogicResults().size() > FREE_BUBBLES;
    if (crowded) {
        setBubbleGate(false);
    }
    if (!placeRandomBubble(point)) {
        setBubbleGate(true);
        return;
    }
    if (crowded) {
        reopenGateAfter(GATE_SECONDS);
    }
}

void MyLogic_2::clearResults() {
    bubble_steps::fadeAway(getLogicResults(), FADE_SECONDS);
}

bool MyLogic_2::isCrossRect(engine::Node* node, const engine::Vec2& point) const {
    return bubble_steps::crossesDiagonal(bubble_steps::hitRect(node), point, TEST_POINTS);
}

void MyLogic_2::addNode(engine::Vector<engine::Node*>& nodes) {
    bubble_steps::addNodes(getLogicResults(), nodes);
    nodes.clear();
}

// The scrubbing eraser that pops bubbles: its two rays from the finger and the timings of its checks.
#include "depends/component/runtimetool/tool_effect/Logic_2_ext.h"

#include <cmath>

#include "depends/component/runtimetool/tool_effect/BubbleSteps.h"
#include "depends/component/runtimetool/tool_effect/PaintingCanvas.h"

namespace {

// The directions of the two rays, in radians: down to the left, and nearly straight down.
constexpr float RAY_ANGLES[] = {-2.3561945f, -1.3962634f};

}  // namespace

bool Logic_2_ext::isCrossRect(engine::Node* node, const engine::Vec2& point) const {
    const engine::Rect rect = bubble_steps::hitRect(node);
    for (int i = 0; i < RAY_POINTS; ++i) {
        for (float angle : RAY_ANGLES) {
            const float reach = RAY_STEP * float(i);
            if (rect.containsPoint(point + engine::Vec2(std::cos(angle), std::sin(angle)) * reach)) {
                return true;
            }
        }
    }
    return false;
}

void Logic_2_ext::addNode(const engine::Vector<engine::Node*>& nodes) {
    bubble_steps::addNodes(getLogicResults(), nodes);
}

void Logic_2_ext::clearResults() {
    bubble_steps::fadeAway(getLogicResults(), FADE_SECONDS);
    PaintingCanvas::fadeOut(getCanvas());
}

// The scrubbing eraser (Logic_2) that also pops bubbles while it scrubs: while the finger is down, a check
// every 0.1 s pops, at most 10 at a time, the bubbles whose rectangle meets one of two rays from the finger,
// one down to the left (-135 degrees) and one nearly straight down (-80 degrees), each tested at 40 points 8
// apart (up to 312 points away). A popped bubble shrinks in 0.2 s and goes. Sends Logic_2's events.
#pragma once

#include "depends/component/runtimetool/tool_effect/PoppingEraser.h"
#include "engine/base/Vector.h"

class Logic_2_ext : public PoppingEraser {
  public:
    ENGINE_CREATE_FUNC(Logic_2_ext)

    static constexpr float CHECK_INTERVAL = 0.1f;
    static constexpr float SHRINK_SECONDS = 0.2f;
    // Seconds the bubbles fade when the results are cleared.
    static constexpr float FADE_SECONDS = 0.5f;
    // Points tested on each ray, and the distance between two of them.
    static constexpr int RAY_POINTS = 40;
    static constexpr float RAY_STEP = 8.0f;

    // The bubbles fade away and go; then the canvas fades away too.
    void clearResults() override;
    bool isCrossRect(engine::Node* node, const engine::Vec2& point) const override;
    // Appends each node not held yet.
    void addNode(const engine::Vector<engine::Node*>& nodes);

  protected:
    Logic_2_ext() : PoppingEraser(CHECK_INTERVAL, SHRINK_SECONDS) {}
};

// The scrubbing eraser (Logic_2) that also pops, while the finger is down, the bubbles held in its results
// that isCrossRect finds near the finger: a check at every interval pops at most 10, each shrinking before
// it goes. The base of Logic_2_ext and of the game's MyLogic_2, which differ in the test and the timings;
// not made by this name. The check timer runs exactly between touch-down and touch-end.
#pragma once

#include "depends/component/runtimetool/tool_effect/Logic_2.h"

class PoppingEraser : public Logic_2 {
  public:
    // Logic_2's touch steps, plus the checks: they start at touch-down, follow the finger and stop at
    // touch-end.
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;

    // One check at the check point.
    void checkBubbles(float dt);
    // Whether the bubble `node` is near enough to `point` to pop.
    virtual bool isCrossRect(engine::Node* node, const engine::Vec2& point) const = 0;

    const engine::Vec2& getCheckPoint() const { return _checkPoint; }
    bool isChecking() const;

  protected:
    // Checks every `checkInterval` seconds; a popped bubble shrinks over `shrinkSeconds`.
    PoppingEraser(float checkInterval, float shrinkSeconds)
        : _checkInterval(checkInterval), _shrinkSeconds(shrinkSeconds) {}

  private:
    float _checkInterval;
    float _shrinkSeconds;
    engine::Vec2 _checkPoint;
};

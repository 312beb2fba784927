// The bubble popper: it pops the bubbles it is handed (the spa activity gives it a maker's results through
// addNode) when the finger comes near them. While the finger is down, a check every 0.3 s pops, at most 10
// at a time, the bubbles whose rectangle meets the stretch of the 45-degree line through the finger that
// runs down to the left (20 points on it); a popped bubble shrinks in 0.3 s and goes. Bubbles above or to
// the right of the finger are never hit. Sends no logic event. Engine thread only.
#pragma once

#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "engine/base/Vector.h"

class Logic_4 : public OperateLogic {
  public:
    ENGINE_CREATE_FUNC(Logic_4)

    static constexpr float CHECK_INTERVAL = 0.3f;
    // Points of the line tested per bubble.
    static constexpr int TEST_POINTS = 20;
    // Seconds a popped bubble shrinks, and the bubbles fade when the results are cleared.
    static constexpr float SHRINK_SECONDS = 0.3f;
    static constexpr float FADE_SECONDS = 0.3f;

    ~Logic_4() override;

    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    // Every bubble fades out and removes itself; the results are emptied.
    void clearResults() override;

    // One check at the check point.
    void checkBubbles(float dt);
    bool isCrossRect(engine::Node* node, const engine::Vec2& point) const;
    // Appends each node not held yet.
    void addNode(const engine::Vector<engine::Node*>& nodes);

    const engine::Vec2& getCheckPoint() const { return _checkPoint; }
    bool isChecking() const;

  protected:
    Logic_4() = default;

    // The check point becomes `point` and the checks start, every `interval` seconds.
    void startChecks(const engine::Vec2& point, float interval);

  private:
    engine::Vec2 _checkPoint;
};

// A hit-area logic that fades a part of the model away in steps: moves that start in an area of an existing
// bone are counted, and every 42nd such move lowers that bone's display by 51 of opacity (while it is above
// 50), bursts the bean's particle at the move's previous point and reports the bone with "logic_done". From
// 255 that is five reports per area. One counter serves all areas and lasts across touches. The tool's
// particle does not follow the moves.
#pragma once

#include "depends/component/runtimetool/tool_effect/OperateLogic_rect.h"

class Logic_8 : public OperateLogic_rect {
  public:
    ENGINE_CREATE_FUNC(Logic_8)

    // Opacity taken away per step.
    static constexpr int FADE_STEP = 51;
    // A display at or below this opacity takes no more steps.
    static constexpr int FADE_FLOOR = 50;

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    int getMoveCount() const { return _moveCount; }

  protected:
    Logic_8() = default;

    // One counted move at `previous`: a step comes on the move after `movesBefore` + 1 counted moves, that
    // is when the counter stood above `movesBefore` before it rose.
    void countMove(const engine::Vec2& previous, int movesBefore);

  private:
    // Moves counted over the areas since the last step.
    int _moveCount = 0;
};

// A hit-area logic that takes a part of the model away: every move that starts in an area makes that bone's
// display fully transparent and reports the bone with "logic_done". Areas stay, so a stroke over one keeps
// reporting it.
#pragma once

#include "depends/component/runtimetool/tool_effect/OperateLogic_rect.h"

class Logic_6 : public OperateLogic_rect {
  public:
    ENGINE_CREATE_FUNC(Logic_6)

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

  protected:
    Logic_6() = default;
};

// A hit-area logic that brings a part of the model in: the first move that starts in an area makes that
// bone's display fully opaque, reports the bone with "logic_done" and forgets the area, so every area is
// reported once until the bean is set again.
#pragma once

#include "depends/component/runtimetool/tool_effect/OperateLogic_rect.h"

class Logic_5 : public OperateLogic_rect {
  public:
    ENGINE_CREATE_FUNC(Logic_5)

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

  protected:
    Logic_5() = default;
};

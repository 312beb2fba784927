// A signal logic: it changes nothing on the model and only tells the activity what the player does with the
// tool, sending with the bean's bone name "logic_begin" at touch-down, "logic_move" at every move,
// "logic_done" at touch-end and "logic_click" on a tap, each after the base behaviour (sound, particle).
#pragma once

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/OperateLogic.h"

class Logic_7 : public OperateLogic {
  public:
    ENGINE_CREATE_FUNC(Logic_7)

    void touchDown(const engine::Vec2& point) override {
        OperateLogic::touchDown(point);
        sendLogicEvent(LOGIC_BEGIN);
    }
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override {
        OperateLogic::touchMove(previous, current);
        sendLogicEvent(LOGIC_MOVE);
    }
    void touchEnd(const engine::Vec2& point) override {
        OperateLogic::touchEnd(point);
        sendLogicEvent(LOGIC_DONE);
    }
    void touchClick(const engine::Vec2& point) override {
        OperateLogic::touchClick(point);
        sendLogicEvent(LOGIC_CLICK);
    }

  protected:
    Logic_7() = default;
};

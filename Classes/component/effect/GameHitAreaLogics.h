// The game's own hit-area logics, on the framework's OperateLogic_rect, Logic_5, Logic_6 and Logic_8. Each
// tests the move's previous point against its areas and reports a hit with "logic_done" and the bone's name.
// - MyLogic_3: the exact bones of a braces list ("{arm_l,arm_r}"); reports every move over one and changes
//   nothing on the model; it shows no particle.
// - MyLogic_e6: Logic_6 under the game's name.
// - MyLogic_e8: Logic_8 with larger areas (20 points more on the left and bottom, 30 on the right and top)
//   and faster steps (every 17th move).
// - Logic_5_Ext, Logic_6_Ext: Logic_5 and Logic_6 that the activity can pause: while paused a move does
//   nothing at all.
// Engine thread only.
#pragma once

#include "depends/component/runtimetool/tool_effect/Logic_5.h"
#include "depends/component/runtimetool/tool_effect/Logic_6.h"
#include "depends/component/runtimetool/tool_effect/Logic_8.h"
#include "depends/component/runtimetool/tool_effect/OperateLogic_rect.h"

class MyLogic_3 : public OperateLogic_rect {
  public:
    ENGINE_CREATE_FUNC(MyLogic_3)

    // Adds an area for every listed bone that exists and has a display and is not an area yet; the areas
    // are not emptied first. No particle is made.
    void dataRefresh() override;
    // Reports the area the move started in; no base behaviour.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

  protected:
    MyLogic_3() = default;
};

class MyLogic_e6 : public Logic_6 {
  public:
    ENGINE_CREATE_FUNC(MyLogic_e6)

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override {
        Logic_6::touchMove(previous, current);
    }

  protected:
    MyLogic_e6() = default;
};

class MyLogic_e8 : public Logic_8 {
  public:
    ENGINE_CREATE_FUNC(MyLogic_e8)

    // How far the areas reach past their displays: the left and bottom edges move out by SHIFT, the size
    // grows by GROWTH.
    static constexpr float SHIFT = 20.0f;
    static constexpr float GROWTH = 50.0f;

    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

  protected:
    MyLogic_e8() = default;
};

// Logic_5 or Logic_6 that the activity can pause: while paused a move does nothing at all (not even the
// particle follows). A new logic starts unpaused.
template <class HitArea>
class PausableLogic : public HitArea {
  public:
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override {
        if (!_pause) {
            HitArea::touchMove(previous, current);
        }
    }
    virtual bool getLogicPause() const { return _pause; }
    virtual void setLogicPause(bool pause) { _pause = pause; }

  protected:
    PausableLogic() = default;

  private:
    bool _pause = false;
};

class Logic_5_Ext : public PausableLogic<Logic_5> {
  public:
    ENGINE_CREATE_FUNC(Logic_5_Ext)

  protected:
    Logic_5_Ext() = default;
};

class Logic_6_Ext : public PausableLogic<Logic_6> {
  public:
    ENGINE_CREATE_FUNC(Logic_6_Ext)

  protected:
    Logic_6_Ext() = default;
};

// The game's own painting and erasing logics, on the framework's make-up brush (Logic_10), painter (Logic_1)
// and multi-bone eraser (Logic_11):
// - MyLogic_4, MyLogic_4_s, MyLogic_4_s_alpha: the make-up brush that loads the bean's brush afresh at every
//   touch-down and shows a newly chosen item at once, even in the stroke under way; the three behave alike.
// - Logic_10_Type: the same, its pictures grouped by a picture type ("makeup/<category>/<type>/<item>.png").
// - MyLogic_6: the same on the cake pictures ("cake/<category>/<item>.png"); a new item waits for the next
//   touch-down.
// - MyLogic_e1: the painter whose every stroke fades away within 0.3 s of its release.
// - MyLogic_11: the eraser that puts its canvases back into erase mode at every release.
// - Logic_11_Remover: the eraser whose paint type can be switched, to paint the canvases' pictures back.
// Engine thread only.
#pragma once

#include <string>

#include "depends/component/runtimetool/tool_effect/Logic_1.h"
#include "depends/component/runtimetool/tool_effect/Logic_10.h"
#include "depends/component/runtimetool/tool_effect/Logic_11.h"

// What the brushes of this file share (none is made by this name): at every touch-down the canvas takes the
// item's picture and the bean's brush, loaded again, in paint mode, and joins the results; a new item number
// reaches the canvas at once.
class FreshBrushLogic : public Logic_10 {
  public:
    void touchDown(const engine::Vec2& point) override;
    void updateIndex(long index) override;

  protected:
    FreshBrushLogic() = default;
};

class MyLogic_4 : public FreshBrushLogic {
  public:
    ENGINE_CREATE_FUNC(MyLogic_4)

  protected:
    MyLogic_4() = default;
};

class MyLogic_4_s : public FreshBrushLogic {
  public:
    ENGINE_CREATE_FUNC(MyLogic_4_s)

  protected:
    MyLogic_4_s() = default;
};

class MyLogic_4_s_alpha : public FreshBrushLogic {
  public:
    ENGINE_CREATE_FUNC(MyLogic_4_s_alpha)

  protected:
    MyLogic_4_s_alpha() = default;
};

class Logic_10_Type : public FreshBrushLogic {
  public:
    ENGINE_CREATE_FUNC(Logic_10_Type)

    // The picture type; a new one enters the target path at the next updateIndex or data refresh.
    virtual int getType() const { return _type; }
    virtual void setType(int type) { _type = type; }

  protected:
    Logic_10_Type() = default;
    std::string formatTargetPath(const std::string& category, long index) const override;

  private:
    int _type = 1;
};

class MyLogic_6 : public FreshBrushLogic {
  public:
    ENGINE_CREATE_FUNC(MyLogic_6)

    // The canvas keeps the previous item's picture; the new one comes with the next touch-down.
    void updateIndex(long index) override;

  protected:
    MyLogic_6() = default;
    std::string formatTargetPath(const std::string& category, long index) const override;
};

class MyLogic_e1 : public Logic_1 {
  public:
    ENGINE_CREATE_FUNC(MyLogic_e1)

    // The base end, then the stroke fades away.
    void touchEnd(const engine::Vec2& point) override {
        Logic_1::touchEnd(point);
        clearResults();
    }

  protected:
    MyLogic_e1() = default;
};

class MyLogic_11 : public Logic_11 {
  public:
    ENGINE_CREATE_FUNC(MyLogic_11)

    // Every held canvas goes back to erase mode (whatever another tool left it in), then "logic_done".
    void touchEnd(const engine::Vec2& point) override;

  protected:
    MyLogic_11() = default;
};

class Logic_11_Remover : public Logic_11 {
  public:
    ENGINE_CREATE_FUNC(Logic_11_Remover)

    // The held canvases take the paint type at touch-down.
    void touchDown(const engine::Vec2& point) override { beginWith(_paintType, point); }

    // Erase (the default) takes the canvases' pictures away; paint brings them back. A new type reaches the
    // canvases at the next touch-down.
    virtual SmearNode::PaintType getPaintType() const { return _paintType; }
    virtual void setPaintType(SmearNode::PaintType type) { _paintType = type; }

  protected:
    Logic_11_Remover() = default;

  private:
    SmearNode::PaintType _paintType = SmearNode::ERASE;
};

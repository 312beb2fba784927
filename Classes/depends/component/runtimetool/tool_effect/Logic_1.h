// Reveals the bean's target picture, stroke by stroke, on the canvas of the bean's bone. The canvas is found
// (or made) at the first touch-down that finds none; a canvas made then joins the results only from the next
// touch-down on. clearResults fades the canvas away. Sends no logic event.
#pragma once

#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "engine/base/WeakPtr.h"

class SmearBone;

namespace engine {
class Armature;
}

class Logic_1 : public OperateLogic {
  public:
    ENGINE_CREATE_FUNC(Logic_1)

    void dataRefresh() override;
    // A canvas known or found on the bone takes the bean's target and brush and joins the results; with none,
    // a new one is made on the bone.
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void clearResults() override;

    SmearBone* getCanvas() const { return _canvas.get(); }

  protected:
    Logic_1() = default;

  private:
    engine::WeakPtr<engine::Armature> _armature;
    engine::WeakPtr<SmearBone> _canvas;  // owned by the bone
};

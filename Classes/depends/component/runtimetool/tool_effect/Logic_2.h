// The scrubbing eraser: a layer (the bean's target picture) fills the canvas of the bean's bone as soon as
// the tool is set up, and while the finger is down the last stroke segment is stamped again every 0.05 s
// with a soft eraser that takes 8 % of what lies under the brush per stamp, so the layer also fades under a
// resting finger. Moves only record the segment. Sends "logic_begin" at every touch-down and "logic_done" at
// every touch-end. The paint timer runs on the engine's scheduler with the logic as its target, exactly
// between touch-down and touch-end (and never past the logic's life). Engine thread only.
#pragma once

#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "engine/base/WeakPtr.h"

class SmearBone;

namespace engine {
class Armature;
}

class Logic_2 : public OperateLogic {
  public:
    ENGINE_CREATE_FUNC(Logic_2)

    // Seconds between two stamps of the segment.
    static constexpr float PAINT_INTERVAL = 0.05f;
    // The eraser's hardness: the share of what lies under the brush one stamp takes away.
    static constexpr float ERASER_HARDNESS = 0.08f;

    ~Logic_2() override;

    // Finds or makes the bone's canvas and fills it with the target picture.
    void dataRefresh() override;
    // Puts the canvas (known, or found on the bone now) in erase mode and starts the paint timer.
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    // The paint timer: the segment from the last point to the current one is stamped.
    void schdulePaint(float dt);

    SmearBone* getCanvas() const { return _canvas.get(); }
    bool isPainting() const;

  protected:
    Logic_2() = default;

  private:
    engine::Vec2 _lastPoint;
    engine::Vec2 _currentPoint;
    engine::WeakPtr<engine::Armature> _armature;
    engine::WeakPtr<SmearBone> _canvas;  // owned by the bone
};

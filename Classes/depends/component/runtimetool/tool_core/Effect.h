// Base of the per-state tool animations (rest, pick-up, use start, release, tap), made by class name through
// the runtime factory. An animation carries no state between runs: the router makes a new instance for
// every run, calls execute once and keeps no reference, so the instance goes with the release pool at the end
// of the frame. Whatever must outlive execute is held by the engine actions it starts (they capture the
// tool).
#pragma once

#include "engine/base/Ref.h"

class Tool;

class Effect : public engine::Ref {
  public:
    ENGINE_CREATE_FUNC(Effect)
    ~Effect() override = default;

    virtual bool init() { return true; }
    // Starts the animation on `tool`. `activeTouch` says that the touch hit no tool and drives the parked
    // active tool. The base only writes "Effect execute!" to the log.
    virtual void execute(Tool* tool, bool activeTouch);

  protected:
    Effect() = default;
};

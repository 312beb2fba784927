// Instant actions: they act once, in the update that reaches them (never inside runAction), and are done.
// RemoveSelf takes its target out of the tree; the action manager keeps the target alive until its
// update ends, so the steps that follow in a sequence still run on a valid node.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
  public:
    // Null (logged) for an empty function.
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

  protected:
    CallFunc() = default;
    bool initWithFunction(std::function<void()> function);

    std::function<void()> _function;
};

class Show : public ActionInstant {
  public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

  protected:
    Show() = default;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

  protected:
    Hide() = default;
};

class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float t) override;

  protected:
    ToggleVisibility() = default;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    Place* reverse() const override;
    void update(float t) override;

  protected:
    Place() = default;

    Vec2 _position;
};

// Removes the target from its parent, with clean-up (its actions, schedules and listeners end) by default.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;
    void update(float t) override;

  protected:
    RemoveSelf() = default;

    bool _cleanup = true;
};

}  // namespace engine

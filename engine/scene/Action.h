// The bases of every action: Action (something a node runs), FiniteTimeAction (has a duration),
// ActionInterval (spread over its duration, driven by elapsed time) and ActionInstant (acts once).
// Actions hold a raw pointer to their target; whoever runs them (the action manager, or a composite
// action) keeps the target alive. `update(t)` takes normalised time; update(1) puts the exact end values.
#pragma once

#include <cstddef>

#include "engine/base/LiveCounter.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;
class ActionManager;

class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    // A fresh, autoreleased copy that has not been started.
    virtual Action* clone() const = 0;
    // The autoreleased reverse action, or null (logged) when this action has none.
    virtual Action* reverse() const;

    virtual bool isDone() const { return true; }
    // Remembers the target and captures the start values. Never runs user code.
    virtual void startWithTarget(Node* target);
    // Called once the action has finished (or by a composite that ends it); forgets the target.
    virtual void stop();
    // Advances by `dt` seconds of frame time.
    virtual void step(float dt);
    // Applies the state at normalised time `t` (0 start, 1 end).
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    // The node the action was started on; kept after stop().
    Node* getOriginalTarget() const { return _originalTarget; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

  protected:
    Action() = default;
    // Logs that this action cannot be reversed; answers null for use in reverse() overrides.
    static std::nullptr_t noReverse(const char* name);

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;

  private:
    friend class ActionManager;
    bool _scheduled = false;  // true while an action manager runs it
    LiveCounter<Action> _liveAction;
};

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

  protected:
    FiniteTimeAction() = default;
    float _duration = 0.0f;
};

class ActionInterval : public FiniteTimeAction {
  public:
    // An interval action has reached its end when its elapsed time is within this of its duration.
    static constexpr double TIME_EPSILON = 1e-6;

    // True once a step has brought the elapsed time to the duration (a duration of 0 ends at the first step).
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    // Adds `dt` to the elapsed time (the first step counts its whole dt) and calls update(t); t is exactly
    // 1 once the end is reached.
    void step(float dt) override;
    double getElapsed() const { return _elapsed; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

  protected:
    ActionInterval() = default;
    // A negative duration is logged and taken as 0.
    bool initWithDuration(float duration);

    double _elapsed = 0.0;
    bool _stepped = false;
};

class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    // Acts (update(1)) and is done.
    void step(float dt) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

  protected:
    ActionInstant() = default;

    bool _done = false;
};

// Finishes a two-phase create: hands `object` to the release pool when its initialiser succeeded,
// otherwise deletes it and answers null.
template <class T>
T* finishCreate(T* object, bool initialised) {
    if (initialised) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine

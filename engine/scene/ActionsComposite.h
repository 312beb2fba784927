// Actions made of other actions: Sequence, Spawn, Repeat, RepeatForever and TargetedAction.
// Composites work on elapsed time: a child that ends within a frame is finished with update(1), the instant
// children after it run in that same frame, and the next interval child gets what is left of the frame.
// A composite retains its children. A child that restarts its composite from inside its own update ends
// that update at once (the restarted composite is left as startWithTarget made it).
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/Vector.h"
#include "engine/scene/Action.h"

namespace engine {

class Sequence : public ActionInterval {
  public:
    // Null children are skipped (a trailing null, as older code writes, is fine; a null between actions
    // is logged). Null, logged, when nothing is left or a child never ends.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const Vector<FiniteTimeAction*>& getActions() const { return _actions; }

  protected:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    Vector<FiniteTimeAction*> _actions;
    std::vector<double> _ends;  // end time of each child, from the sequence's start
    double _total = 0.0;
    size_t _current = 0;
    bool _currentStarted = false;
    // The running child and its span, copied out of the two lists when it starts: a frame's step then
    // reads this action alone.
    FiniteTimeAction* _child = nullptr;
    double _childStart = 0.0;
    double _childEnd = 0.0;
    unsigned _generation = 0;
};

// Runs its children together; it ends when the longest ends, and the shorter ones are held at their end
// values (finished once, then left alone).
class Spawn : public ActionInterval {
  public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    Spawn() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    Vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
    double _total = 0.0;
    unsigned _generation = 0;
};

// Runs `action` `times` times back to back; each cycle ends on its end values and the next restarts from
// the state the last one left. An instant action is run `times` times in the frame that reaches it.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return _inner; }

  protected:
    Repeat() = default;
    bool initWithAction(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* _inner = nullptr;
    unsigned _times = 0;
    unsigned _completed = 0;
    unsigned _generation = 0;
};

// Runs `action` again and again; never done. An inner action of no duration runs once per frame.
class RepeatForever : public ActionInterval {
  public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return _inner; }

  protected:
    RepeatForever() = default;
    bool initWithAction(ActionInterval* action);

    ActionInterval* _inner = nullptr;
    double _cycleTime = 0.0;
    unsigned _generation = 0;
};

// Runs `action` on another node than the one it was run on. Retains that node and the action.
class TargetedAction : public ActionInterval {
  public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;
    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Node* getForcedTarget() const { return _forcedTarget; }

  protected:
    TargetedAction() = default;
    bool initWithTarget(Node* target, FiniteTimeAction* action);

    Node* _forcedTarget = nullptr;
    FiniteTimeAction* _action = nullptr;
};

}  // namespace engine

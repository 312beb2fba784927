// Sequence, Spawn, Repeat, RepeatForever and TargetedAction.
// Children are driven by update(t) on the composite's own time line (seconds since its start); a child
// counts as ended once that time is within a small tolerance of its end, which absorbs the rounding of
// frame times and of the normalised time handed down as a float.
#include "engine/scene/ActionsComposite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Tolerance for "this child has ended" on a time line of `total` seconds: the interval tolerance plus the
// resolution of a float normalised time over that length.
double endTolerance(double total) {
    // Grows with the length: over 100 seconds one float step of normalised time is already about
    // 0.000012 seconds, so a fixed tolerance would be too small for long composites.
    return ActionInterval::TIME_EPSILON + total * 1.2e-7;
}

// Normalised time of `time` within a child of `duration`, kept below 1: only the composite says a child
// has ended.
float partialTime(double time, double duration) {
    // A child without length has no time inside it, and dividing by zero would give no usable
    // number, so it stays at its start until the composite ends it with update(1).
    if (duration <= 0.0) {
        return 0.0f;
    }
    // The clamp matters at the low end too: a previous child may end slightly early within the
    // tolerance, which puts the time just before this child's start and makes it negative here.
    const float t = static_cast<float>(std::clamp(time / duration, 0.0, 1.0));
    // The cast to float can round up, for example 0.99999999 becomes exactly 1, so the result is
    // capped at the largest float below 1.
    const float beforeEnd = std::nextafter(1.0f, 0.0f);
    return t < beforeEnd ? t : beforeEnd;  // std::fmin would be a library call per step
}

// Checks and filters the children of a sequence or spawn; `kind` names the composite in log lines.
bool collectChildren(const std::vector<FiniteTimeAction*>& actions, const char* kind,
                     Vector<FiniteTimeAction*>& out) {
    // A null is reported only when a real action follows it: {a, null, b} logs once, while {a, b,
    // null} drops the trailing null silently. Several nulls in a row give one line.
    bool sawNull = false;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            sawNull = true;
            continue;
        }
        if (sawNull) {
            log("%s was given a null action between actions; it was skipped.", kind);
            sawNull = false;
        }
        // An endless repeat reports a duration of 0 and its update does nothing, so a composite
        // would count it as ended at once without it ever having run.
        if (dynamic_cast<RepeatForever*>(action)) {
            log("%s cannot hold an action that repeats for ever; no %s was made.", kind, kind);
            return false;
        }
        out.pushBack(action);
    }
    if (out.empty()) {
        log("%s was given no actions; no %s was made.", kind, kind);
        return false;
    }
    return true;
}

std::vector<FiniteTimeAction*> toList(const Vector<FiniteTimeAction*>& actions) {
    return actions.items();
}

}  // namespace

// --- Sequence ---------------------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* action = new Sequence();
    return finishCreate(action, action->initWithActions(actions));
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    return create(toList(actions));
}

// Lays the children end to end. Durations of 1, 2 and 0.5 give _ends {1, 3, 3.5} and a _total of
// 3.5. The sums stay in double for the child boundaries; only the duration given to the base is
// rounded to float.
bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    if (!collectChildren(actions, "Sequence", _actions)) {
        return false;
    }
    _total = 0.0;
    _ends.clear();
    for (FiniteTimeAction* child : _actions) {
        _total += static_cast<double>(child->getDuration());
        _ends.push_back(_total);
    }
    return ActionInterval::initWithDuration(static_cast<float>(_total));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* child : _actions) {
        // Each copy needs children of its own, because a child holds the target and progress of
        // its run and cannot serve two sequences at once.
        copies.push_back(child->clone());
    }
    return Sequence::create(copies);
}

// Reverses each child and also their order: a then b becomes reversed b then reversed a. One child
// without a reverse gives up the whole sequence.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.items().rbegin(); it != _actions.items().rend(); ++it) {
        FiniteTimeAction* child = (*it)->reverse();
        if (!child) {
            return noReverse("A sequence with a step that has no reverse");
        }
        reversed.push_back(child);
    }
    return Sequence::create(reversed);
}

// Starts no child yet. Each child is started by update when its turn comes, so it begins from the
// state its predecessors left on the target.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    // Marks a new run. An update still on the call stack compares its saved number with this one
    // and backs out if a child's code restarted the sequence.
    ++_generation;
}

void Sequence::stop() {
    // At most one child is running at a time; those before it were already stopped by update and
    // those after it were never started.
    if (_currentStarted && _current < _actions.size()) {
        _actions.at(_current)->stop();
    }
    _currentStarted = false;
    ActionInterval::stop();
}

// Walks forward through as many children as the time has passed. With durations 1 and 2 and t =
// 0.5 the time is 1.5: the first child gets update(1) and stop, then the second is started and
// gets 0.5 / 2 = 0.25. A long frame therefore skips no child, and one of zero length runs
// completely within a single update.
void Sequence::update(float t) {
    if (!_target) {
        return;
    }
    const unsigned generation = _generation;
    const double time = t >= 1.0f ? _total : static_cast<double>(t) * _total;
    const double tolerance = endTolerance(_total);
    while (_current < _actions.size()) {
        if (!_currentStarted) {
            // The child and its bounds are kept for the following updates, which reuse them until
            // the next child starts.
            _child = _actions.at(_current);
            _childStart = _current == 0 ? 0.0 : _ends[_current - 1];
            _childEnd = _ends[_current];
            _child->startWithTarget(_target);
            _currentStarted = true;
        }
        FiniteTimeAction* child = _child;
        // Testing t as well makes the last update finish every remaining child, whatever rounding
        // did to the times.
        if (t < 1.0f && time < _childEnd - tolerance) {
            child->update(partialTime(time - _childStart, _childEnd - _childStart));
            return;
        }
        child->update(1.0f);
        // The final update may run code that restarts this sequence. _current and _currentStarted
        // then belong to the new run, and going on would stop or skip its first child.
        if (generation != _generation) {
            return;
        }
        child->stop();
        _currentStarted = false;
        ++_current;
    }
}

// --- Spawn ------------------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* action = new Spawn();
    return finishCreate(action, action->initWithActions(actions));
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    return create(toList(actions));
}

// The children run side by side, so the spawn lasts as long as its longest child: durations 1 and
// 3 give 3.
bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    if (!collectChildren(actions, "Spawn", _actions)) {
        return false;
    }
    _total = 0.0;
    for (FiniteTimeAction* child : _actions) {
        _total = std::max(_total, static_cast<double>(child->getDuration()));
    }
    // All children count as finished until startWithTarget clears the flags, so a stop before any
    // start touches none of them.
    _finished.assign(_actions.size(), true);
    return ActionInterval::initWithDuration(static_cast<float>(_total));
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* child : _actions) {
        copies.push_back(child->clone());
    }
    return Spawn::create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* child : _actions) {
        FiniteTimeAction* back = child->reverse();
        if (!back) {
            return noReverse("A spawn with an action that has no reverse");
        }
        reversed.push_back(back);
    }
    return Spawn::create(reversed);
}

// Unlike a sequence, all children start here together. The flags are cleared first, so that each
// child is already marked as running when its own start code executes.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++_generation;
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* child : _actions) {
        child->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i]) {
            // Set before the call, so a stop that comes back in from the child's own stop does not
            // stop it a second time.
            _finished[i] = true;
            _actions.at(i)->stop();
        }
    }
    ActionInterval::stop();
}

// Every child measures time from the spawn's start. With durations 1 and 3 and t = 0.5 the time is
// 1.5: the first child gets update(1) and is stopped, the second gets 1.5 / 3 = 0.5. Later updates
// pass over the first, so it receives its end only once.
void Spawn::update(float t) {
    if (!_target) {
        return;
    }
    const unsigned generation = _generation;
    const double time = t >= 1.0f ? _total : static_cast<double>(t) * _total;
    const double tolerance = endTolerance(_total);
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) {
            continue;
        }
        FiniteTimeAction* child = _actions.at(i);
        const double duration = double(child->getDuration());
        if (t < 1.0f && time < duration - tolerance) {
            child->update(partialTime(time, duration));
        } else {
            child->update(1.0f);
            // After a restart the flag belongs to the new run; setting it would end a child that
            // has only just started.
            if (generation != _generation) {
                return;
            }
            _finished[i] = true;
            child->stop();
        }
        // Covers restarts made from a partial update or from stop: the remaining children must not
        // receive this run's time.
        if (generation != _generation) {
            return;
        }
    }
}

// --- Repeat -----------------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat();
    return finishCreate(repeat, repeat->initWithAction(action, times));
}

Repeat::~Repeat() {
    clearRetained(_inner);
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat was given no action; no repeat was made.");
        return false;
    }
    if (dynamic_cast<RepeatForever*>(action)) {
        log("Repeat cannot repeat an action that repeats for ever; no repeat was made.");
        return false;
    }
    setRetained(_inner, action);
    _times = times;
    // Multiplied in double and rounded once. With 0 times the duration is 0 and the inner action
    // is never started.
    return ActionInterval::initWithDuration(
        static_cast<float>(static_cast<double>(action->getDuration()) * static_cast<double>(times)));
}

Repeat* Repeat::clone() const {
    return Repeat::create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = _inner->reverse();
    if (!back) {
        return noReverse("A repeat of an action that has no reverse");
    }
    return Repeat::create(back, _times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++_generation;
    _completed = 0;
    if (_times > 0) {
        _inner->startWithTarget(target);
    }
}

void Repeat::stop() {
    // The inner action is stopped only while a run is still open; update has already stopped it
    // after the last one.
    if (_completed < _times && _inner->getTarget()) {
        _inner->stop();
    }
    // Marks all runs as done, so the loop in update has nothing left to do until the next start.
    _completed = _times;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!_target) {
        return;
    }
    const unsigned generation = _generation;
    const double cycle = double(_inner->getDuration());
    const double total = cycle * _times;
    const double time = t >= 1.0f ? total : static_cast<double>(t) * total;
    const double tolerance = endTolerance(total);
    while (_completed < _times) {
        // Computed from the count instead of being summed up run by run, so rounding errors do not
        // build up over many repeats.
        const double cycleStart = cycle * _completed;
        if (t < 1.0f && time < cycleStart + cycle - tolerance) {
            _inner->update(partialTime(time - cycleStart, cycle));
            return;
        }
        _inner->update(1.0f);
        if (generation != _generation) {
            return;
        }
        _inner->stop();
        ++_completed;
        // The inner action is started again only if another run follows, so it stays stopped after
        // the last one.
        if (_completed < _times) {
            _inner->startWithTarget(_target);
        }
    }
}

// --- RepeatForever ----------------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    return finishCreate(repeat, repeat->initWithAction(action));
}

RepeatForever::~RepeatForever() {
    clearRetained(_inner);
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) {
        log("RepeatForever was given no action; no repeat was made.");
        return false;
    }
    if (dynamic_cast<RepeatForever*>(action)) {
        log("RepeatForever was given an action that already repeats for ever; no repeat was made.");
        return false;
    }
    setRetained(_inner, action);
    // There is no finite length to report. Zero is a placeholder, which is why the other
    // composites refuse this type instead of adding up its duration.
    return ActionInterval::initWithDuration(0.0f);
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = _inner->reverse();
    if (!back) {
        return noReverse("A repeat of an action that has no reverse");
    }
    return RepeatForever::create(back);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++_generation;
    _cycleTime = 0.0;
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_inner->getTarget()) {
        _inner->stop();
    }
    ActionInterval::stop();
}

// Empty because an endless action has no normalised time; step does all the work from real
// seconds.
void RepeatForever::update(float /*t*/) {}

// Adds up seconds within the current run and carries the excess over. With a cycle of 1,
// _cycleTime at 0.9 and dt at 0.3, the run ends at 1.2, the inner action restarts and gets 0.2 in
// the same frame, so the rhythm does not drift with the frame rate.
void RepeatForever::step(float dt) {
    _stepped = true;
    if (!_target) {
        return;
    }
    const unsigned generation = _generation;
    const double cycle = double(_inner->getDuration());
    // Must come before the loop below, whose condition would stay true for ever with a cycle of
    // zero.
    if (cycle <= TIME_EPSILON) {
        // Nothing to spread over time: one run per frame.
        _inner->update(1.0f);
        if (generation != _generation) {
            return;
        }
        _inner->stop();
        _inner->startWithTarget(_target);
        return;
    }
    // A zero or negative dt adds no time; the inner action is then updated again at its current
    // position.
    if (dt > 0.0f) {
        _cycleTime += static_cast<double>(dt);
    }
    // A frame longer than the cycle finishes several runs here, each with its own update(1), stop
    // and start.
    while (_cycleTime >= cycle - endTolerance(cycle)) {
        _inner->update(1.0f);
        if (generation != _generation) {
            return;
        }
        _inner->stop();
        _inner->startWithTarget(_target);
        // A run may end up to the tolerance early, and subtracting the whole cycle would then
        // leave a tiny negative time.
        _cycleTime = std::max(0.0, _cycleTime - cycle);
    }
    _inner->update(partialTime(_cycleTime, cycle));
}

// --- TargetedAction ---------------------------------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    auto* targeted = new TargetedAction();
    return finishCreate(targeted, targeted->initWithTarget(target, action));
}

TargetedAction::~TargetedAction() {
    clearRetained(_action);
    clearRetained(_forcedTarget);
}

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        log("TargetedAction needs a target node and an action; no targeted action was made.");
        return false;
    }
    if (dynamic_cast<RepeatForever*>(action)) {
        log("TargetedAction cannot hold an action that repeats for ever; no targeted action was made.");
        return false;
    }
    // Both references are held until the destructor, so the node stays alive as long as this
    // action does, even when nothing else holds it.
    setRetained(_forcedTarget, target);
    setRetained(_action, action);
    return ActionInterval::initWithDuration(action->getDuration());
}

TargetedAction* TargetedAction::clone() const {
    // The copy acts on the same node but gets its own inner action.
    return TargetedAction::create(_forcedTarget, _action->clone());
}

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* back = _action->reverse();
    if (!back) {
        return noReverse("A targeted action whose action has no reverse");
    }
    return TargetedAction::create(_forcedTarget, back);
}

// The base records the node this action was started on, while the inner action works on the forced
// target; the two may differ.
void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _action->startWithTarget(_forcedTarget);
}

void TargetedAction::stop() {
    if (_action->getTarget()) {
        _action->stop();
    }
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    if (_target) {
        // Passed on unchanged, because both actions have the same duration; the final 1 reaches
        // the inner action as it is.
        _action->update(t);
    }
}

}  // namespace engine

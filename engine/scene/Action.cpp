// The action bases: target bookkeeping, elapsed-time stepping of interval actions and the one-shot step
// of instant actions.
#include "engine/scene/Action.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

Action* Action::reverse() const {
    return noReverse("This action");
}

std::nullptr_t Action::noReverse(const char* name) {
    log("%s cannot be reversed; no reverse action was made.", name);
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
}

void Action::stop() {
    _target = nullptr;
}

void Action::step(float /*dt*/) {}

void Action::update(float /*t*/) {}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    return noReverse("This action");
}

bool ActionInterval::initWithDuration(float duration) {
    if (!(duration >= 0.0f)) {
        log("An interval action was given the duration %f; it runs with a duration of 0 instead.",
            static_cast<double>(duration));
        duration = 0.0f;
    }
    _duration = duration;
    return true;
}

bool ActionInterval::isDone() const {
    return _stepped && _elapsed >= static_cast<double>(_duration) - TIME_EPSILON;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _stepped = false;
}

void ActionInterval::step(float dt) {
    _stepped = true;
    if (dt > 0.0f) {
        _elapsed += static_cast<double>(dt);
    }
    const double duration = static_cast<double>(_duration);
    float t = 1.0f;
    if (_elapsed < duration - TIME_EPSILON) {
        // Short of the end, t stays below 1 even where the division rounds up.
        const float beforeEnd = std::nextafter(1.0f, 0.0f);
        t = static_cast<float>(_elapsed / duration);
        t = t < beforeEnd ? t : beforeEnd;  // std::fmin would be a library call per step
    }
    update(t);
}

ActionInterval* ActionInterval::reverse() const {
    return noReverse("This interval action");
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float /*dt*/) {
    // Done before acting, so that an action restarted from inside its own update stays restarted.
    _done = true;
    update(1.0f);
}

ActionInstant* ActionInstant::reverse() const {
    return noReverse("This instant action");
}

}  // namespace engine

// Timers of the logics, which are no nodes: keyed callbacks on the engine's scheduler with the logic as the
// target. A logic that starts any must stop them all in its destructor (the scheduler does not retain its
// targets); a base class that does so covers the timers its derived classes start. Without a director there
// is no scheduler, and nothing is scheduled. Engine thread only.
#pragma once

#include <functional>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace logic_timers {

inline engine::Scheduler* scheduler() {
    engine::Director* director = engine::Director::existingInstance();
    return director ? director->getScheduler() : nullptr;
}

// `callback` every `interval` seconds until stopped, the first after one interval. Starting a running timer
// keeps it and takes the new interval.
inline void repeat(void* target, const char* key, float interval,
                   const std::function<void(float)>& callback) {
    if (engine::Scheduler* timers = scheduler()) {
        timers->schedule(callback, target, interval, engine::Scheduler::REPEAT_FOREVER, 0.0f, false, key);
    }
}

// `callback` once, `delay` seconds from now.
inline void once(void* target, const char* key, float delay, const std::function<void(float)>& callback) {
    if (engine::Scheduler* timers = scheduler()) {
        timers->schedule(callback, target, delay, 0, 0.0f, false, key);
    }
}

inline void stop(void* target, const char* key) {
    if (engine::Scheduler* timers = scheduler()) {
        timers->unschedule(key, target);
    }
}

inline void stopAll(void* target) {
    if (engine::Scheduler* timers = scheduler()) {
        timers->unscheduleAllForTarget(target);
    }
}

inline bool isRunning(const void* target, const char* key) {
    engine::Scheduler* timers = scheduler();
    return timers && timers->isScheduled(key, target);
}

}  // namespace logic_timers

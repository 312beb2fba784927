// Scheduler: updates and timers are walked by index while callbacks may add or remove entries. Removed
// entries are only flagged during a walk and compacted after it; entries added during a walk are appended
// past its end (timers) or merged after it (updates), so they first run in the next frame.
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Check.h"
#include "engine/base/Log.h"

namespace engine {

// Keeps scheduled callbacks as shared entries reachable two ways: through their target's record in
// `_targets`, which serves lookup, pausing and removal, and through the flat lists that update()
// walks. Scheduling fills both sides. Removal takes an entry out of its record at once, while
// `_updating` decides whether the flat list is edited now or after the walk. The rule to keep is
// that during a walk `_updates` must not change and `_timers` may only grow at its end. A record
// lives only while its target has a timer or an update, and the paused state goes with it.
struct Scheduler::Timer {
    Callback callback;
    void* target = nullptr;
    std::string key;
    double interval = 0.0;
    unsigned repeat = 0;
    double delay = 0.0;
    // Cleared just before the delayed first fire; from then on only `interval` counts.
    bool useDelay = false;
    // Time since the last fire, with any overshoot carried over, so late frames do not add up to
    // drift.
    double elapsed = 0.0;
    unsigned fired = 0;
    bool paused = false;
    // Tells a walk that still meets the entry to skip it. It is not reset: scheduling again makes
    // a new entry.
    bool removed = false;
    // With `finishing`, lets schedule() tell a re-arm from inside the last fire from a plain
    // change of interval.
    bool firing = false;
    bool finishing = false;  // the fire in progress is the last one
};

struct Scheduler::UpdateEntry {
    Callback callback;
    void* target = nullptr;
    int priority = 0;
    bool paused = false;
    bool removed = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

// `paused` counts only when the record is created here; an existing record keeps its own state.
// The reference stays valid while other targets are added, but not once this target's record is
// erased.
Scheduler::TargetRecord& Scheduler::recordFor(void* target, bool paused) {
    auto it = _targets.find(target);
    if (it == _targets.end()) {
        it = _targets.emplace(target, TargetRecord{}).first;
        it->second.paused = paused;
    }
    return it->second;
}

// Call this after taking an entry out of a record. Dropping the record also forgets that the
// target was paused, so the next schedule call sets that state anew.
void Scheduler::dropRecordIfEmpty(void* target) {
    auto it = _targets.find(target);
    if (it != _targets.end() && it->second.timers.empty() && !it->second.update) {
        _targets.erase(it);
    }
}

// --- updates ---------------------------------------------------------------------------------------------

void Scheduler::scheduleUpdate(const Callback& callback, void* target, int priority, bool paused) {
    ENGINE_CHECK(target, "Scheduler::scheduleUpdate was given no target.");
    ENGINE_CHECK(callback, "Scheduler::scheduleUpdate was given no callback.");
    TargetRecord& record = recordFor(target, paused);
    if (record.update) {
        return;
    }
    auto entry = std::make_shared<UpdateEntry>();
    entry->callback = callback;
    entry->target = target;
    entry->priority = priority;
    entry->paused = record.paused;
    record.update = entry;
    // Inserting into `_updates` now would shift entries under the walk's index and make one run
    // twice.
    if (_updating) {
        _updatesAdded.push_back(entry);
        return;
    }
    // upper_bound places the entry after those of equal priority: a new 0 among -1, 0, 0, 5 goes
    // right before the 5.
    auto at = std::upper_bound(_updates.begin(), _updates.end(), priority,
                               [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    _updates.insert(at, entry);
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end() || !it->second.update) {
        return;
    }
    // Taken out of the record first, so that dropRecordIfEmpty() sees no update left.
    std::shared_ptr<UpdateEntry> entry = std::move(it->second.update);
    it->second.update.reset();
    removeUpdate(entry);
    dropRecordIfEmpty(target);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.update != nullptr;
}

void Scheduler::removeUpdate(const std::shared_ptr<UpdateEntry>& entry) {
    entry->removed = true;
    // The walk goes by index, so erasing here would make it skip an entry; the flag alone stops
    // further calls.
    if (_updating) {
        _needsCompaction = true;
        return;
    }
    _updates.erase(std::remove(_updates.begin(), _updates.end(), entry), _updates.end());
}

// --- timers ----------------------------------------------------------------------------------------------

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    ENGINE_CHECK(target, "Scheduler::schedule was given no target for the timer '%s'.", key.c_str());
    ENGINE_CHECK(callback, "Scheduler::schedule was given no callback for the timer '%s'.", key.c_str());
    ENGINE_CHECK(!key.empty(), "Scheduler::schedule was given an empty timer key.");
    TargetRecord& record = recordFor(target, paused);
    for (const std::shared_ptr<Timer>& existing : record.timers) {
        if (existing->key != key) {
            continue;
        }
        // For a timer that still has fires to come, only the interval changes: the callback,
        // repeat and delay passed in are ignored, and the time already accumulated stays.
        if (!(existing->firing && existing->finishing)) {
            existing->interval = double(std::max(0.0f, interval));
            return;
        }
        // Re-armed from inside its own last fire: it is replaced by a fresh timer below.
        std::shared_ptr<Timer> old = existing;
        // Needs the copy in `old`, because removeTimer() erases the vector element that `existing`
        // refers to. The loop must end right after, since its vector may be gone with the record.
        removeTimer(old);
        break;
    }
    TargetRecord& current = recordFor(target, paused);  // removeTimer may have dropped the record
    auto timer = std::make_shared<Timer>();
    timer->callback = callback;
    timer->target = target;
    timer->key = key;
    timer->interval = double(std::max(0.0f, interval));
    timer->repeat = repeat;
    timer->delay = double(std::max(0.0f, delay));
    timer->useDelay = delay > 0.0f;
    timer->paused = current.paused;
    current.timers.push_back(timer);
    _timers.push_back(timer);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) {
        return;
    }
    for (const std::shared_ptr<Timer>& timer : it->second.timers) {
        if (timer->key == key) {
            // Copied because removeTimer() erases the element that `timer` refers to, and still
            // uses its argument afterwards.
            std::shared_ptr<Timer> found = timer;
            removeTimer(found);
            return;
        }
    }
}

// Flags the timer before unlinking it, so a fire in progress sees the removal when its callback
// returns. `timer` must not refer to an element of the record's own vector.
void Scheduler::removeTimer(const std::shared_ptr<Timer>& timer) {
    timer->removed = true;
    auto it = _targets.find(timer->target);
    if (it != _targets.end()) {
        auto& timers = it->second.timers;
        timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
        dropRecordIfEmpty(timer->target);
    }
    if (_updating) {
        _needsCompaction = true;
        return;
    }
    _timers.erase(std::remove(_timers.begin(), _timers.end(), timer), _timers.end());
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) {
        return;
    }
    // The local record keeps the entries alive while they are flagged, after the map has let go of
    // them.
    TargetRecord record = std::move(it->second);
    _targets.erase(it);
    for (const std::shared_ptr<Timer>& timer : record.timers) {
        timer->removed = true;
    }
    if (record.update) {
        record.update->removed = true;
    }
    if (_updating) {
        _needsCompaction = true;
    } else {
        compact();
    }
}

void Scheduler::unscheduleAll() {
    // Flagging comes before the clear, since the records are the way to reach updates still
    // waiting in `_updatesAdded` as well as those being walked.
    for (auto& entry : _targets) {
        for (const std::shared_ptr<Timer>& timer : entry.second.timers) {
            timer->removed = true;
        }
        if (entry.second.update) {
            entry.second.update->removed = true;
        }
    }
    _targets.clear();
    if (_updating) {
        _needsCompaction = true;
    } else {
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto it = _targets.find(target);
    if (it == _targets.end()) {
        return false;
    }
    // A timer in its last fire still counts as scheduled, as it is removed only after its callback
    // returns.
    for (const std::shared_ptr<Timer>& timer : it->second.timers) {
        if (timer->key == key) {
            return true;
        }
    }
    return false;
}

// --- pause -----------------------------------------------------------------------------------------------

void Scheduler::pauseTarget(void* target) {
    setTargetPaused(target, true);
}

void Scheduler::resumeTarget(void* target) {
    setTargetPaused(target, false);
}

// Timers and the update carry their own copy of the flag, so the frame walk needs no target lookup.
void Scheduler::setTargetPaused(const void* target, bool paused) {
    auto it = _targets.find(target);
    // With nothing scheduled there is no record to hold the flag, so pausing such a target has no
    // effect on what it schedules later.
    if (it == _targets.end()) {
        return;
    }
    it->second.paused = paused;
    for (const std::shared_ptr<Timer>& timer : it->second.timers) {
        timer->paused = paused;
    }
    if (it->second.update) {
        it->second.update->paused = paused;
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

// --- the frame -------------------------------------------------------------------------------------------

void Scheduler::update(float dt) {
    // A nested run would clear `_updating` and compact the lists while the outer walk still
    // indexes them.
    ENGINE_CHECK(!_updating, "Scheduler::update was called from inside a scheduler callback; ignored.");
    _updating = true;
    ++_updateSerial;
    // Read once, so a callback that changes the time scale affects the next frame, not the rest of
    // this one.
    float scaled = dt * _timeScale;

    for (size_t i = 0; i < _updates.size(); ++i) {
        // A bare pointer is enough here: additions go to `_updatesAdded` and removals only set a
        // flag, so `_updates` holds the entry throughout.
        UpdateEntry* entry = _updates[i].get();
        if (!entry->removed && !entry->paused) {
            entry->callback(scaled);
        }
    }

    // Timers appended during the walk lie past `count` and wait for the next frame.
    size_t count = _timers.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a callback that schedules a timer can make `_timers` reallocate, which
        // would leave a reference dangling.
        std::shared_ptr<Timer> timer = _timers[i];
        fireTimer(timer, static_cast<double>(scaled));
    }

    // Must be cleared before the merge and compact(), which change the lists that a walk relies
    // on.
    _updating = false;
    for (std::shared_ptr<UpdateEntry>& entry : _updatesAdded) {
        // An update both scheduled and unscheduled during the walk never enters the main list.
        if (!entry->removed) {
            auto at = std::upper_bound(
                _updates.begin(), _updates.end(), entry->priority,
                [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
            _updates.insert(at, entry);
        }
    }
    _updatesAdded.clear();
    if (_needsCompaction) {
        compact();
    }
}

void Scheduler::fireTimer(const std::shared_ptr<Timer>& timer, double dt) {
    if (timer->removed || timer->paused) {
        return;
    }
    // Fires once with `value`; answers whether the timer may fire again in this frame.
    auto fireOnce = [this, &timer](double value) {
        ++timer->fired;
        // `repeat` counts the fires after the first: with 2, the third fire gives 3 > 2 and is the
        // last. It is worked out before the callback, so that schedule() can see it from inside.
        timer->finishing = timer->repeat != REPEAT_FOREVER && timer->fired > timer->repeat;
        timer->firing = true;
        timer->callback(static_cast<float>(value));
        timer->firing = false;
        // Tested before `finishing`: a timer re-armed in its last fire is already unlinked, and
        // its successor under the same key must stay.
        if (timer->removed) {
            return false;
        }
        if (timer->finishing) {
            removeTimer(timer);
            return false;
        }
        // A callback that pauses its own target stops the catching up at once; the time left in
        // `elapsed` is used after the resume.
        return !timer->paused;
    };

    timer->elapsed += dt;
    unsigned fires = 0;
    if (timer->useDelay) {
        if (timer->elapsed + TIME_TOLERANCE < timer->delay) {
            return;
        }
        // Keeps the overshoot. With delay 1, interval 0.5 and a frame of 1.6, the delayed fire
        // leaves 0.6, the loop below fires once more, and 0.1 carries over.
        timer->elapsed -= timer->delay;
        timer->useDelay = false;
        if (!fireOnce(timer->delay)) {
            return;
        }
        ++fires;
        // An interval of 0 means one fire per frame, and the delayed fire was this frame's.
        if (timer->interval <= 0.0) {
            timer->elapsed = 0.0;
            return;
        }
    }
    // Handled apart from the loop, which an interval of 0 would never bring to an end by
    // subtraction.
    if (timer->interval <= 0.0) {
        timer->elapsed = 0.0;
        fireOnce(dt);
        return;
    }
    while (timer->elapsed + TIME_TOLERANCE >= timer->interval) {
        // The delayed fire counts too. With interval 0.25 and 30.1 accumulated, 100 fires leave
        // 5.1, of which fmod keeps 0.1.
        if (fires >= MAX_FIRES_PER_FRAME) {
            // A very long frame: drop the backlog rather than firing without bound.
            timer->elapsed = std::fmod(timer->elapsed, timer->interval);
            return;
        }
        // Subtracted rather than zeroed. A fire let through by the tolerance leaves a tiny
        // negative rest, which evens out in the next interval.
        timer->elapsed -= timer->interval;
        if (!fireOnce(timer->interval)) {
            return;
        }
        ++fires;
    }
}

// Run only outside a walk. remove_if keeps the order of what stays, so the updates remain sorted
// by priority.
void Scheduler::compact() {
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(),
                                  [](const std::shared_ptr<UpdateEntry>& e) { return e->removed; }),
                   _updates.end());
    _updatesAdded.erase(std::remove_if(_updatesAdded.begin(), _updatesAdded.end(),
                                       [](const std::shared_ptr<UpdateEntry>& e) { return e->removed; }),
                        _updatesAdded.end());
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(),
                                 [](const std::shared_ptr<Timer>& t) { return t->removed; }),
                  _timers.end());
    _needsCompaction = false;
}

}  // namespace engine

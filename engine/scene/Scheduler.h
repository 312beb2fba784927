// The scheduler: per-frame updates in priority order, keyed timers on any target pointer, per-target pause.
// Engine thread only (other threads post to the engine thread through EngineThread::post).
// Targets are not retained: a target unschedules itself before it dies (nodes do so in cleanup and ~Node).
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Scheduler : public Ref {
  public:
    using Callback = std::function<void(float)>;

    // A repeat count that never runs out.
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    // Two accumulated times closer than this count as equal, so 60 frames of 1/60 s reach 1.0 s.
    static constexpr double TIME_TOLERANCE = 1e-6;
    // The most times one timer fires in one frame when a long frame covers many intervals.
    static constexpr unsigned MAX_FIRES_PER_FRAME = 100;

    Scheduler();
    ~Scheduler() override;

    // --- per-frame updates ----------------------------------------------------------------------------
    // Calls target->update(dt) every frame. Lower priorities run first; equal priorities in the order they
    // were scheduled. Scheduling a target that already has an update changes nothing.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        scheduleUpdate([target](float dt) { target->update(dt); }, target, priority, paused);
    }
    void scheduleUpdate(const Callback& callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    // --- timers ---------------------------------------------------------------------------------------
    // Fires `callback(elapsed)` for `target` under `key`. The first fire comes when the accumulated time
    // reaches `delay` (when delay > 0) or else `interval`; then one fire per interval. Interval 0 fires
    // every frame. `repeat` counts the fires after the first (0 = fire once; REPEAT_FOREVER). Scheduling
    // an existing (target, key) keeps the one timer and changes its interval; a timer re-armed from inside
    // its own last fire starts afresh with the new settings. `paused` applies when the target has nothing
    // scheduled yet; otherwise the target keeps its paused state.
    void schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    // Drops every timer and the update of `target`.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    // --- pause ----------------------------------------------------------------------------------------
    // Pauses or resumes the timers and update of a target that has something scheduled.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Multiplies every dt handed to updates and timers (the director applies it to actions as well).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Runs the updates (priority order), then the timers, with dt scaled by the time scale. Something
    // scheduled during this call first runs in the next call; something removed does not run again.
    void update(float dt);

  private:
    struct Timer;
    struct UpdateEntry;
    struct TargetRecord {
        bool paused = false;
        std::vector<std::shared_ptr<Timer>> timers;
        std::shared_ptr<UpdateEntry> update;
    };

    TargetRecord& recordFor(void* target, bool paused);
    void dropRecordIfEmpty(void* target);
    void setTargetPaused(const void* target, bool paused);
    void removeTimer(const std::shared_ptr<Timer>& timer);
    void removeUpdate(const std::shared_ptr<UpdateEntry>& entry);
    void fireTimer(const std::shared_ptr<Timer>& timer, double dt);
    void compact();

    std::unordered_map<const void*, TargetRecord> _targets;
    // Updates sorted by priority then scheduling order; timers in scheduling order.
    std::vector<std::shared_ptr<UpdateEntry>> _updates;
    std::vector<std::shared_ptr<UpdateEntry>> _updatesAdded;  // scheduled during update(), merged after it
    std::vector<std::shared_ptr<Timer>> _timers;
    uint64_t _updateSerial = 0;
    bool _updating = false;
    bool _needsCompaction = false;
    float _timeScale = 1.0f;
};

}  // namespace engine

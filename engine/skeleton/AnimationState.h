// Named skeleton animations on numbered tracks. Each track shows one entry and holds a queue: setAnimation
// replaces the entry (and empties the queue), addAnimation queues one to start after a delay, clear empties
// the track (the pose stays as it is). A replaced entry cross-fades into the next over the mix time set for
// that pair. Listeners hear start, end (replaced, cleared or followed by the next) and complete (each time an
// entry reaches the end of its animation); they are called from update(), never from the calls that queue.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonBone;
class Slot;

class TrackEntry {
  public:
    int getTrackIndex() const { return _track; }
    const std::string& getAnimationName() const { return _animation->name; }
    const SkeletonAnimationData* getAnimation() const { return _animation; }
    bool getLoop() const { return _loop; }
    // Seconds since the entry started showing.
    float getTime() const { return _time; }
    float getMixDuration() const { return _mixDuration; }

  private:
    friend class AnimationState;
    int _track = 0;
    const SkeletonAnimationData* _animation = nullptr;
    bool _loop = false;
    float _time = 0;
    float _startAt = 0;  // queued: seconds into the previous entry (or of waiting) when it starts
    float _mixDuration = 0;
    float _mixTime = 0;
    std::shared_ptr<TrackEntry> _mixFrom;
};

class AnimationState {
  public:
    static constexpr int MAX_TRACKS = 64;
    using Listener = std::function<void(TrackEntry* entry)>;
    using CompleteListener = std::function<void(TrackEntry* entry, int loopCount)>;

    explicit AnimationState(const SkeletonData* data) : _data(data) {}

    // Null (logged) for an unknown animation or a track outside 0..MAX_TRACKS-1.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Starts `delay` seconds after the entry before it started (or from now on an empty track); a delay of 0
    // or less starts it when the entry before it reaches the end of its animation, plus the delay.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    // Null when the track shows nothing.
    TrackEntry* getCurrent(int track) const;

    // Cross-fade time from one animation to another (both names must exist; logged otherwise).
    void setMix(const std::string& from, const std::string& to, float duration);
    float getMix(const std::string& from, const std::string& to) const;

    void setStartListener(Listener listener) { _onStart = std::move(listener); }
    void setEndListener(Listener listener) { _onEnd = std::move(listener); }
    void setCompleteListener(CompleteListener listener) { _onComplete = std::move(listener); }

    // Advances the tracks by dt, poses the bones and slots, then sends the events of this step.
    void update(float dt, std::vector<SkeletonBone*>& bones, std::vector<Slot*>& slots,
                const std::function<Attachment*(int slot, const std::string& name)>& findAttachment);

  private:
    enum class EventType { START, END, COMPLETE };
    struct Event {
        EventType type;
        std::shared_ptr<TrackEntry> entry;
        int loopCount;
    };
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        float waited = 0;  // seconds waited on an empty track for the first queued entry
    };

    std::shared_ptr<TrackEntry> makeEntry(int track, const std::string& name, bool loop);
    void show(Track& track, std::shared_ptr<TrackEntry> entry, float time);
    void apply(const TrackEntry& entry, float alpha, std::vector<SkeletonBone*>& bones,
               std::vector<Slot*>& slots,
               const std::function<Attachment*(int, const std::string&)>& findAttachment) const;

    const SkeletonData* _data;
    std::vector<Track> _tracks;
    std::map<std::pair<std::string, std::string>, float> _mixes;
    std::vector<Event> _events;
    Listener _onStart;
    Listener _onEnd;
    CompleteListener _onComplete;
};

}  // namespace engine

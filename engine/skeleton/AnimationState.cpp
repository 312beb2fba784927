// Skeleton animation tracks (see AnimationState.h).
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Slot.h"

namespace engine {

namespace {

// Complete events sent for one entry in one step at most (a huge step must not spin).
constexpr int MAX_COMPLETES_PER_STEP = 100;

// Index of the last key at or before `time`, and the weight towards the key after it.
template <class Key>
bool locate(const std::vector<Key>& keys, float time, size_t& index, float& weight) {
    // With no keys the outputs are left unset, and the caller must leave the property as it is.
    if (keys.empty()) {
        return false;
    }
    // Needs keys sorted by time. Finding the first key later than `time` means that a key exactly
    // at `time` is already in force.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& key) { return t < key.time; });
    // Before the first key, its value is held.
    if (after == keys.begin()) {
        index = 0;
        weight = 0;
        return true;
    }
    // With keys at 0, 1 and 3 and a time of 1.5, the index is 1 and the weight (1.5 - 1) / (3 - 1)
    // = 0.25. Past the last key the weight stays 0, so its value is held.
    index = size_t(after - keys.begin()) - 1;
    weight = 0;
    if (after != keys.end() && after->time > keys[index].time) {
        weight = (time - keys[index].time) / (after->time - keys[index].time);
    }
    return true;
}

float lerp(float a, float b, float w) {
    return a + (b - a) * w;
}

}  // namespace

// Checks the request and builds an entry without starting it. On failure it returns null and
// leaves the tracks as they were.
std::shared_ptr<TrackEntry> AnimationState::makeEntry(int track, const std::string& name, bool loop) {
    if (track < 0 || track >= MAX_TRACKS) {
        log("Cannot play the skeleton animation %s on track %d: tracks run from 0 to %d.", name.c_str(),
            track, MAX_TRACKS - 1);
        return nullptr;
    }
    const SkeletonAnimationData* animation = _data->findAnimation(name);
    if (!animation) {
        log("Cannot play the skeleton animation %s: the skeleton has no such animation.", name.c_str());
        return nullptr;
    }
    if (_tracks.size() <= size_t(track)) {
        // Growing the vector can move the tracks, so callers take their Track reference only after
        // this call.
        _tracks.resize(size_t(track) + 1);
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->_track = track;
    // A bare pointer: the animation data must outlive the entry.
    entry->_animation = animation;
    entry->_loop = loop;
    return entry;
}

// Makes `entry` current, starting at `time`, and queues END for the old entry before START for the
// new one. Listeners hear of both only when update() sends the events.
void AnimationState::show(Track& track, std::shared_ptr<TrackEntry> entry, float time) {
    if (track.current) {
        _events.push_back({EventType::END, track.current, 0});
        const float mix = getMix(track.current->getAnimationName(), entry->getAnimationName());
        if (mix > 0) {
            // If B is still fading in from A when C arrives, A is dropped and C fades from B
            // alone.
            track.current->_mixFrom.reset();  // no chains of fades
            entry->_mixFrom = track.current;
            entry->_mixDuration = mix;
            entry->_mixTime = 0;
        }
    }
    entry->_time = time;
    track.current = entry;
    _events.push_back({EventType::START, entry, 0});
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    std::shared_ptr<TrackEntry> entry = makeEntry(track, name, loop);
    if (!entry) {
        return nullptr;
    }
    Track& t = _tracks[size_t(track)];
    // What was queued counted on the entry now being replaced, so it goes too.
    t.queue.clear();
    t.waited = 0;
    show(t, entry, 0);
    // The track keeps ownership; the pointer is good only while the track, a fade or a pending
    // event holds the entry.
    return entry.get();
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    std::shared_ptr<TrackEntry> entry = makeEntry(track, name, loop);
    if (!entry) {
        return nullptr;
    }
    Track& t = _tracks[size_t(track)];
    // The new entry follows the last one queued, or the current one when the queue is empty.
    const TrackEntry* last = t.queue.empty() ? t.current.get() : t.queue.back().get();
    if (!last) {
        entry->_startAt = std::max(0.0f, delay);
        t.waited = 0;
    } else {
        // Counted on the previous entry's clock. A positive delay is taken as it is; otherwise it
        // is added to that entry's duration, so with a duration of 2 a delay of 0 gives 2 and -0.5
        // gives 1.5. The result does not go below 0.
        entry->_startAt = delay > 0 ? delay : std::max(0.0f, last->_animation->duration + delay);
    }
    t.queue.push_back(entry);
    return entry.get();
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || size_t(track) >= _tracks.size()) {
        return;
    }
    Track& t = _tracks[size_t(track)];
    if (t.current) {
        // Sent by the next update(). Queued entries vanish without an event, as they never
        // started.
        _events.push_back({EventType::END, t.current, 0});
    }
    t.current.reset();
    t.queue.clear();
    t.waited = 0;
}

void AnimationState::clearTracks() {
    for (size_t i = 0; i < _tracks.size(); ++i) {
        clearTrack(int(i));
    }
}

TrackEntry* AnimationState::getCurrent(int track) const {
    return track >= 0 && size_t(track) < _tracks.size() ? _tracks[size_t(track)].current.get() : nullptr;
}

void AnimationState::setMix(const std::string& from, const std::string& to, float duration) {
    if (!_data->findAnimation(from) || !_data->findAnimation(to)) {
        log("Cannot set the mix from %s to %s: the skeleton lacks one of them.", from.c_str(), to.c_str());
        return;
    }
    // The pair is ordered: a mix from A to B says nothing about B to A. A duration of 0 means a
    // cut, as does a pair without an entry.
    _mixes[std::make_pair(from, to)] = std::max(0.0f, duration);
}

float AnimationState::getMix(const std::string& from, const std::string& to) const {
    auto it = _mixes.find(std::make_pair(from, to));
    return it == _mixes.end() ? 0.0f : it->second;
}

void AnimationState::update(float dt, std::vector<SkeletonBone*>& bones, std::vector<Slot*>& slots,
                            const std::function<Attachment*(int, const std::string&)>& findAttachment) {
    // Tracks are applied in rising order onto the same bones and slots, so a higher track blends
    // over what lower ones set.
    for (Track& track : _tracks) {
        if (!track.current) {
            if (!track.queue.empty()) {
                track.waited += dt;
                if (track.waited >= track.queue.front()->_startAt) {
                    std::shared_ptr<TrackEntry> next = track.queue.front();
                    track.queue.pop_front();
                    // The overshoot becomes the start time: after waiting 0.55 for a start at 0.5,
                    // the entry begins at 0.05.
                    show(track, next, track.waited - next->_startAt);
                    track.waited = 0;
                }
            }
        } else {
            // This copy keeps the entry alive when show() replaces it on the track further down.
            std::shared_ptr<TrackEntry> current = track.current;
            const float before = current->_time;
            current->_time += dt;
            const float duration = current->_animation->duration;
            // Kept apart because the looping branch divides by the duration.
            if (duration <= 0) {
                if (before <= 0) {
                    _events.push_back({EventType::COMPLETE, current, 1});
                }
            } else if (current->_loop) {
                // Counts the loop ends crossed in this step. With duration 0.5, going from 0.4 to
                // 1.1 moves the count from 0 to 2, which sends loops 1 and 2. Events beyond the
                // limit are lost, not postponed, as the clock has already moved on.
                const int from = int(std::floor(before / duration));
                const int to = int(std::floor(current->_time / duration));
                for (int i = from + 1; i <= to && i - from <= MAX_COMPLETES_PER_STEP; ++i) {
                    _events.push_back({EventType::COMPLETE, current, i});
                }
            } else if (before < duration && current->_time >= duration) {
                _events.push_back({EventType::COMPLETE, current, 1});
            }
            if (current->_mixFrom) {
                current->_mixTime += dt;
                // The fading entry keeps moving while it fades, but sends no COMPLETE events any
                // more.
                current->_mixFrom->_time += dt;
                if (current->_mixTime >= current->_mixDuration) {
                    current->_mixFrom.reset();
                }
            }
            // At most one switch per track and step; a further entry that is also due waits for
            // the next update().
            if (!track.queue.empty() && current->_time >= track.queue.front()->_startAt) {
                std::shared_ptr<TrackEntry> next = track.queue.front();
                track.queue.pop_front();
                show(track, next, current->_time - next->_startAt);
            }
        }
        if (const TrackEntry* shown = track.current.get()) {
            if (shown->_mixFrom) {
                // The old entry is posed in full and the new one blended over it: 0.1 s into a mix
                // of 0.4 s, its weight is 0.25. show() sets `_mixFrom` only with a mix above 0, so
                // the division is sound.
                apply(*shown->_mixFrom, 1.0f, bones, slots, findAttachment);
                apply(*shown, std::min(1.0f, shown->_mixTime / shown->_mixDuration), bones, slots,
                      findAttachment);
            } else {
                apply(*shown, 1.0f, bones, slots, findAttachment);
            }
        }
    }
    std::vector<Event> events;
    // Listeners may start or clear animations, which adds to `_events`. Swapping first keeps this
    // loop's vector stable and leaves the new events for the next update().
    events.swap(_events);
    for (const Event& event : events) {
        TrackEntry* entry = event.entry.get();
        if (event.type == EventType::START && _onStart) {
            // Called through a copy, so a listener that replaces itself does not destroy the
            // function being run.
            Listener listener = _onStart;
            listener(entry);
        } else if (event.type == EventType::END && _onEnd) {
            Listener listener = _onEnd;
            listener(entry);
        } else if (event.type == EventType::COMPLETE && _onComplete) {
            CompleteListener listener = _onComplete;
            listener(entry, event.loopCount);
        }
    }
}

void AnimationState::apply(const TrackEntry& entry, float alpha, std::vector<SkeletonBone*>& bones,
                           std::vector<Slot*>& slots,
                           const std::function<Attachment*(int, const std::string&)>& findAttachment) const {
    const SkeletonAnimationData& animation = *entry._animation;
    float time = entry._time;
    if (animation.duration > 0) {
        // A loop wraps, so 2.3 in an animation of length 1 reads at 0.3; otherwise the last pose
        // is held.
        time = entry._loop ? std::fmod(time, animation.duration) : std::min(time, animation.duration);
    }
    size_t k = 0;
    float w = 0;
    for (const BoneTimeline& timeline : animation.bones) {
        // Timelines address bones by index, so `bones` must be in the order the animation data
        // uses.
        SkeletonBone* bone = bones[size_t(timeline.bone)];
        const SkeletonBoneData& setup = bone->getData();
        if (locate(timeline.rotate, time, k, w)) {
            const float angle = k + 1 < timeline.rotate.size()
                                    ? lerp(timeline.rotate[k].angle, timeline.rotate[k + 1].angle, w)
                                    : timeline.rotate[k].angle;
            // Keys are offsets from the setup pose. With setup 10 and a key value of 30 the target
            // is 40; from a present rotation of 0, an alpha of 0.25 gives 10.
            bone->rotation = lerp(bone->rotation, setup.rotation + angle, alpha);
        }
        if (locate(timeline.translate, time, k, w)) {
            const VectorKey& a = timeline.translate[k];
            const VectorKey& b = k + 1 < timeline.translate.size() ? timeline.translate[k + 1] : a;
            bone->x = lerp(bone->x, setup.x + lerp(a.x, b.x, w), alpha);
            bone->y = lerp(bone->y, setup.y + lerp(a.y, b.y, w), alpha);
        }
        if (locate(timeline.scale, time, k, w)) {
            const VectorKey& a = timeline.scale[k];
            const VectorKey& b = k + 1 < timeline.scale.size() ? timeline.scale[k + 1] : a;
            // Scale keys multiply the setup scale, so a key of 1 leaves it unchanged and 1.5 on a
            // setup of 2 gives 3.
            bone->scaleX = lerp(bone->scaleX, setup.scaleX * lerp(a.x, b.x, w), alpha);
            bone->scaleY = lerp(bone->scaleY, setup.scaleY * lerp(a.y, b.y, w), alpha);
        }
    }
    for (const SlotTimeline& timeline : animation.slots) {
        Slot* slot = slots[size_t(timeline.slot)];
        // Unlike the other timelines, this one does nothing before its first key, where locate()
        // would already hold that key. Attachments cannot be blended, so alpha plays no part and
        // an incoming entry's attachment takes over as soon as its key applies.
        if (!timeline.attachment.empty() && time >= timeline.attachment.front().time &&
            locate(timeline.attachment, time, k, w)) {
            const std::string& name = timeline.attachment[k].name;
            slot->setAttachment(name.empty() ? nullptr : findAttachment(timeline.slot, name));
        }
        if (locate(timeline.color, time, k, w)) {
            const Color4F& a = timeline.color[k].color;
            const Color4F& b = k + 1 < timeline.color.size() ? timeline.color[k + 1].color : a;
            Color4F& c = slot->getColor();
            // Colour keys are absolute, not relative to a setup colour; alpha blends from the
            // slot's present colour.
            c = Color4F(lerp(c.r, lerp(a.r, b.r, w), alpha), lerp(c.g, lerp(a.g, b.g, w), alpha),
                        lerp(c.b, lerp(a.b, b.b, w), alpha), lerp(c.a, lerp(a.a, b.a, w), alpha));
        }
    }
}

}  // namespace engine

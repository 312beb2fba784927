// Movement playback (see ArmatureAnimation.h).
#include "engine/skeleton/ArmatureAnimation.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/skeleton/Armature.h"

namespace engine {

namespace {

// Frames closer than this to the end count as the end (the frame clock is a sum of float steps).
constexpr double END_TOLERANCE = 1e-4;
// Cycles of a looping movement handled in one update at most (a huge step must not spin).
constexpr int MAX_CYCLES_PER_UPDATE = 1000;

// Turns elapsed seconds into a frame position and writes the matching pose and display to the
// armature's bones. Starting a movement snapshots the current pose; updates first blend from that
// snapshot to frame 0, then advance through the keys, sending events on the way. A callback may
// start or stop playback in the middle of an update, so a generation counter, raised by both,
// tells the update to give up its remaining work.
Bone::Pose poseOf(const FrameData& key) {
    Bone::Pose pose;
    pose.x = key.x;
    pose.y = key.y;
    pose.scaleX = key.scaleX;
    pose.scaleY = key.scaleY;
    pose.rotation = key.rotation;
    pose.opacity = key.opacity;
    return pose;
}

// Weight 0 gives `from` and 1 gives `to`. Rotation is mixed as a plain number: halfway between 350
// and 10 is 180.
Bone::Pose mix(const Bone::Pose& from, const Bone::Pose& to, float w) {
    auto lerp = [w](float a, float b) { return a + (b - a) * w; };
    Bone::Pose pose;
    pose.x = lerp(from.x, to.x);
    pose.y = lerp(from.y, to.y);
    pose.scaleX = lerp(from.scaleX, to.scaleX);
    pose.scaleY = lerp(from.scaleY, to.scaleY);
    pose.rotation = lerp(from.rotation, to.rotation);
    pose.opacity = lerp(from.opacity, to.opacity);
    return pose;
}

}  // namespace

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    return _movementID;
}

int ArmatureAnimation::getMovementCount() const {
    const ArmatureData* data = _armature->getArmatureData();
    return data ? static_cast<int>(data->movements.size()) : 0;
}

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    const ArmatureData* data = _armature->getArmatureData();
    const MovementData* movement = data ? data->getMovement(name) : nullptr;
    if (!movement) {
        log("Cannot play the movement %s: armature %s has no such movement.", name.c_str(),
            data ? data->name.c_str() : "(none)");
        return;
    }
    start(movement, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const ArmatureData* data = _armature->getArmatureData();
    if (!data || index < 0 || index >= static_cast<int>(data->movements.size())) {
        log("Cannot play movement %d: the armature has %d movements.", index, getMovementCount());
        return;
    }
    // The pointer into the movement list stays usable because the armature shares ownership of its
    // data.
    start(&data->movements[size_t(index)], durationTo, loop);
}

void ArmatureAnimation::start(const MovementData* movement, int durationTo, int loop) {
    ++_generation;
    _movement = movement;
    _movementID = movement->name;
    _playing = true;
    _paused = false;
    _complete = false;
    // A movement of zero length is never looped, since subtracting its duration would not bring
    // the frame below the end.
    _loop = (loop < 0 ? movement->loop : loop > 0) && movement->duration > 0;
    _startPending = true;
    _frame = 0.0;
    _blendFrames = durationTo < 0 ? movement->blendFrames : durationTo;
    _blendElapsed = 0.0;
    const std::vector<Bone*>& bones = _armature->getBones();
    _blendFrom.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        // The snapshot must be taken before applyPose below overwrites the poses.
        _blendFrom[i] = bones[i]->getPose();
    }
    // No key has index -1, so the first key found for a bone counts as new and its display is
    // applied.
    _lastKey.assign(bones.size(), -1);
    // With a blend, weight 0 leaves the bones where they are but already applies the first keys'
    // displays; without one, the first frame shows at once.
    applyPose(0.0, _blendFrames > 0 ? 0.0f : 1.0f);
}

// Raising the generation makes an update that is waiting in a callback return; clearing the
// pending start keeps START from being sent later.
void ArmatureAnimation::stop() {
    ++_generation;
    _playing = false;
    _paused = false;
    _startPending = false;
}

void ArmatureAnimation::pause() {
    _paused = true;
}

void ArmatureAnimation::resume() {
    _paused = false;
}

bool ArmatureAnimation::send(MovementEventType type) {
    if (!_callback) {
        return true;
    }
    const unsigned generation = _generation;
    MovementEventCallback callback = _callback;  // the callback may replace itself
    // Copied because a callback that plays another movement overwrites the member while the name
    // is still in use.
    const std::string movementID = _movementID;
    callback(_armature, type, movementID);
    return generation == _generation && !_paused;
}

void ArmatureAnimation::update(float dt) {
    if (!_playing || _paused || !_movement) {
        return;
    }
    if (_startPending) {
        // Cleared before sending, so a play() inside the callback can raise it again for its own
        // START at the next update.
        _startPending = false;
        if (!send(MovementEventType::START)) {
            return;
        }
    }
    double frames = double(dt) * double(_armature->getArmatureData()->frameRate);
    if (_blendElapsed < _blendFrames) {
        _blendElapsed += frames;
        if (_blendElapsed + END_TOLERANCE < _blendFrames) {
            applyPose(0.0, static_cast<float>(_blendElapsed / _blendFrames));
            return;
        }
        // Frames beyond the blend go into the movement: with 10 blend frames, 8 elapsed and a step
        // of 5, the movement advances by 3. The lower bound of 0 covers a blend that ended within
        // the tolerance, slightly short.
        frames = std::max(0.0, _blendElapsed - _blendFrames);
        _blendElapsed = _blendFrames;
    }
    _frame += frames;
    const double duration = _movement->duration;
    if (!_loop) {
        if (_frame + END_TOLERANCE >= duration) {
            _frame = duration;
            // The final pose and flags are set before COMPLETE is sent, so the callback sees the
            // finished state and a play() inside it is not undone afterwards.
            applyPose(_frame, 1.0f);
            _playing = false;
            _complete = true;
            send(MovementEventType::COMPLETE);
            return;
        }
    } else {
        for (int cycles = 0; _frame + END_TOLERANCE >= duration && cycles < MAX_CYCLES_PER_UPDATE; ++cycles) {
            // With a duration of 30, frame 65 becomes 35, then 5, and sends two events. The bound
            // of 0 covers a frame just short of the end.
            _frame = std::max(0.0, _frame - duration);
            if (!send(MovementEventType::LOOP_COMPLETE)) {
                return;
            }
        }
        // Reached when the cycle limit ran out; the remaining time is dropped and the movement
        // restarts at frame 0.
        if (_frame + END_TOLERANCE >= duration) {
            _frame = 0.0;
        }
    }
    applyPose(_frame, 1.0f);
}

// Poses each bone for the given frame. A bone the movement has no keys for goes to the default
// pose. Below weight 1 the result is mixed with the snapshot taken at the start.
void ArmatureAnimation::applyPose(double frame, float blendWeight) {
    const std::vector<Bone*>& bones = _armature->getBones();
    for (size_t i = 0; i < bones.size() && i < _lastKey.size(); ++i) {
        Bone* bone = bones[i];
        Bone::Pose target;
        auto found = _movement->boneFrames.find(bone->getName());
        if (found != _movement->boneFrames.end() && !found->second.empty()) {
            const std::vector<FrameData>& keys = found->second;
            // Finds the first key later than the frame; the one before it is in force. With keys
            // at 0, 10 and 20, frame 12 gives k = 1 and w = 0.2. Before the first key or after the
            // last, that key is held. The divisor cannot be 0, as a.frame <= frame < b.frame, even
            // when keys share a frame.
            auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                          [](double f, const FrameData& key) { return f < key.frame; });
            const size_t k = after == keys.begin() ? 0 : size_t(after - keys.begin()) - 1;
            if (after == keys.begin() || after == keys.end()) {
                target = poseOf(keys[k]);
            } else {
                const FrameData& a = keys[k];
                const FrameData& b = keys[k + 1];
                const float w = static_cast<float>((frame - a.frame) / double(b.frame - a.frame));
                target = mix(poseOf(a), poseOf(b), w);
            }
            // A display is switched when the key in force changes, not on every update, so one set
            // by other code stays until another key takes over.
            if (int(k) != _lastKey[i]) {
                _lastKey[i] = int(k);
                if (keys[k].display != FrameData::NO_DISPLAY_CHANGE) {
                    bone->changeDisplayWithIndex(keys[k].display, false);
                }
            }
        }
        bone->setPose(blendWeight < 1.0f ? mix(_blendFrom[i], target, blendWeight) : target);
    }
}

}  // namespace engine

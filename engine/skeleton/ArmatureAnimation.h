// Plays an armature's movements: key frames per bone for position, scale, rotation, opacity (linear between
// keys) and the shown display (from each key on). Time advances with the armature's per-frame update, at the
// file's frame rate. Movement events are sent from that update, never from inside play(): START at the first
// update after play, COMPLETE once when a non-looping movement reaches its end, LOOP_COMPLETE at the end of
// every cycle of a looping one. A callback may play another movement or change the callback.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/ArmatureData.h"
#include "engine/skeleton/Bone.h"

namespace engine {

class Armature;

enum class MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

using MovementEventCallback =
    std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

class ArmatureAnimation {
  public:
    explicit ArmatureAnimation(Armature* armature) : _armature(armature) {}

    // Plays the named movement from its first frame. `durationTo`: frames over which the current pose
    // blends into the movement's first frame (-1: the movement's own blend frames). `loop`: -1 the
    // movement's own setting, 0 once, above 0 looping. An unknown name is logged and changes nothing.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    // The movement at `index` in file order; an index out of range is logged and changes nothing.
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Stops where it is (the pose stays); no event is sent.
    void stop();
    void pause();
    void resume();
    // True from play until the movement completes or is stopped (also while paused).
    bool isPlaying() const { return _playing; }
    bool isPaused() const { return _paused; }
    bool isComplete() const { return _complete; }
    // The movement played last, or empty.
    const std::string& getCurrentMovementID() const;
    // The frame reached in the current movement (0 while blending in).
    float getCurrentFrame() const { return static_cast<float>(_frame); }
    int getMovementCount() const;

    void setMovementEventCallFunc(MovementEventCallback callback) { _callback = std::move(callback); }

    // Advances by `dt` seconds (the armature's update calls it).
    void update(float dt);

  private:
    void start(const MovementData* movement, int durationTo, int loop);
    void applyPose(double frame, float blendWeight);
    // Sends the event; false when the callback started something else, so the caller must stop.
    bool send(MovementEventType type);

    Armature* _armature;
    const MovementData* _movement = nullptr;
    std::string _movementID;
    bool _playing = false;
    bool _paused = false;
    bool _complete = false;
    bool _loop = false;
    bool _startPending = false;
    double _frame = 0.0;
    int _blendFrames = 0;
    double _blendElapsed = 0.0;
    std::vector<Bone::Pose> _blendFrom;  // per bone, in armature bone order
    std::vector<int> _lastKey;           // per bone: key whose display was applied last
    unsigned _generation = 0;
    MovementEventCallback _callback;
};

}  // namespace engine

// A layout's timeline: named animations as frame ranges over per-node key frames, run as an action on the
// layout's root (runAction(timeline); it never finishes by itself and stands still until played).
// Frame time comes from the frame rate: at 60 fps one frame passes per 1/60 s. Node names are looked up
// depth first under the root when the timeline starts; a node that is gone later is skipped.
// Playing: play(name, loop) jumps at once to the range's first frame and applies it; each step advances
// whole frames; reaching the range's last frame applies it and calls the last-frame callback (once for a
// single play, once per cycle while looping; the next cycle starts one frame after the start, so a cycle
// lasts exactly end - start frames). Playing another name replaces the current play at once; the callback
// stays as set. The callback may clear or replace itself, play, stop or remove the root from inside.
// Position, scale, rotation, opacity and colour interpolate linearly between key frames; visibility and
// picture keys step (a key holds until the next one).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {
namespace ui {

class Timeline : public Action {
  public:
    enum class Property { POSITION, SCALE, ROTATION, OPACITY, VISIBLE, COLOR, PICTURE };
    struct KeyFrame {
        int frame = 0;
        float values[3] = {0, 0, 0};  // x/y, sx/sy, degrees, opacity, visible (0/1), r/g/b
        std::string picture;
    };
    struct Track {
        std::string node;
        Property property = Property::POSITION;
        std::vector<KeyFrame> frames;  // sorted by frame
    };
    struct AnimationInfo {
        std::string name;
        int start = 0;
        int end = 0;
    };

    static Timeline* create();

    // Frames per second, > 0 (60 unless set).
    void setFrameRate(float fps);
    float getFrameRate() const { return _frameRate; }
    // The whole timeline's length in frames.
    void setDuration(int frames) { _duration = frames; }
    int getDuration() const { return _duration; }
    void addAnimationInfo(const AnimationInfo& info);
    bool hasAnimation(const std::string& name) const;
    const std::vector<AnimationInfo>& getAnimationInfos() const { return _animations; }
    // Keys are sorted by frame; a later key at the same frame replaces the earlier one.
    void addTrack(Track track);
    const std::vector<Track>& getTracks() const { return _tracks; }

    // An unknown name is logged and changes nothing.
    void play(const std::string& name, bool loop);
    // Plays frames start..end (clamped to 0..duration).
    void gotoFrameAndPlay(int start, int end, bool loop);
    // Shows `frame` and stands still there.
    void gotoFrameAndPause(int frame);
    void pause() { _playing = false; }
    void resume() { _playing = _hasRange; }
    // Stands still at the current frame; play() starts again.
    void stop() override { _playing = false; }
    bool isPlaying() const { return _playing; }
    bool isLooping() const { return _loop; }
    int getCurrentFrame() const { return _current; }
    int getStartFrame() const { return _start; }
    int getEndFrame() const { return _end; }
    const std::string& getCurrentAnimationName() const { return _currentName; }

    void setLastFrameCallFunc(std::function<void()> callback) { _lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }

    Timeline* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

  protected:
    Timeline() = default;
    // A track's node, found under the root at start, and the picture key last shown on it (-1: none yet),
    // so that a picture key is applied once when it is reached, not at every frame it holds.
    struct Binding {
        WeakPtr<Node> node;
        int shownPictureKey = -1;
    };
    void apply(int frame);
    void applyTrack(const Track& track, Binding& binding, int frame);
    void resolveNodes();
    void forgetShownPictures();
    void reachEnd();

    float _frameRate = 60.0f;
    int _duration = 0;
    std::vector<AnimationInfo> _animations;
    std::vector<Track> _tracks;
    std::vector<Binding> _bindings;  // parallel to _tracks, resolved at start
    WeakPtr<Node> _root;

    bool _playing = false;
    bool _hasRange = false;
    bool _loop = false;
    int _start = 0;
    int _end = 0;
    int _current = 0;
    double _elapsed = 0.0;     // seconds since the current cycle began
    unsigned _generation = 0;  // changes with every play, so a callback's play is noticed
    std::string _currentName;
    std::function<void()> _lastFrameCallback;
};

}  // namespace ui
}  // namespace engine

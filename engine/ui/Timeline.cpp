// Timeline playback: frame stepping, the last-frame callback and key-frame interpolation.
#include "engine/ui/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace engine {
namespace ui {

// Turns step time into whole frames and writes the tracks' key values onto their nodes.
// startWithTarget stores the root and binds each track to a node by name. play looks up a range
// and hands it to gotoFrameAndPlay; step then moves _current through it, calling apply on the way
// and reachEnd at the range's end. _bindings is matched to _tracks by index. A play begun before
// there is a root keeps its range but shows nothing until a step after the start.
Timeline* Timeline::create() {
    auto* timeline = new Timeline();
    timeline->autorelease();
    return timeline;
}

void Timeline::setFrameRate(float fps) {
    // The negated test also catches NaN, which fps <= 0 would let through; infinity needs its own
    // check.
    if (!(fps > 0.0f) || !std::isfinite(fps)) {
        log("A timeline frame rate must be above 0; %f is ignored.", double(fps));
        return;
    }
    _frameRate = fps;
}

void Timeline::addAnimationInfo(const AnimationInfo& info) {
    for (AnimationInfo& existing : _animations) {
        if (existing.name == info.name) {
            existing = info;
            return;
        }
    }
    _animations.push_back(info);
}

bool Timeline::hasAnimation(const std::string& name) const {
    return std::any_of(_animations.begin(), _animations.end(),
                       [&name](const AnimationInfo& info) { return info.name == name; });
}

void Timeline::addTrack(Track track) {
    // Stability matters: keys at the same frame stay in the order given, so the loop below lets
    // the later one win. Frames 10, 0, 10 become 0, 10, with the third key's values at 10.
    std::stable_sort(track.frames.begin(), track.frames.end(),
                     [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
    std::vector<KeyFrame> unique;
    for (KeyFrame& key : track.frames) {
        if (!unique.empty() && unique.back().frame == key.frame) {
            unique.back() = std::move(key);
        } else {
            unique.push_back(std::move(key));
        }
    }
    track.frames = std::move(unique);
    _tracks.push_back(std::move(track));
    // With a live root the new track is bound at once, so that apply reaches it; without one,
    // resolveNodes binds it at the start.
    if (Node* root = _root.get()) {
        _bindings.push_back(Binding{WeakPtr<Node>(root->findByName(_tracks.back().node))});
    }
}

// Leaves out the play state, the bindings and the last-frame callback, so a copy stands still
// until it is started and played itself.
Timeline* Timeline::clone() const {
    Timeline* copy = create();
    copy->_frameRate = _frameRate;
    copy->_duration = _duration;
    copy->_animations = _animations;
    copy->_tracks = _tracks;
    return copy;
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _root = target;
    resolveNodes();
}

void Timeline::resolveNodes() {
    _bindings.clear();
    Node* root = _root.get();
    for (const Track& track : _tracks) {
        // A track whose node is not found still gets an entry, an empty one that applyTrack skips;
        // leaving it out would shift later tracks onto the wrong nodes.
        _bindings.push_back(Binding{WeakPtr<Node>(root ? root->findByName(track.node) : nullptr)});
    }
}

void Timeline::forgetShownPictures() {
    for (Binding& binding : _bindings) {
        // -1 equals no key index, so the next apply sets the picture anew even if the same key
        // still holds.
        binding.shownPictureKey = -1;
    }
}

// --- playback ------------------------------------------------------------------------------------------

void Timeline::play(const std::string& name, bool loop) {
    for (const AnimationInfo& info : _animations) {
        if (info.name == name) {
            gotoFrameAndPlay(info.start, info.end, loop);
            // Set after the call, because gotoFrameAndPlay clears the name.
            _currentName = name;
            return;
        }
    }
    log("The timeline has no animation named '%s'.", name.c_str());
}

void Timeline::gotoFrameAndPlay(int start, int end, bool loop) {
    int last = std::max(_duration, 0);
    _start = std::clamp(start, 0, last);
    // Clamped from _start upwards, so the length is not negative: with a duration of 100, 80..150
    // becomes 80..100, and 80..20 becomes 80..80, a range of length 0.
    _end = std::clamp(end, _start, last);
    _loop = loop;
    _current = _start;
    _elapsed = 0.0;
    _playing = true;
    _hasRange = true;
    _currentName.clear();
    ++_generation;
    forgetShownPictures();
    apply(_current);
}

void Timeline::gotoFrameAndPause(int frame) {
    _playing = false;
    _current = std::clamp(frame, 0, std::max(_duration, 0));
    ++_generation;
    forgetShownPictures();
    apply(_current);
}

// A single play is marked as over before the callback runs. A play begun inside the callback
// therefore keeps its _playing flag instead of having it cleared afterwards.
void Timeline::reachEnd() {
    _current = _end;
    apply(_end);
    if (!_loop) {
        _playing = false;
    }
    if (_lastFrameCallback) {
        std::function<void()> callback = _lastFrameCallback;  // it may clear or replace itself
        callback();
    }
}

void Timeline::step(float dt) {
    if (!_playing || !_root.get()) {
        return;
    }
    RetainGuard hold(this);  // the callback may stop the timeline or remove the root
    _elapsed += double(dt);
    double fps = double(_frameRate);
    int length = _end - _start;
    // A few cycles at most per step: a huge dt must not spin here.
    for (int guard = 0; guard < 1000 && _playing; ++guard) {
        // The small addend makes up for rounding in the summed time: 2.9999999 frames count as 3,
        // not 2.
        double frames = std::floor(_elapsed * fps + 1e-6);
        if (frames < double(length)) {
            _current = _start + int(frames);
            apply(_current);
            break;
        }
        unsigned generation = _generation;
        // The surplus carries into the next cycle. At 60 fps with a range of 10 frames, 0.2 s is
        // 12 frames: 10 are taken off and the next turn shows _start + 2.
        _elapsed = length > 0 ? std::max(0.0, _elapsed - double(length) / fps) : 0.0;
        reachEnd();
        if (generation != _generation || !_loop || length == 0 || !_root.get()) {
            break;  // a new play began inside the callback, or the play is over
        }
        // Going round again with less than a whole frame left would apply the start frame over the
        // last frame just shown.
        if (_elapsed * fps + 1e-6 < 1.0) {
            break;  // the next cycle's first frame comes with the next step
        }
    }
}

// --- applying key frames -------------------------------------------------------------------------------

void Timeline::apply(int frame) {
    if (!_root.get()) {
        return;
    }
    for (size_t i = 0; i < _tracks.size() && i < _bindings.size(); ++i) {
        applyTrack(_tracks[i], _bindings[i], frame);
    }
}

void Timeline::applyTrack(const Track& track, Binding& binding, int frame) {
    const std::vector<KeyFrame>& keys = track.frames;
    Node* node = binding.node.get();
    if (keys.empty() || !node) {
        return;
    }
    // The last key at or before `frame` (or the first key), and the next one.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame) {
        ++i;
    }
    const KeyFrame& a = keys[i];
    // Without b, the values of a hold as they are: at or before the first key, exactly on a key,
    // and after the last one. Between keys at 0 and 10 with values 0 and 50, frame 4 gives t = 0.4
    // and a value of 20.
    const KeyFrame* b = (i + 1 < keys.size() && frame > a.frame) ? &keys[i + 1] : nullptr;
    float t = 0.0f;
    if (b && b->frame > a.frame) {
        t = float(frame - a.frame) / float(b->frame - a.frame);
    }
    auto value = [&](int k) { return b ? a.values[k] + (b->values[k] - a.values[k]) * t : a.values[k]; };
    switch (track.property) {
        case Property::POSITION:
            node->setPosition(Vec2(value(0), value(1)));
            break;
        case Property::SCALE:
            node->setScale(value(0), value(1));
            break;
        case Property::ROTATION:
            node->setRotation(value(0));
            break;
        case Property::OPACITY:
            // Clamped before the narrowing cast, which would wrap 256 round to 0.
            node->setOpacity(uint8_t(std::clamp(std::lround(value(0)), 0L, 255L)));
            break;
        case Property::COLOR:
            node->setColor(Color3B(uint8_t(std::clamp(std::lround(value(0)), 0L, 255L)),
                                   uint8_t(std::clamp(std::lround(value(1)), 0L, 255L)),
                                   uint8_t(std::clamp(std::lround(value(2)), 0L, 255L))));
            break;
        case Property::VISIBLE:
            node->setVisible(a.values[0] != 0.0f);
            break;
        case Property::PICTURE:
            // The check is on the key's index, not on the picture shown, so a picture set from
            // elsewhere stays until another key is reached or a new play or goto forgets the
            // index.
            if (binding.shownPictureKey == int(i)) {
                break;  // shown when its key was reached
            }
            binding.shownPictureKey = int(i);
            if (auto* image = dynamic_cast<ImageView*>(node)) {
                if (image->getFile() != a.picture) {
                    image->loadTexture(a.picture);
                }
            } else if (auto* button = dynamic_cast<Button*>(node)) {
                if (button->getNormalFile() != a.picture) {
                    button->loadTextureNormal(a.picture);
                }
            } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
                sprite->setTexture(a.picture);
            }
            break;
    }
}

}  // namespace ui
}  // namespace engine

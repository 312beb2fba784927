// Frame animation playback: the frame shown is found from the time into the current loop.
#include "engine/nodes/Animate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Turns elapsed time into a frame of the sprite. Initialisation works out the start time of each
// frame within a loop, each update looks up the current one, and showFrame() touches the sprite
// only when the index changes. The animation is retained, not copied: its loop count and restore
// flag are read live, but later changes to its frames or delay do not reach the stored times.
// Starting must come before updating, since it finds the sprite and forgets the frame shown last.
Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Cannot make a frame animation action without an animation.");
        return nullptr;
    }
    auto* action = new Animate();
    return finishCreate(action, action->initWithAnimation(animation));
}

bool Animate::initWithAnimation(Animation* animation) {
    const double loop = static_cast<double>(animation->getDelayPerUnit()) *
                        static_cast<double>(animation->getTotalDelayUnits());
    // LOOPS_FOREVER is a huge but finite factor here, which is why isDone() and update() test for
    // it separately.
    const double total = loop * animation->getLoops();
    if (!ActionInterval::initWithDuration(static_cast<float>(total))) {
        return false;
    }
    setRetained(_animation, animation);
    _loopDuration = loop;
    double start = 0.0;
    _frameStarts.clear();
    for (AnimationFrame* frame : animation->getFrames()) {
        // Frames of 1, 2 and 1 units at 0.1 seconds start at 0, 0.1 and 0.3.
        _frameStarts.push_back(start);
        start +=
            static_cast<double>(frame->getDelayUnits()) * static_cast<double>(animation->getDelayPerUnit());
    }
    return true;
}

Animate::~Animate() {
    clearRetained(_originalFrame);
    clearRetained(_animation);
}

Animate* Animate::clone() const {
    return create(_animation->clone());
}

Animate* Animate::reverse() const {
    Vector<AnimationFrame*> frames;
    const Vector<AnimationFrame*>& forward = _animation->getFrames();
    // Counts from the size down to 1 and reads one below, as an unsigned index cannot pass below
    // 0.
    for (size_t i = forward.size(); i > 0; --i) {
        frames.pushBack(forward.at(i - 1));
    }
    Animation* reversed = Animation::create(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    // Matches no index, so the first update after a restart sets the frame.
    _shownFrame = -1;
    clearRetained(_originalFrame);
    if (!_sprite) {
        log("A frame animation was started on a node that is not a sprite; the node is left as it is.");
        return;
    }
    if (_animation->getRestoreOriginalFrame()) {
        setRetained(_originalFrame, _sprite->getSpriteFrame());
    }
}

void Animate::stop() {
    // The frame was saved only if the flag was set at the start; clearing the flag since then also
    // prevents the restore.
    if (_sprite && _originalFrame && _animation->getRestoreOriginalFrame()) {
        _sprite->setSpriteFrame(_originalFrame);
    }
    clearRetained(_originalFrame);
    _sprite = nullptr;
    ActionInterval::stop();
}

bool Animate::isDone() const {
    if (_animation->getLoops() == Animation::LOOPS_FOREVER) {
        return false;
    }
    return ActionInterval::isDone();
}

void Animate::step(float dt) {
    _stepping = true;
    ActionInterval::step(dt);
    _stepping = false;
}

void Animate::update(float t) {
    if (!_sprite || _frameStarts.empty()) {
        return;
    }
    const int last = static_cast<int>(_frameStarts.size()) - 1;
    const bool forever = _animation->getLoops() == Animation::LOOPS_FOREVER;
    // At the exact end the remainder below would wrap to 0 and show the first frame again. A loop
    // without length would make it divide by zero.
    if ((t >= 1.0f && !forever) || _loopDuration <= 0.0) {
        showFrame(last);
        return;
    }
    // Seconds since the start: exact when we step ourselves, else from the composite's normalised time.
    const double elapsed = _stepping ? _elapsed : static_cast<double>(t) * static_cast<double>(_duration);
    // The small addition lets a time that rounding left just short of a frame's start count as
    // having reached it.
    double intoLoop = std::fmod(elapsed + TIME_EPSILON, _loopDuration);
    int index = 0;
    // Finds the last frame already started: with starts 0, 0.1 and 0.3, a time of 0.15 gives index
    // 1. A frame of zero length is passed over, as its successor starts at the same moment.
    while (index < last && _frameStarts[static_cast<size_t>(index) + 1] <= intoLoop) {
        ++index;
    }
    showFrame(index);
}

void Animate::showFrame(int index) {
    if (index == _shownFrame) {
        return;
    }
    _shownFrame = index;
    AnimationFrame* frame = _animation->getFrames().at(static_cast<size_t>(index));
    _sprite->setSpriteFrame(frame->getSpriteFrame());
}

}  // namespace engine

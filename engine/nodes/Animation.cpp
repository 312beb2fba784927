// Frame animations.
#include "engine/nodes/Animation.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Builds autoreleased animations whose frames all enter through addFrame(), which retains them and
// keeps the running total of delay units, so the loop length is known without a scan. The sprite
// frame, texture and file variants each wrap their input and hand it on until it arrives there.
// Frame objects may be shared between animations.
Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) {
        // A null sprite frame yields no animation frame and is skipped, so the result can hold
        // fewer frames than the list.
        animation->addSpriteFrame(frame);
    }
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

Animation* Animation::create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    for (AnimationFrame* frame : frames) {
        animation->addFrame(frame);
    }
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

void Animation::addFrame(AnimationFrame* frame) {
    if (!frame) {
        log("Cannot add a null frame to an animation; it is skipped.");
        return;
    }
    _frames.pushBack(frame);
    // The total stays right because a frame's units have no setter: frames of 1, 2 and 1 units
    // make 4, or 0.4 seconds at 0.1 per unit.
    _totalDelayUnits += frame->getDelayUnits();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    addFrame(AnimationFrame::create(frame, 1.0f));
}

bool Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("Cannot add the animation frame %s: the picture cannot be loaded; the frame is skipped.",
            filename.c_str());
        return false;
    }
    addSpriteFrameWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    return true;
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

Animation* Animation::clone() const {
    Animation* copy = create(_frames, _delayPerUnit, _loops);
    // create() takes no restore flag, so it is carried over here; the unit total was rebuilt as
    // the frames were added.
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

}  // namespace engine

// Animation frames.
#include "engine/nodes/AnimationFrame.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Pairs a retained sprite frame with its length in an autoreleased object; the destructor gives
// the sprite frame back.
AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    // Written as a negated comparison so that a not-a-number length is refused too; zero is
    // accepted.
    if (!frame || !(delayUnits >= 0.0f)) {
        log("Cannot make an animation frame without a sprite frame or with a negative length.");
        return nullptr;
    }
    auto* animationFrame = new AnimationFrame();
    setRetained(animationFrame->_frame, frame);
    animationFrame->_delayUnits = delayUnits;
    animationFrame->autorelease();
    return animationFrame;
}

AnimationFrame::~AnimationFrame() {
    clearRetained(_frame);
}

}  // namespace engine

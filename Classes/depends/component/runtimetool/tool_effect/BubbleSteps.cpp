// What the bubble logics share: pixels read back, hit rectangles, popping and fading bubbles.
#include "depends/component/runtimetool/tool_effect/BubbleSteps.h"

#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/scene/Actions.h"

namespace bubble_steps {

engine::Image* readPixels(engine::Sprite* picture, int width, int height) {
    // A missing picture or an empty size gives null before any texture is made, so callers have to
    // test the result.
    if (!picture || width <= 0 || height <= 0) {
        return nullptr;
    }
    engine::RenderTexture* canvas = engine::RenderTexture::create(width, height);
    if (!canvas) {
        return nullptr;
    }
    // The anchor and position are changed on the picture itself and not put back, so a caller that
    // goes on showing it must place it again.
    picture->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    picture->setPosition(engine::Vec2());
    canvas->begin();
    canvas->visitAsRoot(picture);
    canvas->end();  // renders at once
    return canvas->newImage();
}

engine::Rect hitRect(const engine::Node* bubble) {
    const engine::Size& size = bubble->getContentSize();
    // The anchor is taken in the bubble's own space, in points. A 100 x 60 bubble with its anchor
    // at world (300, 200) gives the rectangle from (300, 200) to (400, 260), even if that anchor
    // is the bubble's middle.
    const engine::Vec2 anchor(size.width * bubble->getAnchorPoint().x,
                              size.height * bubble->getAnchorPoint().y);
    return engine::Rect(bubble->convertToWorldSpace(anchor), size);
}

bool crossesDiagonal(const engine::Rect& rect, const engine::Vec2& check, int points) {
    for (int k = 1; k <= points; ++k) {
        // With check (200, 500) and 4 points, x is 50, 100, 150, 200 and y is 350, 400, 450, 500.
        // The casts keep k / points from being cut to 0 by integer division. With `points` at 0 or
        // below, the loop does not run and the answer is false.
        const float x = float(k) / float(points) * check.x;
        if (rect.containsPoint(engine::Vec2(x, x + check.y - check.x))) {
            return true;
        }
    }
    return false;
}

int pop(engine::Vector<engine::Node*>& bubbles, const std::function<bool(engine::Node*)>& isHit,
        float shrinkSeconds) {
    int popped = 0;
    // With A, B, C, D all hit, A goes at index 0, C has moved to index 1 and goes next, and B and
    // D are left for a later check.
    for (size_t i = 0; i < bubbles.size() && popped < MAX_POPS_PER_CHECK; ++i) {
        engine::Node* bubble = bubbles.at(i);
        if (!isHit(bubble)) {
            continue;
        }
        // The action is started before the list lets go of the bubble; it then plays out under the
        // bubble's parent until RemoveSelf.
        bubble->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(shrinkSeconds, POPPED_SCALE), engine::RemoveSelf::create(true)}));
        // Once off the list, a bubble that is still shrinking cannot be hit or counted a second
        // time.
        bubbles.erase(i);
        ++popped;
    }
    return popped;
}

void fadeAway(engine::Vector<engine::Node*>& bubbles, float seconds) {
    for (engine::Node* bubble : bubbles) {
        bubble->runAction(
            engine::Sequence::create({engine::FadeOut::create(seconds), engine::RemoveSelf::create(true)}));
    }
    // Clearing the list does not cut the fades short; they belong to the nodes, and later checks
    // no longer see these bubbles.
    bubbles.clear();
}

void addNodes(engine::Vector<engine::Node*>& bubbles, const engine::Vector<engine::Node*>& nodes) {
    for (engine::Node* node : nodes) {
        // The list is searched again for each node, so a node that appears twice in `nodes` is
        // also added just once.
        if (node && !bubbles.contains(node)) {
            bubbles.pushBack(node);
        }
    }
}

}  // namespace bubble_steps

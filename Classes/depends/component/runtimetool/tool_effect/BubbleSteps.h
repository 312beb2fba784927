// What the bubble logics share: reading a picture's pixels back from a render texture, a bubble's hit
// rectangle, popping the bubbles a check hits, and fading bubbles away. Bubbles are nodes of the logic's
// host (the activity's content layer, which covers the screen from the world origin without scale), held by
// the logic's results. Engine thread only.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace bubble_steps {

// Bubbles one check may pop.
inline constexpr int MAX_POPS_PER_CHECK = 10;
// A popped bubble shrinks to this scale before it goes.
inline constexpr float POPPED_SCALE = 0.1f;

// `picture` drawn with its lower-left corner at the origin of a fresh transparent render texture of
// `width` x `height` pixels, read back with the top row first (the caller owns the image); null when the
// texture cannot be made.
engine::Image* readPixels(engine::Sprite* picture, int width, int height);

// A bubble's hit rectangle: from the world position of its anchor point, up and to the right by its content
// size (its scale does not count).
engine::Rect hitRect(const engine::Node* bubble);
// Whether one of `points` points on the 45-degree line through `check` lies in `rect` (edges included): the
// points (k / points * check.x, k / points * check.x + check.y - check.x) for k = 1 to `points`, that is the
// stretch of the diagonal from x = check.x / points up to the check point itself.
bool crossesDiagonal(const engine::Rect& rect, const engine::Vec2& check, int points);

// One check of a popper: the bubbles are walked by index from the first; each that `isHit` shrinks to 0.1
// over `shrinkSeconds`, removes itself from its parent and leaves the list at once, until
// MAX_POPS_PER_CHECK have gone. The index advances past every removal, so the bubble that moved into the
// freed place waits for the next check. Answers the number popped.
int pop(engine::Vector<engine::Node*>& bubbles, const std::function<bool(engine::Node*)>& isHit,
        float shrinkSeconds);
// Every bubble fades out over `seconds` and then removes itself; the list is emptied.
void fadeAway(engine::Vector<engine::Node*>& bubbles, float seconds);
// Appends each node not held yet.
void addNodes(engine::Vector<engine::Node*>& bubbles, const engine::Vector<engine::Node*>& nodes);

}  // namespace bubble_steps

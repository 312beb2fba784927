// Constants and the non-trivial operations of the geometry types.
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Supplies the geometry constants and the operations on rectangles and affine transforms. Anchors
// are fractions of a size, with (0, 0) at the bottom left and (1, 1) at the top right. Transforms
// are values: each operation returns a new one and leaves its operand unchanged.
const Vec2 Vec2::ZERO{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_TOP_LEFT{0.0f, 1.0f};
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.0f, 0.0f};
const Vec2 Vec2::ANCHOR_TOP_RIGHT{1.0f, 1.0f};
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.0f, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.0f, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.0f};
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.0f};
const Size Size::ZERO{0.0f, 0.0f};
const Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};
const AffineTransform AffineTransform::IDENTITY{};

// An empty rectangle still counts as a point: ZERO joined with (10, 10, 5, 5) gives (0, 0, 15,
// 15).
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Any corner can become an extreme after a turn, so all four are mapped. A 2 by 1 rectangle at the
// origin turned 90 degrees clockwise gives (0, -2, 1, 2).
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    // A transform flattened by a zero scale has no inverse; the identity is returned, which
    // callers cannot tell from a real result.
    if (det == 0.0f) {
        return IDENTITY;
    }
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The inverse move is the old one negated and passed through the inverted matrix: scale 2 with
    // tx 10 has det 4, giving -20 / 4 = -5.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

AffineTransform AffineTransform::fromPose(float x, float y, float degrees, float scaleX, float scaleY) {
    const float r = degreesToRadians(degrees);
    AffineTransform t;
    t.a = std::cos(r) * scaleX;
    // The sine signs make positive degrees turn clockwise with y up: 90 degrees takes (1, 0) to
    // (0, -1).
    t.b = -std::sin(r) * scaleX;
    t.c = std::sin(r) * scaleY;
    t.d = std::cos(r) * scaleY;
    t.tx = x;
    t.ty = y;
    return t;
}

AffineTransform AffineTransform::translate(float x, float y) const {
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    // The move is applied first, in this transform's own space: under a scale of 2, translate(3,
    // 0) shifts results by 6.
    return concat(t);
}

}  // namespace engine

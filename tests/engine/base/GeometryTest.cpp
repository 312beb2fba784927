// Rectangle edge rules and the transform algebra that hit tests and bounding boxes are built on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
namespace {

TEST(Geometry, RectanglesCountTheirEdgesAndTouchingNeighbours) {
    const Rect box(10, 20, 30, 40);  // x 10..40, y 20..60
    struct Case {
        Vec2 point;
        bool inside;
    };
    const std::vector<Case> points = {
        {{10, 20}, true},      {{40, 60}, true},      {{25, 60}, true},      {{9.999f, 30}, false},
        {{40.01f, 30}, false}, {{25, 60.01f}, false}, {{25, 19.99f}, false},
    };
    for (const Case& c : points) {
        EXPECT_EQ(box.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    EXPECT_TRUE(box.intersectsRect(Rect(40, 60, 5, 5)));  // touches at one corner
    EXPECT_TRUE(box.intersectsRect(Rect(0, 0, 10, 20)));  // touches the opposite corner
    EXPECT_FALSE(box.intersectsRect(Rect(40.5f, 30, 5, 5)));
    EXPECT_TRUE(box.intersectsRect(Rect(0, 0, 100, 100)));  // holds it whole
    EXPECT_TRUE(Rect::ZERO.containsPoint(Vec2::ZERO));      // an empty rectangle still holds its corner
}

TEST(Geometry, TransformsComposeInOrderAndInvertBack) {
    // Turn a quarter clockwise (x to -y), then move by (100, 50).
    AffineTransform turn;
    turn.a = 0;
    turn.b = -1;
    turn.c = 1;
    turn.d = 0;
    AffineTransform move = AffineTransform::IDENTITY.translate(100, 50);
    const AffineTransform both = move.concat(turn);  // turn first, then move
    const Vec2 p = both.apply(Vec2(10, 0));
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, 40);
    const Vec2 back = both.invert().apply(p);
    EXPECT_NEAR(back.x, 10, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    // The turned rectangle's axis-aligned bounds.
    const Rect bounds = both.apply(Rect(0, 0, 20, 10));
    EXPECT_FLOAT_EQ(bounds.getMinX(), 100);
    EXPECT_FLOAT_EQ(bounds.getMaxX(), 110);
    EXPECT_FLOAT_EQ(bounds.getMinY(), 30);
    EXPECT_FLOAT_EQ(bounds.getMaxY(), 50);
    // A transform with no inverse (a node scaled to nothing) inverts to the identity, not to infinities.
    AffineTransform flat;
    flat.a = 0;
    flat.d = 0;
    EXPECT_TRUE(flat.invert().isIdentity());
    EXPECT_EQ(Rect(0, 0, 5, 5).unionWithRect(Rect(-5, 2, 2, 10)), Rect(-5, 0, 10, 12));
}

}  // namespace
}  // namespace engine

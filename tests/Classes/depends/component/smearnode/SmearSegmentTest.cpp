// The segment canvas: it paints only where the segment picture shows the chosen colour, to within 0.00392
// per channel (1/255 apart is already another segment), with the segment's alpha; and it answers the segment
// colour under a point, transparent outside the picture.
#include <gtest/gtest.h>

#include <string>

#include "depends/component/smearnode/SmearSegment.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/smearnode/SmearFixture.h"

namespace smear_test {
namespace {

using engine::Color4F;

// Three segments side by side, 8 columns each: red 100, red 101 (one step apart), and red 100 at half alpha.
Color4B segmentAt(int x, int) {
    return x < 8 ? Color4B(100, 0, 0, 255) : x < 16 ? Color4B(101, 0, 0, 255) : Color4B(100, 0, 0, 128);
}

class SmearSegmentTest : public SmearTest {
  protected:
    SmearSegment* makeCanvas() {
        const std::string segment = engine.writablePath() + "segments.png";
        const std::string target = engine.writablePath() + "target.png";
        EXPECT_TRUE(engine::testing::writePicture(segment, 24, 8, pixels(24, 8, segmentAt)));
        EXPECT_TRUE(engine::testing::writePicture(target, 24, 8, Color4B(0, 0, 250, 255)));
        SmearSegment* canvas = placed(SmearSegment::createWithSegment(segment, target));
        if (canvas) {
            canvas->setPaint(engine::testing::solidTexture(24, 8, WHITE), SmearNode::PAINT);
        }
        return canvas;
    }
};

struct SegmentCase {
    std::string name;
    Color4B segment;    // the colour chosen, 8-bit
    uint8_t alphas[3];  // the painted alpha in each of the three segments; 0 where nothing is painted
};

class SmearSegmentColour : public SmearSegmentTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(SmearSegmentColour, PaintsOnlyTheMatchingSegments) {
    const SegmentCase& c = GetParam();
    SmearSegment* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);
    canvas->setSegmentColor(Color4F(c.segment));

    canvas->draw(Vec2(12, 4));  // the brush covers the whole canvas

    Image* image = read(canvas);
    for (int x = 0; x < 24; ++x) {
        const uint8_t alpha = c.alphas[x / 8];
        const Color4B expected = alpha ? premultiplied(Color4B(0, 0, 250, alpha)) : TRANSPARENT;
        engine::testing::expectNear(at(image, x, 4), expected, 1, "column " + std::to_string(x));
    }
}

// The half-alpha segment holds 50 of red premultiplied: within the tolerance of both 100 and 101 at its
// alpha.
INSTANTIATE_TEST_SUITE_P(
    , SmearSegmentColour,
    ::testing::Values(SegmentCase{"red_100", {100, 0, 0, 255}, {255, 0, 128}},
                      SegmentCase{
                          "red_101_is_one_step_too_far_from_red_100", {101, 0, 0, 255}, {0, 255, 128}},
                      SegmentCase{"a_colour_of_no_segment_paints_nothing", {0, 100, 0, 255}, {0, 0, 0}}),
    engine::testing::CaseName());

TEST_F(SmearSegmentTest, AHalfAlphaSegmentPaintsAtItsAlpha) {
    SmearSegment* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);
    canvas->setSegmentColor(Color4F(Color4B(100, 0, 0, 255)));
    canvas->setTargetColor(Color4B(0, 255, 0, 255));

    canvas->draw(Vec2(12, 4));

    engine::testing::expectNear(at(read(canvas), 20, 4), Color4B(0, 128, 0, 128), 1);
}

struct PixelCase {
    std::string name;
    Vec2 canvasPoint;
    Color4B expected;
};

class SmearSegmentPixel : public SmearSegmentTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(SmearSegmentPixel, AnswersTheSegmentColourAndTransparentOutside) {
    const PixelCase& c = GetParam();
    SmearSegment* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);

    const Color4F colour = canvas->getPixelColor(c.canvasPoint);

    EXPECT_EQ(Color4B(colour), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    , SmearSegmentPixel,
    ::testing::Values(PixelCase{"first_segment", {3.5f, 4.5f}, {100, 0, 0, 255}},
                      PixelCase{"second_segment_top_row", {8.2f, 7.9f}, {101, 0, 0, 255}},
                      PixelCase{"third_segment_bottom_row", {23.9f, 0.1f}, {100, 0, 0, 128}},
                      PixelCase{"left_of_the_picture", {-0.5f, 4}, {0, 0, 0, 0}},
                      PixelCase{"right_of_the_picture", {24, 4}, {0, 0, 0, 0}},
                      PixelCase{"below_the_picture", {4, -0.5f}, {0, 0, 0, 0}},
                      PixelCase{"on_the_bottom_edge", {4, 0}, {0, 0, 0, 0}},
                      PixelCase{"above_the_picture", {4, 9}, {0, 0, 0, 0}},
                      PixelCase{"far_away", {1e9f, -1e9f}, {0, 0, 0, 0}}),
    engine::testing::CaseName());

TEST_F(SmearSegmentTest, ASegmentPictureThatCannotBeLoadedLeavesNothingToMatch) {
    SmearSegment* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);
    canvas->setSegment("no/such/segments.png");
    canvas->setSegmentColor(Color4F(Color4B(100, 0, 0, 255)));

    canvas->draw(Vec2(12, 4));

    EXPECT_EQ(inkedPixels(read(canvas)), 0);
    EXPECT_EQ(canvas->getPixelColor(Vec2(3, 3)).a, 0.0f);
    EXPECT_EQ(canvas->getSegment(), nullptr);
}

// The canvas keeps the segment sprite it is handed, and lets it go with the one that replaces it.
TEST_F(SmearSegmentTest, ASegmentSpriteHandedOverIsKeptByTheCanvas) {
    SmearSegment* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);
    engine::RetainGuard keep(canvas);
    Sprite* handed = solid(24, 8, WHITE);
    canvas->setSegment(handed);
    engine.drainPool();  // the sprite's own reference from create() is gone

    ASSERT_EQ(canvas->getSegment(), handed);
    EXPECT_EQ(handed->getReferenceCount(), 1u);
    EXPECT_EQ(canvas->getSegment()->getContentSize(), engine::Size(24, 8));
}

}  // namespace
}  // namespace smear_test

// The smear canvas on real pixels: a fresh canvas is transparent, drawSelf copies the target, stamps reveal
// the target under the opaque brush texels, strokes stamp at their steps, the paint and erase blends, the
// colour target, coverage on the 5 by 5 grid, and one program per canvas.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "depends/component/smearnode/SmearNode.h"
#include "depends/component/smearnode/support/GLProgramUtility.h"
#include "engine/base/ReleasePool.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/smearnode/SmearFixture.h"

namespace smear_test {
namespace {

// A target whose every pixel differs: red and green from the place, alpha falling to 0 in the last column.
Color4B patterned(int x, int y) {
    // The factors keep the values within a byte on a 40 x 30 picture: red reaches 39 * 6 = 234,
    // green 29 * 8 = 232, and alpha falls to 255 - 38 * 3 = 141 before the last column. That
    // column is fixed at x = 39, so a picture of another width needs another test here.
    return Color4B(uint8_t(x * 6), uint8_t(y * 8), 90, x == 39 ? 0 : uint8_t(255 - x * 3));
}

class SmearNodeTest : public SmearTest {};

TEST_F(SmearNodeTest, ANewCanvasIsTransparentAndDrawSelfCopiesTheTargetKeepingBrushAndMode) {
    Sprite* brush = white(8, 8);
    SmearNode* canvas = placed(SmearNode::create(picture(40, 30, patterned), brush));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(inkedPixels(read(canvas)), 0);

    // Mode and hardness are set to values that are easy to tell from a fresh canvas before the
    // copy, so a drawSelf that put its own settings in place and did not restore them would show
    // in the checks at the end.
    canvas->setPaintType(SmearNode::ERASE);
    canvas->setPaintHardness(0.5f);
    canvas->drawSelf();

    Image* image = read(canvas);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The canvas is compared with colours already multiplied by alpha, so the last column,
            // with alpha 0, must read back as all zeros even though its source texels carry red,
            // green and blue. The tolerance of 1 leaves room for rounding.
            expectNear(at(image, x, y), premultiplied(patterned(x, y)), 1,
                       "(" + std::to_string(x) + "," + std::to_string(y) + ")");
        }
    }
    // The copy must leave the 8 x 8 brush in place. If the 40 x 30 target stayed behind as the
    // brush, later stamps would have the wrong shape and size.
    EXPECT_EQ(canvas->getPaint()->getTexture(), brush->getTexture());
    EXPECT_EQ(canvas->getPaint()->getContentSize(), engine::Size(8, 8));
    EXPECT_EQ(canvas->getPaintType(), SmearNode::ERASE);
    EXPECT_EQ(canvas->getPaintHardness(), 0.5f);
}

TEST_F(SmearNodeTest, ClearSelfEmptiesTheCanvasAndResetsItsPicture) {
    SmearNode* canvas = placed(SmearNode::create(solid(20, 20, Color4B(10, 200, 30, 255)), white(4, 4)));
    ASSERT_NE(canvas, nullptr);
    canvas->drawSelf();
    // Spoils the tint and opacity of the sprite that shows the canvas, so that the checks below
    // can tell whether clearSelf resets the sprite as well as the pixels.
    canvas->getSprite()->setOpacity(40);
    canvas->getSprite()->setColor(engine::Color3B(0, 0, 0));

    canvas->clearSelf();

    EXPECT_EQ(inkedPixels(read(canvas)), 0);
    EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);
    EXPECT_EQ(canvas->getSprite()->getColor(), engine::Color3B::WHITE);
}

// The whole stamping chain: the brush sprite with the canvas's own program and its two samplers, stamped into
// the render texture and read back.
TEST_F(SmearNodeTest, AStampRevealsTheTargetExactlyUnderTheOpaqueBrushTexels) {
    auto target = [](int x, int y) { return Color4B(uint8_t(x * 4), uint8_t(y * 4), 128, 255); };
    auto disc = [](int x, int y) {
        // The centre 7.5 lies between the two middle texels of a 16-wide brush, which makes the
        // disc symmetric, and 36 is the radius 6 squared. Texel (2,6) gives 30.25 + 2.25 = 32.5
        // and is opaque, while (2,5) gives 30.25 + 6.25 = 36.5 and is transparent.
        const float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
        return dx * dx + dy * dy <= 36.0f ? WHITE : TRANSPARENT;
    };
    SmearNode* canvas = placed(SmearNode::create(picture(64, 64, target), picture(16, 16, disc)));
    ASSERT_NE(canvas, nullptr);

    canvas->draw(Vec2(20, 40));  // the brush covers canvas points 12..27 by 32..47

    Image* image = read(canvas);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Subtracting 12 and 32, the lower-left corner of the stamp, turns a canvas point into
            // a brush texel, so the same disc function that made the brush also predicts the
            // result.
            const bool underBrush = x >= 12 && x < 28 && y >= 32 && y < 48 && disc(x - 12, y - 32).a > 0;
            expectNear(at(image, x, y), underBrush ? target(x, y) : TRANSPARENT, 1,
                       "(" + std::to_string(x) + "," + std::to_string(y) + ")");
        }
    }
}

// A mark lands at the stamp's x minus half of brushWidth, so the expected columns are shifted from
// the stamp positions and depend on the brush as well as on the segment.
struct StrokeCase {
    std::string name;
    int brushWidth;
    int sampleStep;  // 0: none
    float fromX;
    float toX;
    std::vector<int> markedColumns;  // where each stamp's brush column lands
};

class SmearNodeStroke : public SmearTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(SmearNodeStroke, StampsAtItsStepsAndNeverAtTheEnd) {
    const StrokeCase& c = GetParam();
    // The canvas is as wide as the screen, so that the long strokes fit. The 4-high brush stamped
    // at y = 8 covers rows 6 to 9, and row 8, which is read back, lies inside them.
    SmearNode* canvas = placed(SmearNode::create(white(256, 16), columnBrush(c.brushWidth, 4)));
    ASSERT_NE(canvas, nullptr);
    canvas->setInterpolateValue(c.sampleStep);

    canvas->draw(Vec2(c.fromX, 8), Vec2(c.toX, 8));

    EXPECT_EQ(inkedColumns(read(canvas), 8), c.markedColumns);
}

// Step 4 from 20 to 30 stamps at 20, 24 and 28, and a 2-wide brush marks one column to the left of
// each. Without a step, the 20-wide brush goes from 20 to 250 with stamps at 20, 120 and 220,
// marked at 10, 110 and 210. Ending at 220 drops the last one, since the end is excluded. From -50
// to 150 the stamps would be at -50 and 50; the first is outside, so only column 40 is marked.
INSTANTIATE_TEST_SUITE_P(
    , SmearNodeStroke,
    ::testing::Values(
        // A 2-wide brush marks the column left of the stamp.
        StrokeCase{"sample_step_4_stamps_at_0_4_8", 2, 4, 20, 30, {19, 23, 27}},
        StrokeCase{"without_a_step_a_20_wide_brush_stamps_every_100", 20, 0, 20, 250, {10, 110, 210}},
        StrokeCase{"the_end_point_is_left_to_the_next_segment", 20, 0, 20, 220, {10, 110}},
        StrokeCase{"a_40_wide_brush_stamps_once_over_100", 40, 0, 50, 150, {30}},
        StrokeCase{"points_outside_the_canvas_are_skipped", 20, 0, -50, 150, {40}},
        StrokeCase{"a_segment_to_itself_stamps_nothing", 2, 4, 20, 20, {}},
        StrokeCase{"a_segment_under_1_point_stamps_nothing", 2, 4, 20, 20.9f, {}}),
    engine::testing::CaseName());

// The hardness is passed on only when setHardness is true; otherwise the field is just a filler
// and the canvas keeps its default. The flag hardnessBeforeType matters because the two setters
// give different results in different orders.
struct EraseCase {
    std::string name;
    bool setHardness;
    bool hardnessBeforeType;
    float hardness;
    int stamps;
    float kept;  // the fraction of the pixel that stays
};

class SmearNodeErase : public SmearTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(SmearNodeErase, KeepsOneMinusTheHardnessPerStamp) {
    const EraseCase& c = GetParam();
    const Color4B fill(200, 100, 50, 255);
    SmearNode* canvas = placed(SmearNode::create(solid(32, 32, fill), white(8, 8)));
    ASSERT_NE(canvas, nullptr);
    canvas->drawSelf();
    if (c.setHardness && c.hardnessBeforeType) {
        canvas->setPaintHardness(c.hardness);
    }
    // The type is set between the two possible places for the hardness, so each case runs exactly
    // one order. Moving this line would make the cases about call order test the same thing.
    canvas->setPaintType(SmearNode::ERASE);
    if (c.setHardness && !c.hardnessBeforeType) {
        canvas->setPaintHardness(c.hardness);
    }

    for (int i = 0; i < c.stamps; ++i) {
        canvas->draw(Vec2(16, 16));
    }

    Image* image = read(canvas);
    // Adding 0.5 before the cut to a byte rounds to the nearest value. Two stamps at hardness 0.08
    // keep 0.8464, so red 200 becomes 169.28 and is expected as 169. The tolerance grows with the
    // number of stamps because every stamp rounds again to 8 bits.
    auto scaled = [&](uint8_t v) { return uint8_t(float(v) * c.kept + 0.5f); };
    expectNear(at(image, 16, 16), Color4B(scaled(fill.r), scaled(fill.g), scaled(fill.b), scaled(fill.a)),
               c.stamps + 1, "under the brush");
    // The 8 x 8 brush at (16,16) covers 12 to 19 both ways, so (2,2) is never touched and must
    // match the fill with no tolerance.
    expectNear(at(image, 2, 2), fill, 0, "beside the brush");
}

INSTANTIATE_TEST_SUITE_P(
    , SmearNodeErase,
    ::testing::Values(EraseCase{"default_hardness_removes_everything", false, false, 1, 1, 0.0f},
                      EraseCase{"hardness_0_08_takes_8_percent", true, false, 0.08f, 1, 0.92f},
                      EraseCase{"hardness_0_08_twice", true, false, 0.08f, 2, 0.92f * 0.92f},
                      EraseCase{"hardness_0_5_before_the_type", true, true, 0.5f, 1, 0.5f},
                      // The later call decides: hardness 1 makes the stamp write the (opaque) target.
                      EraseCase{"hardness_1_after_the_type_keeps_an_opaque_target", true, false, 1, 1, 1.0f}),
    engine::testing::CaseName());

// The expected colour is the stored one, already multiplied by its alpha. The flag typeSetAgain
// tells whether the paint type is set after the anti-aliasing switch, which decides the blend in
// use.
struct PaintCase {
    std::string name;
    bool antiAliased;
    bool typeSetAgain;
    Color4B expected;
};

class SmearNodePaint : public SmearTest, public ::testing::WithParamInterface<PaintCase> {};

// A canvas holding opaque blue, painted with red through a brush of alpha 128.
TEST_P(SmearNodePaint, HardPaintReplacesAndAntiAliasedPaintLaysOver) {
    const PaintCase& c = GetParam();
    SmearNode* canvas = placed(
        SmearNode::create(solid(16, 16, Color4B(0, 0, 255, 255)), solid(8, 8, Color4B(255, 255, 255, 128))));
    ASSERT_NE(canvas, nullptr);
    canvas->drawSelf();
    // The colour comes after drawSelf, so the canvas already holds the blue picture and only the
    // stamp is red. In the other order there would be no blue picture below to compare with.
    canvas->setTarget(Color4B(255, 0, 0, 255));
    canvas->setAntiAliasingPaint(c.antiAliased);
    if (c.typeSetAgain) {
        canvas->setPaintType(SmearNode::PAINT);
    }

    canvas->draw(Vec2(8, 8));

    expectNear(at(read(canvas), 8, 8), c.expected, 2);
}

// The brush alpha of 128 is about 0.502. Laid over, the red adds 128 and leaves 0.498 of the blue,
// which is 127, and the alpha adds up to 128 + 127 = 255. With the replacing blend nothing of the
// blue stays, so the soft stamp leaves just (128, 0, 0, 128).
INSTANTIATE_TEST_SUITE_P(
    , SmearNodePaint,
    ::testing::Values(PaintCase{"hard_paint_replaces", false, true, Color4B(255, 0, 0, 255)},
                      // The brush alpha softens the colour, but the blend changes only with the type.
                      PaintCase{"anti_aliased_before_the_type_replaces_softly", true, false,
                                Color4B(128, 0, 0, 128)},
                      PaintCase{"anti_aliased_paint_lays_over", true, true, Color4B(128, 0, 127, 255)}),
    engine::testing::CaseName());

TEST_F(SmearNodeTest, AColourTargetStaysForTheSameTextureAndYieldsToAnother) {
    Sprite* first = solid(16, 16, Color4B(0, 255, 0, 255));
    SmearNode* canvas = placed(SmearNode::create(first, white(4, 4)));
    ASSERT_NE(canvas, nullptr);

    canvas->setTarget(Color4B(255, 0, 0, 255));
    // The texture given here is the one the canvas was created with, so this call changes nothing
    // and the red stays. Only a different texture, as in the next setTarget, ends the colour
    // target.
    canvas->setTarget(first->getTexture());
    canvas->draw(Vec2(4, 4));
    canvas->setTarget(engine::testing::solidTexture(16, 16, Color4B(0, 0, 255, 255)));
    // The 4 x 4 brush covers 2 to 5 for the first stamp and 10 to 13 for this one, so neither
    // result disturbs the other.
    canvas->draw(Vec2(12, 12));

    Image* image = read(canvas);
    expectNear(at(image, 4, 4), Color4B(255, 0, 0, 255), 0, "stamped while the colour was kept");
    expectNear(at(image, 12, 12), Color4B(0, 0, 255, 255), 0, "stamped after another picture");
}

// The reports list holds the fraction after each newly reached cell. Points that reach no new cell
// add nothing, so it can be shorter than the list of points.
struct CoverageCase {
    std::string name;
    std::vector<Vec2> canvasPoints;
    std::vector<float> reports;
};

class SmearNodeCoverage : public SmearTest, public ::testing::WithParamInterface<CoverageCase> {};

// A 100 x 100 canvas whose picture's lower-left corner is at world (150, 100); each point is stamped on its
// own, as separate strokes.
TEST_P(SmearNodeCoverage, CountsTheCellsOfTheFiveByFiveGrid) {
    const CoverageCase& c = GetParam();
    SmearNode* canvas = SmearNode::create(white(100, 100), white(2, 2));
    ASSERT_NE(canvas, nullptr);
    canvas->setPosition(Vec2(200, 150));
    canvas->setPrecentEnable(true);
    std::vector<float> reports;
    // Gathers each fraction in order, which lets the test see both the values and how often the
    // delegate was called.
    canvas->setPercentDelegate([&](float fraction) { reports.push_back(fraction); });

    for (const Vec2& p : c.canvasPoints) {
        // draw takes world points, so the canvas point is moved by the corner of the picture: the
        // position (200,150) less half the size of 100.
        canvas->draw(Vec2(150, 100) + p);
    }

    ASSERT_EQ(reports.size(), c.reports.size());
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_FLOAT_EQ(reports[i], c.reports[i]);
    }
    EXPECT_EQ(canvas->getPrecentCount(), int(c.reports.size()));
}

// Each cell is 20 x 20 and worth 1/25 = 0.04. Points (10,10), (30,10) and (10,30) fall in three
// different cells, and the repeat reports nothing. The edge case stamps (0,30) second on purpose:
// if x = 100 ran over into the first cell of the next row, that stamp would find its cell already
// counted and the second report would be missing.
INSTANTIATE_TEST_SUITE_P(
    , SmearNodeCoverage,
    ::testing::Values(
        CoverageCase{
            "three_new_cells_then_a_repeat", {{10, 10}, {30, 10}, {10, 30}, {10, 10}}, {0.04f, 0.08f, 0.12f}},
        // The right edge is the last column of its row, not the first cell of the next row.
        CoverageCase{"the_right_edge_belongs_to_the_last_column", {{100, 10}, {0, 30}}, {0.04f, 0.08f}},
        CoverageCase{"the_top_edge_counts_nothing", {{10, 100}}, {}},
        CoverageCase{"points_outside_the_canvas_count_nothing", {{-1, 10}, {10, 101}, {100.5f, 50}}, {}},
        CoverageCase{"the_corners_inside_count", {{0, 0}, {100, 0}, {0, 99}}, {0.04f, 0.08f, 0.12f}}),
    engine::testing::CaseName());

TEST_F(SmearNodeTest, ResettingTheCoverageStartsTheCountAgainAndANewRectangleKeepsIt) {
    SmearNode* canvas = placed(SmearNode::create(white(50, 50), white(2, 2)));
    ASSERT_NE(canvas, nullptr);
    canvas->setPrecentEnable(true);
    canvas->draw(Vec2(5, 5));
    canvas->draw(Vec2(45, 45));
    // The cell size becomes 25 / 5 = 5 while the count of 2 stays. The next stamp at (1,1) still
    // adds one, although (5,5) had already counted the lower-left cell of the earlier, 10-wide
    // grid.
    canvas->setPercentRect(engine::Rect(0, 0, 25, 25));
    EXPECT_EQ(canvas->getPrecentCount(), 2);
    EXPECT_EQ(canvas->getPerCellSize(), engine::Size(5, 5));
    canvas->draw(Vec2(1, 1));
    EXPECT_EQ(canvas->getPrecentCount(), 3);

    // The reset has to forget the cells as well as the number. The stamp at (1,1) repeats a point
    // counted just before, and it could not bring the count to 1 if its cell were still marked.
    canvas->resetPercentage();
    EXPECT_EQ(canvas->getPrecentCount(), 0);
    canvas->draw(Vec2(1, 1));
    EXPECT_EQ(canvas->getPrecentCount(), 1);
}

TEST_F(SmearNodeTest, AHardnessOutsideZeroToOneIsReportedAndStored) {
    SmearNode* canvas = SmearNode::create(white(8, 8), white(2, 2));
    ASSERT_NE(canvas, nullptr);
    // The failed assertion is logged and the call carries on, so the value is stored as given and
    // not clamped to 1.
    canvas->setPaintHardness(1.5f);
    EXPECT_TRUE(engine.logContains("Assert failed: Hard value must in [0.0,1.0]"));
    EXPECT_EQ(canvas->getPaintHardness(), 1.5f);
}

TEST_F(SmearNodeTest, PicturesThatCannotBeLoadedChangeNothing) {
    const std::string brushPath = engine.writablePath() + "brush.png";
    // A real picture is written first, so that each create below has just one bad path and its
    // null result can be put down to the target or the brush alone.
    ASSERT_TRUE(engine::testing::writePicture(brushPath, 4, 4, Color4B(255, 255, 255, 255)));
    EXPECT_EQ(SmearNode::create("no/such/target.png", brushPath), nullptr);
    EXPECT_EQ(SmearNode::create(brushPath, "no/such/brush.png"), nullptr);

    SmearNode* canvas = SmearNode::create(brushPath, brushPath);
    ASSERT_NE(canvas, nullptr);
    // The textures are noted before the failing calls, for comparison afterwards. The failed
    // setPaint also asks for ERASE, and the type must stay PAINT, so brush and type change
    // together or not at all.
    engine::Texture2D* brush = canvas->getPaint()->getTexture();
    engine::Texture2D* target = canvas->getTarget()->getTexture();
    canvas->setPaint("no/such/brush.png", SmearNode::ERASE);
    canvas->setTarget("no/such/target.png");
    EXPECT_EQ(canvas->getPaint()->getTexture(), brush);
    EXPECT_EQ(canvas->getPaintType(), SmearNode::PAINT);
    EXPECT_EQ(canvas->getTarget()->getTexture(), target);
}

TEST_F(SmearNodeTest, EveryCanvasHasItsOwnProgramWhichLeavesTheCacheWithIt) {
    engine::Scene* scene = engine.runScene();
    SmearNode* first = SmearNode::create(white(8, 8), white(2, 2));
    SmearNode* second = SmearNode::create(white(8, 8), white(2, 2));
    ASSERT_TRUE(first && second);
    scene->addChild(first);
    scene->addChild(second);
    char expectedKey[64];
    // The key contains the canvas's address, which is what makes it differ between canvases that
    // are alive at the same time.
    std::snprintf(expectedKey, sizeof(expectedKey), "SmearShaderName%p", static_cast<void*>(first));
    EXPECT_EQ(first->getProgramKey(), expectedKey);
    EXPECT_NE(first->getProgramKey(), second->getProgramKey());
    engine::GLProgramCache* cache = engine::GLProgramCache::getInstance();
    ASSERT_NE(cache->getGLProgram(first->getProgramKey()), nullptr);
    EXPECT_EQ(first->getPaint()->getProgramState()->getGLProgram(),
              cache->getGLProgram(first->getProgramKey()));
    EXPECT_NE(first->getPaint()->getProgramState(), second->getPaint()->getProgramState());

    // The key is copied because the canvas is destroyed two lines below, and asking it for the key
    // after that would read freed memory.
    const std::string firstKey = first->getProgramKey();
    first->removeFromParent();
    // Leaving the scene drops one reference, and draining the pool drops the one from create, so
    // the first canvas goes away here. The second survives the same drain because the scene still
    // holds it, and its program must still be cached.
    engine.drainPool();

    EXPECT_EQ(cache->getGLProgram(firstKey), nullptr);
    EXPECT_NE(cache->getGLProgram(second->getProgramKey()), nullptr);
}

TEST_F(SmearNodeTest, AProgramThatDoesNotCompileIsNeitherMadeNorCached) {
    // The name nope is not declared, so the fragment shader cannot compile while the vertex shader
    // is an ordinary one. The loader must answer null, log the name and leave no entry under it,
    // or a later lookup would find a broken program.
    engine::GLProgram* program = GLProgramUtility::loadGLProgram(
        engine::shaders::positionTextureColorVert, "void main() { gl_FragColor = nope; }", "Broken");
    EXPECT_EQ(program, nullptr);
    EXPECT_EQ(engine::GLProgramCache::getInstance()->getGLProgram("Broken"), nullptr);
    EXPECT_TRUE(engine.logContains("Cannot make the program Broken"));
}

}  // namespace
}  // namespace smear_test

// The bubble logics on the test activity, through real touches: the makers' opaque test on the bone's picture
// read back from a render texture, Logic_3's gate of 0.02 s, Logic_1_ext's cap of 151, Logic_5_ext's bubble
// at every move and the bone-scaled reading; the poppers' geometry (Logic_4's diagonal, Logic_2_ext's two
// rays), the walk that pops at most 10 per check and steps over the bubble that moved up, and a maker's
// bubbles popped by a popper.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_effect/Logic_1_ext.h"
#include "depends/component/runtimetool/tool_effect/Logic_2_ext.h"
#include "depends/component/runtimetool/tool_effect/Logic_3.h"
#include "depends/component/runtimetool/tool_effect/Logic_4.h"
#include "depends/component/runtimetool/tool_effect/Logic_5_ext.h"
#include "depends/component/smearnode/SmearBone.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/runtimetool/tool_effect/BubbleFixture.h"

namespace logic_test {
namespace {

// One point in world coordinates and whether a maker may put a bubble there; a point outside the
// picture counts as not opaque.
struct OpaqueCase {
    std::string name;
    Vec2 point;
    bool opaque;
};

class OpaqueTest : public BubbleTest, public ::testing::WithParamInterface<OpaqueCase> {};

// The area and the picture's size are checked first, because each case's point only has a meaning
// against a picture that spans 270..370 x 450..510 at one pixel per unit.
TEST_P(OpaqueTest, IsAnAlphaAboveZeroUnderThePointInTheBonesPicture) {
    Tool* maker = open({"Logic_3", "back", BUBBLE});
    auto* logic = logicOf<Logic_3>(maker);
    EXPECT_EQ(logic->getArea(), engine::Rect(270, 450, 100, 60));
    EXPECT_EQ(logic->getPictureWidth(), 100);
    EXPECT_EQ(logic->getPictureHeight(), 60);
    EXPECT_EQ(logic->isInRect(GetParam().point), GetParam().opaque);
}

// The edges are not alike: y = 510 is in and y = 450 is out, as fits rows counted down from the
// top, where 510 is row 0 and 450 would be row 60 of 0..59. Across, x = 319.5 falls in column 49,
// the last opaque one, and x = 320 in column 50, the first clear one.
INSTANTIATE_TEST_SUITE_P(, OpaqueTest,
                         ::testing::Values(OpaqueCase{"on_the_opaque_half", Vec2(290, 480), true},
                                           OpaqueCase{"on_the_transparent_half", Vec2(340, 480), false},
                                           OpaqueCase{"left_of_the_picture", Vec2(269, 480), false},
                                           OpaqueCase{"on_the_left_edge", Vec2(270, 480), true},
                                           OpaqueCase{"on_the_top_edge", Vec2(290, 510), true},
                                           OpaqueCase{"on_the_bottom_edge", Vec2(290, 450), false},
                                           OpaqueCase{"on_the_last_opaque_column", Vec2(319.5f, 480), true},
                                           OpaqueCase{"on_the_first_clear_column", Vec2(320, 480), false}),
                         engine::testing::CaseName());

// A frame lasts about 0.0167 s, so one frame after a bubble the gate of 0.02 s is still shut and
// after two (0.033 s) it is open again. That is why the test steps one frame after each move.
TEST_F(BubbleTest, Logic3MakesABubbleAtMostEveryFiftiethOfASecondOverOpaquePixelsOnly) {
    Tool* maker = open({"Logic_3", "back", BUBBLE});
    pickUp(maker);
    for (float x = 330; x <= 360; x += 2) {
        engine.touchMoved(Vec2(x, 480));  // the transparent half
        engine.step(1);
    }
    EXPECT_TRUE(maker->getLogic()->getLogicResults().empty());

    // 21 points from x = 275 to 315, all left of the boundary at 320. The move to the first one
    // comes from (360, 480), on the clear half, so it makes nothing; the move to points[1] makes
    // the first bubble, at points[0].
    std::vector<Vec2> points;
    for (int i = 0; i <= 20; ++i) {
        points.push_back(Vec2(275 + float(i) * 2, 470));
        engine.touchMoved(points.back());
        engine.step(1);
    }
    engine.touchEnded(points.back());

    // 60 moves a second: the gate lets every other one through, at the previous point of the move.
    const engine::Vector<engine::Node*>& bubbles = maker->getLogic()->getLogicResults();
    // Moves 1, 3, ... 19 make the ten bubbles, at points 0, 2, ... 18. This has to be an ASSERT,
    // since the lines below read at(9).
    ASSERT_EQ(bubbles.size(), 10u);
    for (size_t i = 0; i < bubbles.size(); ++i) {
        EXPECT_EQ(bubbles.at(i)->getPosition(), points[2 * i]) << "bubble " << i;
        EXPECT_EQ(bubbles.at(i)->getParent(), content);
        EXPECT_EQ(bubbles.at(i)->getLocalZOrder(), 0);
    }
    // The last bubble came with the move to points[19], and one frame was stepped after that move
    // and one after the next. Growth runs from 0.1 to 1 in 18 frames, so the 16 frames stepped
    // below complete it.
    EXPECT_NEAR(bubbles.at(9)->getScale(), 0.1f + 0.9f * 2 / 18, 0.01f) << "two frames into its growth";
    engine.step(16);
    EXPECT_FLOAT_EQ(bubbles.at(9)->getScale(), 1.0f);
    EXPECT_EQ(heardOf(LOGIC_DONE), (std::vector<Heard>{{LOGIC_DONE, "Logic_3", "back"}}));
}

// The 200 moves come without a frame between them, so reaching 151 also shows that no time gate
// holds this logic back as it does Logic_3.
TEST_F(BubbleTest, Logic1ExtStopsAt151BubblesUntilItsResultsAreCleared) {
    Tool* maker = open({"Logic_1_ext", "back", BUBBLE});
    scrubOpaque(maker, 200);
    // A copy, not a reference: clearResults() empties the logic's own list, and the first bubble
    // is still looked at through this one afterwards.
    engine::Vector<engine::Node*> made = maker->getLogic()->getLogicResults();
    EXPECT_EQ(made.size(), 151u);
    EXPECT_EQ(made.at(0)->getLocalZOrder(), -1);

    maker->getLogic()->clearResults();
    EXPECT_TRUE(maker->getLogic()->getLogicResults().empty());
    engine.step(19);
    EXPECT_EQ(made.at(0)->getParent(), nullptr) << "faded and gone";
    // The cap counts the bubbles held now, not those ever made: with the list empty again, ten
    // moves give ten bubbles.
    scrubOpaque(maker, 10);
    EXPECT_EQ(maker->getLogic()->getLogicResults().size(), 10u);
}

// 300 moves are well past the 151 at which Logic_1_ext stops. They also make the check of sizes
// dependable: if the ten sizes are equally likely, the chance that one never turns up is about 10
// x 0.9^300, or 2 in 10^13.
TEST_F(BubbleTest, Logic5ExtMakesABubbleOfRandomSizeAtEveryMoveOverOpaquePixels) {
    Tool* maker = open({"Logic_5_ext", "back", BUBBLE});
    scrubOpaque(maker, 300);
    const engine::Vector<engine::Node*>& bubbles = maker->getLogic()->getLogicResults();
    ASSERT_EQ(bubbles.size(), 300u);
    // Sizes are read only after these frames, once each scale has settled on a whole number of
    // tenths.
    engine.step(7);
    std::set<int> tenths;
    for (engine::Node* bubble : bubbles) {
        const float tenthsOfScale = bubble->getScale() * 10;
        EXPECT_NEAR(tenthsOfScale, std::round(tenthsOfScale), 0.001f);
        tenths.insert(int(std::lround(tenthsOfScale)));
    }
    EXPECT_EQ(tenths, (std::set<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

// At half size the boundary stays at x = 320: x = 319 is column 24 of 50, still opaque, and x =
// 321 is column 26, clear.
TEST_F(BubbleTest, Logic1ExtReadsABoneAtHalfScaleAtHalfTheDisplaysSize) {
    expectReadAtHalfScale("Logic_1_ext");
}

// The model has only the bone "back". The message is expected as soon as the tool is opened,
// before any touch, and the stroke that follows would give ten bubbles if the bone were there.
TEST_F(BubbleTest, WithoutTheBoneNoBubbleIsMade) {
    Tool* noBone = open({"Logic_5_ext", "front", BUBBLE});
    EXPECT_TRUE(engine.logContains("操作逻辑的中的骨骼名称有误"));
    scrubOpaque(noBone, 10);
    EXPECT_TRUE(noBone->getLogic()->getLogicResults().empty());
}

// Shared by the two poppers' geometry tests, which differ in the sample points they lay out from
// the same check point.
struct CrossCase {
    std::string name;
    Vec2 bubbleAt;  // the bubble's anchor point (its rectangle runs 10 up and to the right)
    bool hit;
};

// A class of its own, apart from TwoRays, because a suite's cases run against every TEST_P of that
// suite and the two logics expect different hits.
class DiagonalOf20 : public BubbleTest, public ::testing::WithParamInterface<CrossCase> {};

// The check point (300, 500): the 20 points (15k, 15k + 200) for k = 1 to 20.
TEST_P(DiagonalOf20, HitsTheBubblesOnTheLineDownToTheLeftOfTheCheckPoint) {
    Tool* popper = open({"Logic_4"});
    EXPECT_EQ(logicOf<Logic_4>(popper)->isCrossRect(bubbleAt(GetParam().bubbleAt), Vec2(300, 500)),
              GetParam().hit);
}

// The samples lie 15 apart and a bubble is only 10 wide, so one can sit on the line and be missed:
// 151..161 falls between 150 (k = 10) and 165 (k = 11). At 150 the sample is exactly the
// rectangle's corner, which counts as a hit. The last case holds (15, 215), the sample for k = 1.
INSTANTIATE_TEST_SUITE_P(, DiagonalOf20,
                         ::testing::Values(CrossCase{"holding_the_check_point", Vec2(295, 495), true},
                                           CrossCase{"with_a_sample_point_on_its_corner", Vec2(150, 350),
                                                     true},
                                           CrossCase{"between_two_sample_points", Vec2(151, 351), false},
                                           CrossCase{"right_of_the_check_point", Vec2(301, 495), false},
                                           CrossCase{"above_the_check_point", Vec2(295, 501), false},
                                           CrossCase{"above_the_line", Vec2(100, 330), false},
                                           CrossCase{"down_the_line_near_its_start", Vec2(10, 210), true}),
                         engine::testing::CaseName());

class TwoRays : public BubbleTest, public ::testing::WithParamInterface<CrossCase> {};

// The check point (300, 500): rays at -135 and -80 degrees, sampled every 8 points up to 312.
TEST_P(TwoRays, HitTheBubblesDownToTheLeftOrNearlyStraightDownOfTheCheckPoint) {
    Tool* scrubber = open({"Logic_2_ext", "back", "back.png"});
    EXPECT_EQ(logicOf<Logic_2_ext>(scrubber)->isCrossRect(bubbleAt(GetParam().bubbleAt), Vec2(300, 500)),
              GetParam().hit);
}

// The steep ray drifts right as it falls: at distance 160 it is at about (327.8, 342.4), inside
// 325..335 x 340..350. The left ray's last sample, at 312, is about (79.4, 279.4), just beyond the
// rectangle 68..78 x 268..278; one more step of 8 would have hit it. Holding the check point is a
// hit only through the sample at distance 0.
INSTANTIATE_TEST_SUITE_P(, TwoRays,
                         ::testing::Values(CrossCase{"holding_the_check_point", Vec2(295, 495), true},
                                           CrossCase{"on_the_left_ray", Vec2(240, 440), true},
                                           CrossCase{"on_the_steep_ray", Vec2(325, 340), true},
                                           CrossCase{"past_the_end_of_the_left_ray", Vec2(68, 268), false},
                                           CrossCase{"right_of_the_steep_ray", Vec2(340, 340), false},
                                           CrossCase{"above_the_check_point", Vec2(295, 501), false}),
                         engine::testing::CaseName());

// Removing bubble i moves the next one into its place while the walk goes on to i + 1, so a check
// pops every other bubble, half rounded up: 15 loses 8, 7 loses 4, 3 loses 2. Of 25 it would be
// 13, but the limit of ten leaves 15.
TEST_F(BubbleTest, Logic4PopsAtMostTenPerCheckAndStepsOverTheBubbleThatMovedUp) {
    Tool* popper = open({"Logic_4"});
    logicOf<Logic_4>(popper)->addNode(pileAt(centreOf(popper), 25));
    pickUp(popper);
    EXPECT_TRUE(logicOf<Logic_4>(popper)->isChecking());
    std::vector<size_t> left;
    for (int check = 0; check < 6; ++check) {
        // Checks come every 18 frames (0.3 s) from the pick-up: after 17 the count must not have
        // changed, and the 18th brings the pops.
        engine.step(17);
        EXPECT_EQ(popper->getLogic()->getLogicResults().size(), left.empty() ? 25u : left.back())
            << "before check " << check;
        engine.step(1);
        left.push_back(popper->getLogic()->getLogicResults().size());
    }
    engine.touchEnded(centreOf(popper));
    EXPECT_FALSE(logicOf<Logic_4>(popper)->isChecking());
    EXPECT_EQ(left, (std::vector<size_t>{15, 7, 3, 1, 0, 0}));
    EXPECT_EQ(bubblesOnScreen(), 0);
}

TEST_F(BubbleTest, APopperPopsTheBubblesOfAMakerWhichStillHoldsThemUntilItsResultsAreCleared) {
    // Both tools are opened together, so that the popper works on the same content layer the maker
    // fills.
    const std::vector<Tool*> tools = openAll({{"Logic_5_ext", "back", BUBBLE}, {"Logic_4"}});
    Tool* maker = tools[0];
    Tool* popper = tools[1];
    scrubOpaque(maker, 5);
    engine::Vector<engine::Node*> made = maker->getLogic()->getLogicResults();
    logicOf<Logic_4>(popper)->addNode(made);
    logicOf<Logic_4>(popper)->addNode(made);  // held once
    EXPECT_EQ(popper->getLogic()->getLogicResults().size(), 5u);

    // The bubbles' rectangles, from (291, 491) and (292, 491), hold (300, 500).
    pickUp(popper);
    engine.touchMoved(Vec2(300, 500));
    engine.step(3 * 18);  // three checks: 5, 2, 1, 0
    engine.touchEnded(Vec2(300, 500));
    engine.step(19);  // the last one shrinks and goes

    EXPECT_TRUE(popper->getLogic()->getLogicResults().empty());
    EXPECT_EQ(bubblesOnScreen(), 0);
    // The two lists are separate: popping took the bubbles off the layer and out of the popper's
    // list, but left the maker's entries alone.
    EXPECT_EQ(maker->getLogic()->getLogicResults().size(), 5u);
}

// Every pile bubble holds the check point, so only the walk's skipping limits the pops: 14 loses
// 7, and 7 loses 4. Six frames are the 0.1 s between checks.
TEST_F(BubbleTest, Logic2ExtPopsEveryTenthOfASecondWhileItScrubsAndClearsItsCanvasWithTheBubbles) {
    Tool* scrubber = open({"Logic_2_ext", "back", "back.png"});
    standAt(scrubber, MODEL_AT);
    logicOf<Logic_2_ext>(scrubber)->addNode(pileAt(MODEL_AT, 14));
    pickUp(scrubber);
    engine.step(6);
    EXPECT_EQ(scrubber->getLogic()->getLogicResults().size(), 7u);
    engine.step(6);
    EXPECT_EQ(scrubber->getLogic()->getLogicResults().size(), 3u);
    engine.touchEnded(MODEL_AT);
    // Long enough for two more checks, had the release not ended them.
    engine.step(12);
    EXPECT_EQ(scrubber->getLogic()->getLogicResults().size(), 3u) << "no checks after the release";
    EXPECT_EQ(heardOf(LOGIC_BEGIN).size(), 1u);
    EXPECT_EQ(heardOf(LOGIC_DONE).size(), 1u);

    // The same canvas is read before and after the clearing. The ink found first shows that the
    // scrub did draw, without which the final zero would prove nothing.
    SmearBone* canvas = logicOf<Logic_2_ext>(scrubber)->getCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(inked(read(canvas)), 0);
    scrubber->getLogic()->clearResults();
    engine.step(31);
    EXPECT_EQ(bubblesOnScreen(), 0);
    EXPECT_EQ(inked(read(canvas)), 0);
}

}  // namespace
}  // namespace logic_test

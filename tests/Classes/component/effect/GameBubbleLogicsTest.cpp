// The game's bubble makers and poppers on the test activity, through real touches: MyLogic_1's 200 free
// bubbles and then the 0.02 s gate, its reading at the bone's scale, MyLogic_5's bubble at every move,
// MyLogic_2's 50 points down the diagonal and its checks every 0.1 s, and MyLogic_e4 checking three times as
// often as Logic_4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/effect/GameBubbleLogics.h"
#include "depends/component/smearnode/SmearBone.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/runtimetool/tool_effect/BubbleFixture.h"

namespace logic_test {
namespace {

// Each test opens a tool with one logic, drives it by touches or direct calls, and judges it
// mainly by the logic's list of results, which makers fill and poppers empty. Time passes only
// through engine.step, at 60 frames a second, so moves without a step between them all fall at one
// moment; that separates rules that count moves from rules that measure time. The poppers are
// given their pile before the touch starts, and their checks are then counted in frames.
TEST_F(BubbleTest, MyLogic1LeavesABubbleAtEveryMoveUntil200AndThenOneEveryFiftiethOfASecond) {
    Tool* maker = open({"MyLogic_1", "back", BUBBLE});
    // A reference to the logic's live list, so the later sizes include bubbles added after this
    // line.
    const engine::Vector<engine::Node*>& bubbles = maker->getLogic()->getLogicResults();
    scrubOpaque(maker, 250);  // no frame between the moves
    // 200 free bubbles and one that passes the gate; the other 49 moves come at the same moment
    // and leave nothing.
    EXPECT_EQ(bubbles.size(), 201u);
    EXPECT_EQ(bubbles.at(0)->getLocalZOrder(), -1);

    // Two frames, 0.033 s, open the 0.02 s gate again before the next stroke.
    engine.step(2);
    pickUp(maker);
    for (const Vec2& point : jiggle(OPAQUE_SPOT, 20)) {
        engine.touchMoved(point);
        // One frame is 0.017 s, short of the gate, and two are past it, so 20 moves leave 10
        // bubbles: 201 + 10 = 211.
        engine.step(1);
    }
    engine.touchEnded(OPAQUE_SPOT);
    EXPECT_EQ(bubbles.size(), 211u) << "one every other move at 60 moves a second";

    maker->getLogic()->clearResults();
    engine.step(19);
    // Still no frame between the moves, so 30 bubbles are possible only if clearing also reset the
    // free count; otherwise the gate would let one through.
    scrubOpaque(maker, 30);
    EXPECT_EQ(bubbles.size(), 30u) << "the count starts again";
}

TEST_F(BubbleTest, MyLogic1ReadsABoneAtHalfScaleAtHalfTheDisplaysSize) {
    expectReadAtHalfScale("MyLogic_1");
}

TEST_F(BubbleTest, MyLogic5LeavesARandomlySizedBubbleAtEveryMoveOverOpaquePixelsOnly) {
    Tool* maker = open({"MyLogic_5", "back", BUBBLE});
    stroke(maker, jiggle(Vec2(340, 480), 30));  // the transparent half
    EXPECT_TRUE(maker->getLogic()->getLogicResults().empty());
    scrubOpaque(maker, 300);
    const engine::Vector<engine::Node*>& bubbles = maker->getLogic()->getLogicResults();
    // 300 moves without a frame between them give 300 bubbles, so this maker has neither a limit
    // of 200 nor a time gate.
    ASSERT_EQ(bubbles.size(), 300u);
    engine.step(7);
    // Both start outside the range of sizes, so the first bubble replaces them.
    float smallest = 10;
    float largest = 0;
    for (engine::Node* bubble : bubbles) {
        smallest = std::min(smallest, bubble->getScale());
        largest = std::max(largest, bubble->getScale());
    }
    // Both ends must be met exactly, so the sample has to contain a bubble of each extreme size; a
    // much shorter stroke could miss one.
    EXPECT_FLOAT_EQ(smallest, 0.5f);
    EXPECT_FLOAT_EQ(largest, 1.4f);
}

struct CrossCase {
    std::string name;
    Vec2 bubbleAt;  // the bubble's anchor point (its rectangle runs 10 up and to the right)
    bool hit;
};

class DiagonalOf50 : public BubbleTest, public ::testing::WithParamInterface<CrossCase> {};

// The check point (300, 500): the 50 points (6k, 6k + 200) for k = 1 to 50, closer than Logic_4's 20.
TEST_P(DiagonalOf50, HitsTheBubblesOnTheLineDownToTheLeftOfTheCheckPoint) {
    Tool* scrubber = open({"MyLogic_2", "back", "back.png"});
    // The crossing test is called directly, with no touch or timing involved.
    EXPECT_EQ(logicOf<MyLogic_2>(scrubber)->isCrossRect(bubbleAt(GetParam().bubbleAt), Vec2(300, 500)),
              GetParam().hit);
}

// A bubble at (193, 393) reaches to (203, 403) and holds only k = 33, (198, 398). At (196, 396) it
// holds k = 33 and 34, but would slip between (195, 395) and (210, 410), two of twenty points 15
// apart. At (199.5, 392) the diagonal itself crosses the rectangle, yet 198 is left of it and 404
// above it, so it is missed: only the points count, not the line.
INSTANTIATE_TEST_SUITE_P(, DiagonalOf50,
                         ::testing::Values(CrossCase{"holding_the_33rd_point_alone", Vec2(193, 393), true},
                                           CrossCase{"holding_the_check_point", Vec2(295, 495), true},
                                           CrossCase{"right_of_the_check_point", Vec2(301, 495), false},
                                           CrossCase{"above_the_line", Vec2(100, 330), false},
                                           CrossCase{"between_two_of_twenty_points", Vec2(196, 396), true},
                                           CrossCase{"clear_of_the_points", Vec2(199.5f, 392), false}),
                         engine::testing::CaseName());

TEST_F(BubbleTest, MyLogic2PopsTenPerTenthOfASecondWhileItScrubsAndLeaves15_7_3_1_0Of25) {
    Tool* scrubber = open({"MyLogic_2", "back", "back.png"});
    engine::Vector<engine::Node*> handed = pileAt(centreOf(scrubber), 25);
    logicOf<MyLogic_2>(scrubber)->addNode(handed);
    EXPECT_TRUE(handed.empty()) << "the handed list is emptied";
    pickUp(scrubber);
    std::vector<size_t> left;
    for (int check = 0; check < 5; ++check) {
        // Six frames are 0.1 s, so each round sees exactly one check.
        engine.step(6);
        left.push_back(scrubber->getLogic()->getLogicResults().size());
    }
    engine.touchEnded(centreOf(scrubber));
    // A check takes at most ten, and from a smaller pile half, rounded up: 25 - 10, 15 - 8, 7 - 4,
    // 3 - 2, 1 - 1.
    EXPECT_EQ(left, (std::vector<size_t>{15, 7, 3, 1, 0}));
    engine.step(12);
    EXPECT_EQ(bubblesOnScreen(), 0);
    // One begin and one done for the whole stroke, however many checks popped something.
    EXPECT_EQ(heardOf(LOGIC_BEGIN).size(), 1u);
    EXPECT_EQ(heardOf(LOGIC_DONE).size(), 1u);
}

TEST_F(BubbleTest, MyLogic2ClearsItsBubblesInATenthOfASecondAndLeavesItsLayer) {
    Tool* scrubber = open({"MyLogic_2", "back", "back.png"});
    logicOf<MyLogic_2>(scrubber)->addResult(bubbleAt(Vec2(100, 600)));
    SmearBone* layer = logicOf<MyLogic_2>(scrubber)->getCanvas();
    ASSERT_NE(layer, nullptr);
    // Counted before clearing, as clearing must remove the bubbles without touching what the layer
    // shows.
    const int shown = inked(read(layer));
    scrubber->getLogic()->clearResults();
    // Seven frames are 0.117 s, just past the tenth of a second the bubbles take to go.
    engine.step(7);
    EXPECT_EQ(bubblesOnScreen(), 0);
    EXPECT_EQ(inked(read(layer)), shown);
}

struct IntervalCase {
    std::string name;
    std::string logic;
    int frames;  // between two checks
};

class CheckInterval : public BubbleTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(CheckInterval, IsThatOfThePopper) {
    Tool* popper = open({GetParam().logic});
    // Both poppers are reached as Logic_4, so one test body serves the two of them.
    logicOf<Logic_4>(popper)->addNode(pileAt(centreOf(popper), 25));
    pickUp(popper);
    // One frame short of the interval nothing may be popped; the next frame brings the first
    // check, 25 - 10 = 15, and a full interval later the second, 15 - 8 = 7.
    engine.step(GetParam().frames - 1);
    EXPECT_EQ(popper->getLogic()->getLogicResults().size(), 25u);
    engine.step(1);
    EXPECT_EQ(popper->getLogic()->getLogicResults().size(), 15u);
    engine.step(GetParam().frames);
    EXPECT_EQ(popper->getLogic()->getLogicResults().size(), 7u);
    engine.touchEnded(centreOf(popper));
}

// 18 frames are 0.3 s and 6 are 0.1 s.
INSTANTIATE_TEST_SUITE_P(, CheckInterval,
                         ::testing::Values(IntervalCase{"Logic_4", "Logic_4", 18},
                                           IntervalCase{"MyLogic_e4", "MyLogic_e4", 6}),
                         engine::testing::CaseName());

}  // namespace
}  // namespace logic_test

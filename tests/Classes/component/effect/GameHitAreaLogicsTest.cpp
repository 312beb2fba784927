// The game's hit-area logics on the test activity, through real touches: MyLogic_3's listed bones reported
// at every move, MyLogic_e6 as Logic_6, MyLogic_e8's wider areas and steps of 17 moves, and the pause of
// Logic_5_Ext and Logic_6_Ext.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "component/effect/GameHitAreaLogics.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/runtimetool/tool_effect/LogicFixture.h"

namespace logic_test {
namespace {

// Two 40 x 40 hands: hand_l at world 240..280 x 460..500, hand_r at 360..400 x 460..500.
constexpr Vec2 LEFT_HAND(260, 480);
constexpr Vec2 RIGHT_HAND(380, 480);

class GameHitAreaLogicsTest : public LogicTest {
  protected:
    void SetUp() override {
        LogicTest::SetUp();
        write("grey.png", 40, 40, GREY);
        // The offsets of -60 and 60 leave room between the hands. Even with the margins of
        // MyLogic_e8 the areas stay apart: the left one ends at x 310 and the right one begins at
        // 340, so a touch hits one hand at most.
        bones = {{"hand_l", Vec2(-60, 0), "grey.png"}, {"hand_r", Vec2(60, 0), "grey.png"}};
    }
    // Looks the node up anew at each call and checks nothing on the way, so a test must have
    // opened the activity and must name an existing bone.
    engine::Node* display(const std::string& bone) { return model->getBone(bone)->getDisplayRenderNode(); }
    // The list grows over the whole test and is not cleared between strokes, so later size checks
    // are running totals.
    std::vector<Heard> done() const { return heardOf(LOGIC_DONE); }
    // A stroke that enters `area` and then makes `moves` moves that begin in it.
    void over(Tool* tool, const Vec2& area, int moves) {
        // The entering move begins off the area and therefore does not count as a hit: with
        // `moves` at 4 the tests expect four reports, not five.
        std::vector<Vec2> points = {area};
        for (const Vec2& point : jiggle(area, moves)) {
            points.push_back(point);
        }
        stroke(tool, points);
    }
};

TEST_F(GameHitAreaLogicsTest, MyLogic3ReportsEveryMoveOverAListedBoneAndChangesNothing) {
    Tool* tool = open({"MyLogic_3", "{hand_l,hand_r}", "", "particle/star_2.plist"});
    // Read before any touch, so the bone names must have been logged while the activity was being
    // opened.
    const std::vector<std::string> lines = engine.logLines();
    const auto first = std::find(lines.begin(), lines.end(), "bone name = hand_l");
    ASSERT_NE(first, lines.end());
    // A distance of 1 means that hand_r was logged directly after hand_l, in the order of the
    // list.
    EXPECT_EQ(std::find(first, lines.end(), "bone name = hand_r") - first, 1);
    // The row does name a particle file, yet this logic must not create a particle from it.
    EXPECT_EQ(tool->getLogic()->getParticle(), nullptr);

    over(tool, LEFT_HAND, 4);
    EXPECT_EQ(done(), std::vector<Heard>(4, Heard{LOGIC_DONE, "MyLogic_3", "hand_l"}));
    EXPECT_EQ(display("hand_l")->getOpacity(), 255);
    EXPECT_EQ(display("hand_l")->isVisible(), true);
}

TEST_F(GameHitAreaLogicsTest, MyLogic3KeepsTheFirstAreaOfANameListedTwiceOrSetAgain) {
    Tool* tool = open({"MyLogic_3", "{hand_l,hand_l}"});
    // With the model moved by 100, an area measured again would start at x 340. The second
    // `setLogicData` must therefore leave the entry at 240, and the doubled name must still give a
    // single entry.
    model->setPosition(MODEL_AT + Vec2(100, 0));
    tool->setLogicData(*tool->getToolBean());
    const auto& areas = logicOf<MyLogic_3>(tool)->getAreas();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas.at("hand_l"), engine::Rect(240, 460, 40, 40));
}

TEST_F(GameHitAreaLogicsTest, MyLogic3WithoutABracesListHasNoArea) {
    Tool* tool = open({"MyLogic_3", "hand_l"});
    // The stroke does pass over the hand, so the empty list of reports comes from the missing
    // braces and not from a missed touch.
    over(tool, LEFT_HAND, 4);
    EXPECT_TRUE(logicOf<MyLogic_3>(tool)->getAreas().empty());
    EXPECT_TRUE(done().empty());
}

class LikeLogic6 : public GameHitAreaLogicsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LikeLogic6, HidesTheAreaAndReportsItAtEveryMoveOverIt) {
    // The row says only "hand", yet the hit below is reported under the full bone name hand_r.
    Tool* tool = open({GetParam(), "hand"});
    over(tool, RIGHT_HAND, 5);
    EXPECT_EQ(done(), std::vector<Heard>(5, Heard{LOGIC_DONE, GetParam(), "hand_r"}));
    EXPECT_EQ(display("hand_r")->getOpacity(), 0);
    // The other hand also matches the listed text but was not touched, so it must stay fully
    // visible.
    EXPECT_EQ(display("hand_l")->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(, LikeLogic6, ::testing::Values("Logic_6", "MyLogic_e6", "Logic_6_Ext"),
                         [](const ::testing::TestParamInfo<std::string>& logic) { return logic.param; });

struct MarginCase {
    std::string name;
    Vec2 point;
    bool hit;
};

class MyLogicE8Margin : public GameHitAreaLogicsTest, public ::testing::WithParamInterface<MarginCase> {};

// hand_l's display covers 240..280 x 460..500; its area reaches 20 further left and down, 30 right and up.
TEST_P(MyLogicE8Margin, ReachesPastTheDisplay) {
    Tool* tool = open({"MyLogic_e8", "hand_l"});
    // From the display's 240, 460 and side of 40: 240 - 20 = 220, 460 - 20 = 440, and 20 + 40 + 30
    // = 90 for each side. The right edge is then at 310 and the top edge at 530.
    EXPECT_EQ(logicOf<MyLogic_e8>(tool)->getAreas().at("hand_l"), engine::Rect(220, 440, 90, 90));
    // `isInRect` answers with a bone name, so the comparison turns it into the yes or no of the
    // row. The points at y 440 and 530 lie exactly on the edges and count as hits.
    EXPECT_EQ(logicOf<MyLogic_e8>(tool)->isInRect(GetParam().point) == "hand_l", GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(, MyLogicE8Margin,
                         ::testing::Values(MarginCase{"fifteen_left", Vec2(225, 480), true},
                                           MarginCase{"twenty_five_left", Vec2(215, 480), false},
                                           MarginCase{"twenty_nine_right", Vec2(309, 480), true},
                                           MarginCase{"thirty_one_right", Vec2(311, 480), false},
                                           MarginCase{"twenty_below", Vec2(260, 440), true},
                                           MarginCase{"thirty_above", Vec2(260, 530), true}),
                         engine::testing::CaseName());

TEST_F(GameHitAreaLogicsTest, MyLogicE8FadesAnAreaByFiftyOneEverySeventeenthMoveFiveTimes) {
    Tool* tool = open({"MyLogic_e8", "hand", "", "particle/star_2.plist"});
    // Just outside the display, inside the margin.
    const Vec2 nearTheLeftHand(230, 450);
    // Sixteen moves stay silent and the seventeenth brings the first report and the first fade,
    // 255 - 51 = 204.
    countMoves(tool, nearTheLeftHand, 16);
    EXPECT_TRUE(done().empty());
    countMoves(tool, nearTheLeftHand, 1);
    EXPECT_EQ(done(), std::vector<Heard>(1, Heard{LOGIC_DONE, "MyLogic_e8", "hand_l"}));
    EXPECT_EQ(display("hand_l")->getOpacity(), 204);

    std::vector<int> opacities;
    for (int step = 0; step < 5; ++step) {
        countMoves(tool, nearTheLeftHand, 17);
        opacities.push_back(display("hand_l")->getOpacity());
    }
    // Four more steps bring 204 down to 0. The fifth finds the area already at 0 and changes
    // nothing.
    EXPECT_EQ(opacities, (std::vector<int>{153, 102, 51, 0, 0}));
    // One report from the first step and four from the loop; the last seventeen moves over the
    // invisible area add none.
    EXPECT_EQ(done().size(), 5u);
}

struct PauseCase {
    std::string name;
    std::string logic;
    int shownOpacity;  // what a hit makes of the display
};

class WhilePaused : public GameHitAreaLogicsTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(WhilePaused, MovesDoNothingUntilThePauseIsLifted) {
    const PauseCase& c = GetParam();
    Tool* tool = open({c.logic, "hand", "", "particle/star_2.plist"});
    // Starts the displays at the opposite of what a hit produces, 0 for Logic_5_Ext and 255 for
    // Logic_6_Ext, so that a hit always shows as a change.
    const uint8_t before = uint8_t(255 - c.shownOpacity);
    display("hand_l")->setOpacity(before);
    display("hand_r")->setOpacity(before);
    // A hit before the pause proves that the logic works in this setup; otherwise the silence
    // checked later would prove nothing.
    over(tool, LEFT_HAND, 1);
    ASSERT_EQ(done().size(), 1u);

    // Tries both classes, because each row opens only one of them and `logicOf` gives null for the
    // other.
    auto pause = [tool](bool paused) {
        if (auto* five = logicOf<Logic_5_Ext>(tool)) {
            five->setLogicPause(paused);
        }
        if (auto* six = logicOf<Logic_6_Ext>(tool)) {
            six->setLogicPause(paused);
        }
    };
    pause(true);
    engine::ParticleSystem* particle = tool->getLogic()->getParticle();
    ASSERT_NE(particle, nullptr);
    pickUp(tool);
    // Taken after the pick-up, since the touch-down itself may place the particle even during the
    // pause; only the moves that follow must leave it alone.
    const Vec2 parked = particle->getPosition();
    // The first move enters the hand and the next two begin on it, so without the pause they would
    // be hits.
    for (const Vec2& point : {RIGHT_HAND, RIGHT_HAND + Vec2(1, 0), RIGHT_HAND}) {
        engine.touchMoved(point);
    }
    EXPECT_EQ(particle->getPosition(), parked) << "the particle stays where the touch-down put it";
    engine.touchEnded(RIGHT_HAND);
    engine.step(1);
    EXPECT_EQ(done().size(), 1u);
    EXPECT_EQ(display("hand_r")->getOpacity(), before);

    pause(false);
    // A single move over the same hand now counts, which shows that the pause was lifted and that
    // the paused moves left nothing behind to be reported late.
    over(tool, RIGHT_HAND, 1);
    EXPECT_EQ(done().size(), 2u);
    EXPECT_EQ(display("hand_r")->getOpacity(), c.shownOpacity);
}

INSTANTIATE_TEST_SUITE_P(, WhilePaused,
                         ::testing::Values(PauseCase{"Logic_5_Ext", "Logic_5_Ext", 255},
                                           PauseCase{"Logic_6_Ext", "Logic_6_Ext", 0}),
                         engine::testing::CaseName());

}  // namespace
}  // namespace logic_test

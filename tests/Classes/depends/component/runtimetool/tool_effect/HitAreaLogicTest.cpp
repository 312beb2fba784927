// The hit-area and signal logics on the test activity, through real touches: the areas taken from the
// model's bones, the first area in name order, the previous point of a move, Logic_5's single report,
// Logic_6's report at every move, Logic_8's steps of 42 moves with their particle bursts, and Logic_7's
// event sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_effect/Logic_8.h"
#include "depends/component/runtimetool/tool_effect/OperateLogic_rect.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/runtimetool/tool_effect/LogicFixture.h"

namespace logic_test {
namespace {

using engine::Rect;

// The face: four 40 x 40 bones. World rectangles: eye_l 240..280 x 460..500, eye_r 360..400 x 460..500,
// eyebrow 300..340 x 520..560, mouth 300..340 x 380..420.
constexpr Vec2 LEFT_EYE(260, 480);
// The model stands at (320, 480) and eye_r at (60, 0) in it, so its centre is (380, 480).
constexpr Vec2 RIGHT_EYE(380, 480);
// Left of and below all four rectangles, so a move that begins here hits nothing.
constexpr Vec2 OUTSIDE(200, 300);
constexpr const char* STAR = "particle/star_2.plist";

class HitAreaLogicTest : public LogicTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because it starts the engine and adds the writable folder to
        // the search path. `bones` is merely described here; open() turns it into an armature, so
        // a test may still change it before opening.
        LogicTest::SetUp();
        write("grey.png", 40, 40, GREY);
        bones = {{"eye_l", Vec2(-60, 0), "grey.png"},
                 {"eye_r", Vec2(60, 0), "grey.png"},
                 {"eyebrow", Vec2(0, 60), "grey.png"},
                 {"mouth", Vec2(0, -80), "grey.png"}};
    }
    // Usable only after open(), which sets `model`.
    engine::Node* display(const std::string& bone) { return model->getBone(bone)->getDisplayRenderNode(); }
    std::vector<Heard> done() const { return heardOf(LOGIC_DONE); }
    // The particle bursts on the host.
    std::vector<engine::ParticleSystem*> bursts() const {
        std::vector<engine::ParticleSystem*> found;
        for (engine::Node* child : content->getChildren()) {
            auto* particle = dynamic_cast<engine::ParticleSystem*>(child);
            // Other particle systems on the host are skipped. A burst removes itself when it
            // finishes, so the result holds just those still alive, and its pointers should not be
            // kept across frames.
            if (particle && particle->isAutoRemoveOnFinish()) {
                found.push_back(particle);
            }
        }
        return found;
    }
};

struct AreaCase {
    std::string name;
    std::string part;
    std::vector<std::string> areas;
};

class HitAreas : public HitAreaLogicTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(HitAreas, AreTheDisplaysOfTheBonesWhoseNamesHoldThePart) {
    // The part travels in the table's boneName column. The names are compared as a vector, so
    // their order is checked as well.
    Tool* tool = open({"OperateLogic_rect", GetParam().part});
    std::vector<std::string> names;
    for (const auto& [name, rect] : logicOf<OperateLogic_rect>(tool)->getAreas()) {
        names.push_back(name);
    }
    EXPECT_EQ(names, GetParam().areas);
    // The "nose" row finds no area, and dereferencing begin() of an empty container is undefined.
    if (!names.empty()) {
        // A 40 x 40 picture is centred on its bone: eye_l at (-60, 0) has its centre at (260, 480)
        // and its corner at (240, 460); mouth at (0, -80) gives (320, 400) and (300, 380).
        EXPECT_EQ(logicOf<OperateLogic_rect>(tool)->getAreas().begin()->second,
                  GetParam().part == "mouth" ? Rect(300, 380, 40, 40) : Rect(240, 460, 40, 40));
    }
}

INSTANTIATE_TEST_SUITE_P(, HitAreas,
                         ::testing::Values(AreaCase{"a_part_of_names", "eye", {"eye_l", "eye_r", "eyebrow"}},
                                           AreaCase{"every_bone", "", {"eye_l", "eye_r", "eyebrow", "mouth"}},
                                           AreaCase{"one_bone", "mouth", {"mouth"}},
                                           AreaCase{"no_bone", "nose", {}}),
                         engine::testing::CaseName());

struct PointCase {
    std::string name;
    Vec2 point;
    std::string answer;
};

class IsInRect : public LogicTest, public ::testing::WithParamInterface<PointCase> {};

// Two overlapping 40 x 40 areas: b_2 at 300..340 and b_1 at 310..350, both 460..500.
TEST_P(IsInRect, AnswersTheFirstAreaInNameOrderEdgesIncluded) {
    write("grey.png", 40, 40, GREY);
    // b_2 is listed first on purpose: at (325, 480), inside both areas, an answer in bone order
    // would be b_2, while name order gives b_1.
    bones = {{"b_2", Vec2(0, 0), "grey.png"}, {"b_1", Vec2(10, 0), "grey.png"}};
    Tool* tool = open({"OperateLogic_rect", "b_"});
    EXPECT_EQ(logicOf<OperateLogic_rect>(tool)->isInRect(GetParam().point), GetParam().answer);
}

// The edges count as inside: x = 350 still hits b_1 and 350.5 does not. The point (340, 500) is a
// corner of b_2 but also on the top edge of b_1, so the earlier name wins.
INSTANTIATE_TEST_SUITE_P(, IsInRect,
                         ::testing::Values(PointCase{"in_both", Vec2(325, 480), "b_1"},
                                           PointCase{"in_the_later_name_only", Vec2(305, 470), "b_2"},
                                           PointCase{"on_a_corner_of_one_and_inside_the_other",
                                                     Vec2(340, 500), "b_1"},
                                           PointCase{"on_the_left_edge", Vec2(300, 460), "b_2"},
                                           PointCase{"on_the_right_edge", Vec2(350, 480), "b_1"},
                                           PointCase{"past_the_right_edge", Vec2(350.5f, 480), "no_rect"},
                                           PointCase{"above", Vec2(320, 501), "no_rect"}),
                         engine::testing::CaseName());

TEST_F(HitAreaLogicTest, Logic5ShowsAnAreaAndReportsItOnceOnTheMoveAfterTheFingerEnteredIt) {
    Tool* tool = open({"Logic_5", "eye"});
    // Starts hidden, so that the rise to 255 can be seen.
    display("eye_l")->setOpacity(0);
    pickUp(tool);
    engine.touchMoved(OUTSIDE);
    engine.touchMoved(LEFT_EYE);  // starts outside: nothing yet
    EXPECT_TRUE(done().empty());
    EXPECT_EQ(display("eye_l")->getOpacity(), 0);
    // The hit is judged by where a move begins. The previous move began at OUTSIDE and ended on
    // the eye; this one begins on the eye, so it reports.
    engine.touchMoved(LEFT_EYE + Vec2(2, 0));
    EXPECT_EQ(done(), (std::vector<Heard>{{LOGIC_DONE, "Logic_5", "eye_l"}}));
    EXPECT_EQ(display("eye_l")->getOpacity(), 255);
    for (const Vec2& point : jiggle(LEFT_EYE, 5)) {
        engine.touchMoved(point);
    }
    engine.touchEnded(LEFT_EYE);
    // Only the last move begins on eye_r. The earlier moves that begin on eye_l add nothing, even
    // though this is a new touch, because that area has already been reported and removed.
    stroke(tool, {LEFT_EYE, LEFT_EYE + Vec2(1, 0), RIGHT_EYE, RIGHT_EYE + Vec2(1, 0)});

    EXPECT_EQ(done(),
              (std::vector<Heard>{{LOGIC_DONE, "Logic_5", "eye_l"}, {LOGIC_DONE, "Logic_5", "eye_r"}}));
    EXPECT_EQ(logicOf<OperateLogic_rect>(tool)->getAreas().count("eye_l"), 0u);
}

TEST_F(HitAreaLogicTest, Logic6HidesAnAreaAndReportsItAtEveryMoveOverIt) {
    Tool* tool = open({"Logic_6", "eye"});
    // Six moves are sent and five reports expected: the first move begins on the tool, and the
    // five jiggles each begin on the eye.
    std::vector<Vec2> points = {RIGHT_EYE};
    for (const Vec2& point : jiggle(RIGHT_EYE, 5)) {
        points.push_back(point);
    }
    stroke(tool, points);

    EXPECT_EQ(done(), std::vector<Heard>(5, Heard{LOGIC_DONE, "Logic_6", "eye_r"}));
    EXPECT_EQ(display("eye_r")->getOpacity(), 0);
    EXPECT_EQ(display("eye_l")->getOpacity(), 255);
}

TEST_F(HitAreaLogicTest, Logic8FadesAnAreaByFiftyOneEveryFortySecondMoveFiveTimes) {
    Tool* tool = open({"Logic_8", "eye", "", STAR});
    countMoves(tool, LEFT_EYE, 41);
    EXPECT_TRUE(done().empty());
    countMoves(tool, LEFT_EYE, 1);  // in a new touch: the counter lasts
    EXPECT_EQ(done(), std::vector<Heard>(1, Heard{LOGIC_DONE, "Logic_8", "eye_l"}));
    EXPECT_EQ(display("eye_l")->getOpacity(), 204);
    EXPECT_EQ(bursts().size(), 1u);

    std::vector<int> opacities;
    for (int step = 0; step < 5; ++step) {
        // With 204 left after the first step, four more give 153, 102, 51 and 0. The fifth finds
        // the area already at 0 and adds no report, so the total is 5 and not 6.
        countMoves(tool, LEFT_EYE, 42);
        opacities.push_back(display("eye_l")->getOpacity());
    }
    EXPECT_EQ(opacities, (std::vector<int>{153, 102, 51, 0, 0}));
    EXPECT_EQ(done().size(), 5u);
    EXPECT_EQ(display("eye_r")->getOpacity(), 255);
}

TEST_F(HitAreaLogicTest, Logic8BurstsTheParticleWhereTheStepsMoveBegan) {
    Tool* tool = open({"Logic_8", "mouth", "", STAR});
    // Ten units off the mouth's centre (320, 400) in both directions, so a burst placed at the
    // area's centre would fail.
    const Vec2 mouth(310, 390);
    countMoves(tool, mouth, 42);
    // ASSERT stops the test here, since front() on an empty vector is undefined.
    ASSERT_EQ(bursts().size(), 1u);
    // The 42nd counted move began on the jiggle's first point.
    EXPECT_NEAR(bursts().front()->getPosition().x, mouth.x, 0.01f);
    EXPECT_NEAR(bursts().front()->getPosition().y, mouth.y, 0.01f);
}

struct SignalCase {
    std::string name;
    bool drag;
    std::vector<std::string> events;
};

class Logic7Signals : public HitAreaLogicTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(Logic7Signals, TellEveryPhaseOfTheTouchWithTheBeansBoneName) {
    // No bone of the model is called "back": the name is expected to come through as the event's
    // text without a matching area.
    Tool* tool = open({"Logic_7", "back"});
    if (GetParam().drag) {
        stroke(tool, {Vec2(150, 350), Vec2(200, 400), Vec2(250, 450)});
    } else {
        engine.tap(centreOf(tool));
        engine.step(1);
    }
    std::vector<Heard> expected;
    for (const std::string& event : GetParam().events) {
        expected.push_back({event, "Logic_7", "back"});
    }
    // Compares everything heard, not just LOGIC_DONE, so an extra event or a wrong order fails
    // too. The drag's three points account for its three LOGIC_MOVE entries.
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(display("eye_l")->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(
    , Logic7Signals,
    ::testing::Values(SignalCase{"a_tap", false, {LOGIC_CLICK}},
                      SignalCase{
                          "a_drag", true, {LOGIC_BEGIN, LOGIC_MOVE, LOGIC_MOVE, LOGIC_MOVE, LOGIC_DONE}}),
    engine::testing::CaseName());

class WithoutAModel : public HitAreaLogicTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(WithoutAModel, NothingIsHit) {
    // With no bones openAll passes an empty model name, and the activity then places no model.
    bones.clear();
    Tool* tool = open({GetParam(), ""});
    // Fifty moves are more than the 42 Logic_8 needs for a step, so silence is not just a matter
    // of too few moves. The empty part would match every bone if there were any.
    countMoves(tool, LEFT_EYE, 50);
    EXPECT_TRUE(logicOf<OperateLogic_rect>(tool)->getAreas().empty());
    EXPECT_TRUE(heard.empty());
}

// The parameters are plain strings with no name field, so the lambda uses the logic's own name,
// which is valid in a gtest name.
INSTANTIATE_TEST_SUITE_P(, WithoutAModel, ::testing::Values("Logic_5", "Logic_6", "Logic_8"),
                         [](const ::testing::TestParamInfo<std::string>& logic) { return logic.param; });

}  // namespace
}  // namespace logic_test

// The game's painting and erasing logics on the test activity, through real touches on its model's bone
// canvases, read back as pixels: the three picture patterns, a new item at once or at the next touch-down,
// the brush loaded afresh, two brushes sharing a canvas, strokes that fade after the release, the eraser
// that restores erase mode at its release and the remover that paints the pictures back.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "component/effect/GameBubbleLogics.h"
#include "component/effect/GameHitAreaLogics.h"
#include "component/effect/GamePaintingLogics.h"
#include "component/effect/LogicEyeMask_1.h"
#include "depends/component/smearnode/SmearBone.h"
#include "engine/base/ReleasePool.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/runtimetool/tool_effect/LogicFixture.h"

namespace logic_test {
namespace {

using engine::testing::expectNear;

// Pictures and bones have the same side, so a canvas pixel matches one world unit: column 5 of the
// lips lies at world x 305.
constexpr int SIDE = 40;
// The lips canvas covers 300..340 x 460..500; the cheek's 560..600.
constexpr float LIPS_BOTTOM = 460;
constexpr float CHEEK_BOTTOM = 560;

class GamePaintingLogicsTest : public LogicTest {
  protected:
    void SetUp() override {
        LogicTest::SetUp();
        write("grey.png", SIDE, SIDE, GREY);
        // MyLogic_6 reads its pictures from "cake", the other painters from "makeup". Equal files
        // in both folders let one test run with either kind.
        for (const char* folder : {"makeup/lips", "cake/lips"}) {
            write(std::string(folder) + "/1.png", SIDE, SIDE, RED);
            write(std::string(folder) + "/3.png", SIDE, SIDE, BLUE);
            write(std::string(folder) + "/5.png", SIDE, SIDE, BLUE);
        }
        write("makeup/blush/1/1.png", SIDE, SIDE, GREY);
        // Item 3 has a different colour in each type folder, so a painted pixel tells which folder
        // was read.
        write("makeup/blush/1/3.png", SIDE, SIDE, RED);
        write("makeup/blush/2/3.png", SIDE, SIDE, BLUE);
        write("green.png", SIDE, SIDE, GREEN);
        write("thin.png", 4, 4, OPAQUE_WHITE);
        bones = {{"lips", Vec2(0, 0), "grey.png"}, {"cheek", Vec2(0, 100), "grey.png"}};
    }
    SmearBone* canvasOf(const std::string& bone) {
        // Gives null when the bone's display is not a smear canvas, which is why several tests
        // assert the pointer before using it.
        return dynamic_cast<SmearBone*>(model->getBone(bone)->getDisplayRenderNode());
    }
    // Moves along canvas row `row` of the bone at the world x of `xs`.
    void moveAlong(float bottom, int row, const std::vector<float>& xs) {
        // Row 0 is the bottom row of the canvas, so row 10 of the lips lies at world y 470.
        for (float x : xs) {
            engine.touchMoved(Vec2(x, bottom + float(row)));
        }
    }
    // A whole stroke across the bone along canvas row `row`, coming from below.
    void across(Tool* tool, float bottom, int row) {
        pickUp(tool);
        engine.touchMoved(Vec2(250, 300));
        // The moves begin and end 20 outside the canvas, which spans x 300 to 340, so the stroke
        // inks the full width and leaves no unpainted end.
        moveAlong(bottom, row, {280, 290, 300, 310, 320, 330, 340, 350, 360});
        engine.touchEnded(Vec2(360, bottom + float(row)));
        // One frame runs after the release, before the caller reads the canvas. Tests of anything
        // timed from the release must count it.
        engine.step(1);
    }
};

struct PathCase {
    std::string name;
    std::string logic;
    std::string path;  // of item 4 of the category eyeshadow
};

class PicturePatterns : public GamePaintingLogicsTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PicturePatterns, NameTheChosenItemsPicture) {
    Tool* tool = open({GetParam().logic, "lips", "eyeshadow"});
    // All five logics are reached through Logic_10, so they have to derive from it; a class that
    // did not would give null here.
    auto* logic = logicOf<Logic_10>(tool);
    ASSERT_NE(logic, nullptr);
    logic->updateIndex(4);
    // The path is compared without any stroke, so choosing an item must build it at once.
    // Logic_10_Type alone adds a folder, its starting type 1, and MyLogic_6 alone replaces
    // "makeup" with "cake".
    EXPECT_EQ(logic->getTargetPath(), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    , PicturePatterns,
    ::testing::Values(PathCase{"MyLogic_4", "MyLogic_4", "makeup/eyeshadow/4.png"},
                      PathCase{"MyLogic_4_s", "MyLogic_4_s", "makeup/eyeshadow/4.png"},
                      PathCase{"MyLogic_4_s_alpha", "MyLogic_4_s_alpha", "makeup/eyeshadow/4.png"},
                      PathCase{"Logic_10_Type", "Logic_10_Type", "makeup/eyeshadow/1/4.png"},
                      PathCase{"MyLogic_6", "MyLogic_6", "cake/eyeshadow/4.png"}),
    engine::testing::CaseName());

TEST(GameLogicNames, MakeEachItsOwnClass) {
    // This test has no fixture to register the names, so it does so itself before creating
    // anything.
    registerGameRuntimes(RuntimeFactory::getInstance());
    // `std::type_index` wraps the type information because `std::type_info` itself cannot be
    // copied into a vector.
    const std::vector<std::pair<std::string, std::type_index>> classes = {
        {"MyLogic_4", typeid(MyLogic_4)},
        {"MyLogic_4_s", typeid(MyLogic_4_s)},
        {"MyLogic_4_s_alpha", typeid(MyLogic_4_s_alpha)},
        {"Logic_10_Type", typeid(Logic_10_Type)},
        {"MyLogic_6", typeid(MyLogic_6)},
        {"MyLogic_e1", typeid(MyLogic_e1)},
        {"MyLogic_11", typeid(MyLogic_11)},
        {"Logic_11_Remover", typeid(Logic_11_Remover)},
        {"MyLogic_3", typeid(MyLogic_3)},
        {"MyLogic_e6", typeid(MyLogic_e6)},
        {"MyLogic_e8", typeid(MyLogic_e8)},
        {"Logic_5_Ext", typeid(Logic_5_Ext)},
        {"Logic_6_Ext", typeid(Logic_6_Ext)},
        {"MyLogic_1", typeid(MyLogic_1)},
        {"MyLogic_5", typeid(MyLogic_5)},
        {"MyLogic_2", typeid(MyLogic_2)},
        {"MyLogic_e4", typeid(MyLogic_e4)},
        {"LogicEyeMask_1", typeid(LogicEyeMask_1)}};
    for (const auto& [name, type] : classes) {
        OperateLogic* logic = RuntimeFactory::getInstance()->createLogic(name);
        ASSERT_NE(logic, nullptr) << name;
        // Dereferencing gives the class of the object itself, not OperateLogic. The match is
        // exact, so a name registered with a parent class, such as Logic_6 for Logic_6_Ext, would
        // fail.
        EXPECT_EQ(std::type_index(typeid(*logic)), type) << name;
    }
    // No frame runs in this test, so the pool is drained by hand to let go of the logics created
    // above.
    engine::ReleasePool::getInstance()->drain();
}

TEST_F(GamePaintingLogicsTest, APictureTypeEntersThePathWithTheNextItemNumber) {
    Tool* tool = open({"Logic_10_Type", "lips", "blush"});
    auto* logic = logicOf<Logic_10_Type>(tool);
    logic->updateIndex(3);
    EXPECT_EQ(logic->getTargetPath(), "makeup/blush/1/3.png");
    across(tool, LIPS_BOTTOM, 10);
    expectNear(at(read(canvasOf("lips")), 20, 10), RED, 0, "makeup/blush/1/3.png");

    logic->setType(2);
    // Setting the type alone leaves the current picture in place, so a type change does not show
    // until an item is chosen.
    EXPECT_EQ(logic->getTargetPath(), "makeup/blush/1/3.png");
    // The same number 3 is chosen again on purpose: the path must be rebuilt even when the index
    // has not changed, or the new type would never be picked up.
    logic->updateIndex(3);
    EXPECT_EQ(logic->getTargetPath(), "makeup/blush/2/3.png");
}

struct MidStrokeCase {
    std::string name;
    std::string logic;
    long item;           // chosen in the middle of the first stroke
    Color4B secondHalf;  // what the rest of that stroke reveals
};

class ItemChosenMidStroke : public GamePaintingLogicsTest,
                            public ::testing::WithParamInterface<MidStrokeCase> {};

// Item 1 is red, items 3 and 5 blue, under both "makeup/lips" and "cake/lips".
TEST_P(ItemChosenMidStroke, ReachesTheStrokeAtOnceOrWaitsForTheNextTouch) {
    const MidStrokeCase& c = GetParam();
    Tool* tool = open({c.logic, "lips", "lips"});
    pickUp(tool);
    engine.touchMoved(Vec2(250, 300));
    // The first half stops at world x 320, the middle of the canvas, with the touch still down
    // while the new item is chosen.
    moveAlong(LIPS_BOTTOM, 10, {280, 290, 300, 310, 320});
    logicOf<Logic_10>(tool)->updateIndex(c.item);
    moveAlong(LIPS_BOTTOM, 10, {330, 340, 350, 360});
    engine.touchEnded(Vec2(360, LIPS_BOTTOM + 10));
    engine.step(1);

    Image* image = read(canvasOf("lips"));
    expectNear(at(image, 5, 10), RED, 0, "painted before the choice");
    // Column 35 is world x 335, reached only by the moves after the choice, and column 5 is x 305,
    // reached only before it. Together they show where the colour switched.
    expectNear(at(image, 35, 10), c.secondHalf, 0, "painted after the choice");
    // A second stroke on another row, started by a new touch-down, must be blue for every logic,
    // including MyLogic_6, which finishes the first stroke in red.
    across(tool, LIPS_BOTTOM, 30);
    expectNear(at(read(canvasOf("lips")), 5, 30), BLUE, 0, "the next stroke");
}

INSTANTIATE_TEST_SUITE_P(, ItemChosenMidStroke,
                         ::testing::Values(MidStrokeCase{"MyLogic_4", "MyLogic_4", 3, BLUE},
                                           MidStrokeCase{"MyLogic_4_s", "MyLogic_4_s", 3, BLUE},
                                           MidStrokeCase{"MyLogic_4_s_alpha", "MyLogic_4_s_alpha", 3, BLUE},
                                           MidStrokeCase{"MyLogic_6", "MyLogic_6", 5, RED}),
                         engine::testing::CaseName());

TEST_F(GamePaintingLogicsTest, ABrushChangedInTheBeanTakesEffectAtTheNextTouchDown) {
    Tool* tool = open({"MyLogic_4", "lips", "lips"});
    // The bean is changed after the tool was opened, so the test fails if the brush is loaded only
    // once, at opening.
    tool->getToolBean()->brushPath = "thin.png";
    across(tool, LIPS_BOTTOM, 20);
    Image* image = read(canvasOf("lips"));
    // The stroke spans the full width of 40 and is as high as the new brush: 40 * 4 = 160 inked
    // pixels.
    EXPECT_EQ(inked(image), SIDE * 4) << "a stroke four points high";
}

TEST_F(GamePaintingLogicsTest, TwoBrushesOnOneBoneShareItsCanvasAndEachTouchBringsItsOwnPicture) {
    // Replaces the red picture of the set-up before the tools are opened. With red in both folders
    // the two brushes could not be told apart.
    write("cake/lips/1.png", SIDE, SIDE, GREEN);
    const std::vector<Tool*> tools = openAll({{"MyLogic_4", "lips", "lips"}, {"MyLogic_6", "lips", "lips"}});
    Tool* lipstick = tools[0];
    Tool* cake = tools[1];
    SmearBone* canvas = canvasOf("lips");
    ASSERT_NE(canvas, nullptr);
    // The second tool must adopt the canvas already on the bone. One of its own would replace the
    // display and lose what the other tool had painted.
    EXPECT_EQ(logicOf<MyLogic_6>(cake)->getCanvas(), canvas);

    across(lipstick, LIPS_BOTTOM, 5);
    across(cake, LIPS_BOTTOM, 20);
    // The lipstick paints again after the cake, without a new item being chosen, so its touch-down
    // must put its own picture back on the shared canvas. The three strokes lie 15 rows apart and
    // are sampled on their own rows.
    across(lipstick, LIPS_BOTTOM, 35);

    Image* image = read(canvas);
    expectNear(at(image, 20, 5), RED, 0, "the lipstick");
    expectNear(at(image, 20, 20), GREEN, 0, "the cake");
    expectNear(at(image, 20, 35), RED, 0, "the lipstick again");
    // Sharing does not move the canvas from one tool to the other: both logics keep it among their
    // results.
    EXPECT_TRUE(lipstick->getLogic()->getLogicResults().contains(canvas));
    EXPECT_TRUE(cake->getLogic()->getLogicResults().contains(canvas));
}

TEST_F(GamePaintingLogicsTest, MyLogicE1FadesEveryStrokeAwayWithinAThirdOfASecondOfItsRelease) {
    Tool* tool = open({"MyLogic_e1", "cheek", "green.png"});
    across(tool, CHEEK_BOTTOM, 10);
    SmearBone* canvas = canvasOf("cheek");
    ASSERT_NE(canvas, nullptr);
    // `across` has already run one frame after the release, so the fade is under way while the ink
    // is still there.
    EXPECT_GT(inked(read(canvas)), 0);
    EXPECT_LT(canvas->getSprite()->getOpacity(), 255);
    EXPECT_LT(canvas->getSprite()->getColor().g, 255) << "darkening";

    // With the frame run by `across` this makes 19 frames, just under a third of a second at sixty
    // frames a second.
    engine.step(18);
    EXPECT_EQ(inked(read(canvas)), 0);
    // The opacity has to return to 255 once the canvas is cleared, otherwise the next stroke would
    // be painted on an invisible sprite.
    EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);
    across(tool, CHEEK_BOTTOM, 30);
    // The first stroke must be gone from the canvas itself and not merely hidden by the fade, or
    // it would reappear together with the second one.
    EXPECT_EQ(at(read(canvas), 20, 10).a, 0);
    EXPECT_GT(at(read(canvas), 20, 30).a, 0) << "the next stroke starts on an empty canvas";
}

struct ReleaseModeCase {
    std::string name;
    std::string logic;
    // The mode expected after the canvas was set to PAINT during the stroke: PAINT if the release
    // leaves it alone, ERASE if the release sets it again.
    SmearNode::PaintType afterRelease;
};

class EraserRelease : public GamePaintingLogicsTest, public ::testing::WithParamInterface<ReleaseModeCase> {};

// A painter's canvas on the cheek, switched back to paint by hand while the eraser's stroke is under way.
TEST_P(EraserRelease, LeavesTheCanvasInItsMode) {
    const std::vector<Tool*> tools =
        openAll({{"Logic_1", "cheek", "green.png"}, {GetParam().logic, "{cheek}"}});
    Tool* painter = tools[0];
    Tool* eraser = tools[1];
    // The painter's stroke comes first, so that the cheek has a painted canvas when the eraser is
    // picked up.
    across(painter, CHEEK_BOTTOM, 10);
    pickUp(eraser);
    // Set after the pick-up, so it overrides whatever the touch-down chose. If the canvas is in
    // erase mode at the end, the release put it there.
    canvasOf("cheek")->setPaintType(SmearNode::PAINT);
    // The eraser is released where it was picked up, without a move, so no erasing stroke can
    // affect the mode.
    engine.touchEnded(centreOf(eraser));
    engine.step(1);
    EXPECT_EQ(canvasOf("cheek")->getPaintType(), GetParam().afterRelease);
    EXPECT_EQ(heardOf(LOGIC_DONE).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, EraserRelease,
                         ::testing::Values(ReleaseModeCase{"Logic_11_as_it_is", "Logic_11", SmearNode::PAINT},
                                           ReleaseModeCase{"MyLogic_11_erasing_again", "MyLogic_11",
                                                           SmearNode::ERASE}),
                         engine::testing::CaseName());

TEST_F(GamePaintingLogicsTest, TheRemoverErasesAndSetToPaintBringsThePictureBack) {
    const std::vector<Tool*> tools =
        openAll({{"Logic_1", "cheek", "green.png"}, {"Logic_11_Remover", "{cheek}"}});
    Tool* painter = tools[0];
    Tool* remover = tools[1];
    auto* logic = logicOf<Logic_11_Remover>(remover);
    EXPECT_EQ(logic->getPaintType(), SmearNode::ERASE);
    across(painter, CHEEK_BOTTOM, 10);
    across(remover, CHEEK_BOTTOM, 10);
    // The remover follows the same row as the painter, so its stroke covers the painted strip
    // completely and no inked pixel may remain.
    EXPECT_EQ(inked(read(canvasOf("cheek"))), 0);

    // The same tool is switched over, without being opened again; the new mode must apply from its
    // next stroke.
    logic->setPaintType(SmearNode::PAINT);
    across(remover, CHEEK_BOTTOM, 10);
    Image* image = read(canvasOf("cheek"));
    // A full strip is back, as wide as the canvas and as high as the brush, so the restored area
    // matches a normal stroke.
    EXPECT_EQ(inked(image), SIDE * BRUSH_SIDE);
    // The remover's row names no picture, so the green has to come from the one the painter gave
    // to the canvas.
    expectNear(at(image, 20, 10), GREEN, 0, "painted back");
    // Three strokes were made in all, one by the painter and two by the remover, yet two begin and
    // two done events are expected.
    EXPECT_EQ(heardOf(LOGIC_BEGIN).size(), 2u);
    EXPECT_EQ(heardOf(LOGIC_DONE).size(), 2u);
}

}  // namespace
}  // namespace logic_test

// The erasing logics on the test activity, through real touches on the canvases of its model's bones, read
// back as pixels: Logic_2's layer shown from the set-up and scrubbed away 20 times a second by 8 % under a
// resting finger, Logic_11 erasing only what painters left and picking up their canvases at touch-down, and
// Logic_SmearBones filling fresh layers at the first touch and erasing them from the second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_effect/Logic_11.h"
#include "depends/component/runtimetool/tool_effect/Logic_2.h"
#include "depends/component/runtimetool/tool_effect/Logic_SmearBones.h"
#include "depends/component/smearnode/SmearBone.h"
#include "engine/skeleton/Skin.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/runtimetool/tool_effect/LogicFixture.h"

namespace logic_test {
namespace {

constexpr Color4B MUD(120, 80, 40, 255);
// Three 40 x 40 bones of the model, one above the other: lips 300..340 x 380..420, skin 460..500, cheek
// 540..580 (their bottom edges, in world space).
const std::map<std::string, float> BOTTOM = {{"lips", 380}, {"skin", 460}, {"cheek", 540}};
constexpr int SIDE = 40;
constexpr int FULL = SIDE * SIDE;

class ErasingLogicTest : public LogicTest {
  protected:
    void SetUp() override {
        LogicTest::SetUp();
        write("grey.png", SIDE, SIDE, GREY);
        write("mud.png", SIDE, SIDE, MUD);
        write("green.png", SIDE, SIDE, GREEN);
        bones = {{"lips", Vec2(0, -80), "grey.png"},
                 {"skin", Vec2(0, 0), "grey.png"},
                 {"cheek", Vec2(0, 80), "grey.png"}};
    }
    SmearBone* canvasOf(const std::string& bone) {
        return dynamic_cast<SmearBone*>(model->getBone(bone)->getDisplayRenderNode());
    }
    // A stroke across the bone along canvas row `row`, from left of it to right of it, coming from below.
    void across(Tool* tool, const std::string& bone, int row) {
        const float y = BOTTOM.at(bone) + float(row);
        std::vector<Vec2> points = {Vec2(250, 300), Vec2(280, y)};
        for (float x = 290; x <= 360; x += 10) {
            points.push_back(Vec2(x, y));
        }
        stroke(tool, points);
    }
    // A stroke down the middle of all three bones.
    void downTheMiddle(Tool* tool) {
        std::vector<Vec2> points = {Vec2(250, 300), Vec2(320, 370)};
        for (float y = 380; y <= 590; y += 10) {
            points.push_back(Vec2(320, y));
        }
        stroke(tool, points);
    }
    // The scrubber standing on the middle of the skin's canvas, so that the touch that takes it begins over
    // the layer.
    Tool* scrubberOnTheSkin() {
        Tool* tool = open({"Logic_2", "skin", "mud.png"});
        standAt(tool, MODEL_AT);
        return tool;
    }
};

TEST_F(ErasingLogicTest, Logic2ShowsTheWholeLayerAsSoonAsTheToolIsSetUp) {
    Tool* tool = open({"Logic_2", "skin", "mud.png"});
    SmearBone* canvas = canvasOf("skin");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(logicOf<Logic_2>(tool)->getCanvas(), canvas);
    Image* image = read(canvas);
    EXPECT_EQ(inked(image), FULL);
    engine::testing::expectNear(at(image, 20, 20), MUD, 0, "the layer");
}

TEST_F(ErasingLogicTest, Logic2WithALayerThatCannotBeLoadedMakesNoCanvas) {
    Tool* tool = open({"Logic_2", "skin", "missing.png"});
    EXPECT_EQ(logicOf<Logic_2>(tool)->getCanvas(), nullptr);
    EXPECT_NE(dynamic_cast<engine::Skin*>(model->getBone("skin")->getDisplayRenderNode()), nullptr);
}

TEST_F(ErasingLogicTest, Logic2HeldDownWithoutMovingStampsNothing) {
    Tool* tool = scrubberOnTheSkin();
    pickUp(tool);
    EXPECT_TRUE(logicOf<Logic_2>(tool)->isPainting());
    engine.step(30);
    engine.touchEnded(MODEL_AT);
    engine.step(1);

    EXPECT_FALSE(logicOf<Logic_2>(tool)->isPainting());
    Image* image = read(canvasOf("skin"));
    EXPECT_EQ(engine::testing::countPixels(image, [](const Color4B& c) { return c.a == 255; }), FULL);
    EXPECT_EQ(heard, (std::vector<Heard>{{LOGIC_BEGIN, "Logic_2", "skin"}, {LOGIC_DONE, "Logic_2", "skin"}}));
}

// After a move of 1.5 points the last segment is one stamp of the 8 x 8 brush at the touch's first point
// (the canvas's middle), stamped again every 0.05 s (three frames) while the finger rests.
TEST_F(ErasingLogicTest, Logic2GoesOnFadingTheLastSegmentUnderARestingFinger) {
    Tool* tool = scrubberOnTheSkin();
    pickUp(tool);
    engine.touchMoved(MODEL_AT + Vec2(1.5f, 0));
    auto alpha = [this] { return int(at(read(canvasOf("skin")), 20, 20).a); };
    int before = 255;
    for (int stamp = 1; stamp <= 10; ++stamp) {
        engine.step(2);
        EXPECT_EQ(alpha(), before) << "between stamps " << stamp;
        engine.step(1);
        // Each stamp keeps 92 % (as an 8-bit alpha, 235 / 255) of what lies under the brush.
        EXPECT_NEAR(alpha(), before * 0.92f, 1.5f) << "stamp " << stamp;
        before = alpha();
    }
    engine.touchEnded(MODEL_AT + Vec2(1.5f, 0));
    const int faded = at(read(canvasOf("skin")), 20, 20).a;
    engine.step(30);

    Image* image = read(canvasOf("skin"));
    EXPECT_EQ(at(image, 20, 20).a, faded) << "the timer stopped with the release";
    EXPECT_EQ(at(image, 20 - BRUSH_SIDE / 2 - 1, 20).a, 255) << "beside the brush";
    EXPECT_EQ(at(image, 20 + BRUSH_SIDE / 2, 20).a, 255) << "beside the brush";
}

// A painter leaves green on the cheek; the multi-bone eraser lists the lips and the cheek.
TEST_F(ErasingLogicTest, Logic11ErasesWhatAPainterLeftOnceItsCanvasExists) {
    const std::vector<Tool*> tools =
        openAll({{"Logic_1", "cheek", "green.png"}, {"Logic_11", "{lips,cheek}"}});
    Tool* painter = tools[0];
    Tool* eraser = tools[1];
    EXPECT_EQ(logicOf<Logic_11>(eraser)->getPendingNames(), (std::vector<std::string>{"lips", "cheek"}));
    EXPECT_EQ(engine.logCount("bone name = cheek"), 1u);

    across(eraser, "cheek", 10);  // nothing to erase yet
    EXPECT_EQ(canvasOf("cheek"), nullptr);
    across(painter, "cheek", 10);
    ASSERT_NE(canvasOf("cheek"), nullptr);
    const int painted = inked(read(canvasOf("cheek")));
    EXPECT_EQ(painted, SIDE * BRUSH_SIDE);
    across(eraser, "cheek", 10);

    EXPECT_EQ(inked(read(canvasOf("cheek"))), 0);
    EXPECT_EQ(logicOf<Logic_11>(eraser)->getPendingNames(), (std::vector<std::string>{"lips"}));
    EXPECT_EQ(heardOf(LOGIC_DONE), (std::vector<Heard>(2, Heard{LOGIC_DONE, "Logic_11", "{lips,cheek}"})));
}

TEST_F(ErasingLogicTest, Logic11WithoutBracesNamesNoBone) {
    const std::vector<Tool*> tools = openAll({{"Logic_1", "cheek", "green.png"}, {"Logic_11", "cheek"}});
    Tool* painter = tools[0];
    Tool* eraser = tools[1];
    across(painter, "cheek", 10);
    across(eraser, "cheek", 10);

    EXPECT_EQ(inked(read(canvasOf("cheek"))), SIDE * BRUSH_SIDE);
    EXPECT_TRUE(logicOf<Logic_11>(eraser)->getScibbleNodes().empty());
    EXPECT_EQ(heardOf(LOGIC_BEGIN).size(), 1u);
}

struct LayersCase {
    std::string name;
    std::string bones;
    std::string layers;
    std::map<std::string, Color4B> expected;  // bone -> its layer
};

class SmearBonesLayers : public ErasingLogicTest, public ::testing::WithParamInterface<LayersCase> {};

TEST_P(SmearBonesLayers, FillAtTheFirstTouchAndAreErasedFromTheSecond) {
    const LayersCase& c = GetParam();
    Tool* tool = open({"Logic_SmearBones", c.bones, c.layers});
    downTheMiddle(tool);
    for (const auto& [bone, layer] : c.expected) {
        ASSERT_NE(canvasOf(bone), nullptr) << bone;
        Image* image = read(canvasOf(bone));
        EXPECT_EQ(inked(image), FULL) << bone << " after the first touch";
        engine::testing::expectNear(at(image, 20, 20), layer, 0, bone + "'s layer");
    }
    EXPECT_EQ(canvasOf("skin"), nullptr);

    downTheMiddle(tool);
    for (const auto& [bone, layer] : c.expected) {
        Image* image = read(canvasOf(bone));
        EXPECT_EQ(at(image, 20, 20).a, 0) << bone << " under the second stroke";
        engine::testing::expectNear(at(image, 5, 20), layer, 0, bone + " beside the stroke");
        EXPECT_TRUE(tool->getLogic()->getLogicResults().contains(canvasOf(bone))) << bone;
    }
}

INSTANTIATE_TEST_SUITE_P(
    , SmearBonesLayers,
    ::testing::Values(
        LayersCase{"one_layer_for_two_bones", "{lips,cheek}", "mud.png", {{"lips", MUD}, {"cheek", MUD}}},
        LayersCase{"a_layer_for_each_bone",
                   "{lips,cheek}",
                   "{mud.png,green.png}",
                   {{"lips", MUD}, {"cheek", GREEN}}},
        LayersCase{"one_plain_name", "cheek", "green.png", {{"cheek", GREEN}}}),
    engine::testing::CaseName());

// Listing the bones again at every refresh of the bean made the first touch visit each bone twice: the
// second visit found the canvas the first had just filled and erased it at once.
TEST_F(ErasingLogicTest, SmearBonesSetUpTwiceListsEveryBoneOnceAndStillFillsAtTheFirstTouch) {
    Tool* tool = open({"Logic_SmearBones", "{lips,cheek}", "mud.png"});
    tool->setLogicData(*tool->getToolBean());
    EXPECT_EQ(logicOf<Logic_SmearBones>(tool)->getBoneNames(), (std::vector<std::string>{"lips", "cheek"}));
    EXPECT_EQ(logicOf<Logic_SmearBones>(tool)->getTargetPaths(), (std::vector<std::string>{"mud.png"}));

    downTheMiddle(tool);
    EXPECT_EQ(inked(read(canvasOf("lips"))), FULL);
    EXPECT_EQ(inked(read(canvasOf("cheek"))), FULL);
}

TEST_F(ErasingLogicTest, SmearBonesClearResultsFadesTheCanvasesItMade) {
    Tool* tool = open({"Logic_SmearBones", "{lips,cheek}", "mud.png"});
    downTheMiddle(tool);
    tool->getLogic()->clearResults();
    engine.step(20);
    EXPECT_EQ(inked(read(canvasOf("lips"))), 0);
    EXPECT_EQ(inked(read(canvasOf("cheek"))), 0);
}

TEST_F(ErasingLogicTest, SmearBonesWithoutALayerMakesNothing) {
    Tool* tool = open({"Logic_SmearBones", "{lips,cheek}"});
    downTheMiddle(tool);
    EXPECT_EQ(canvasOf("lips"), nullptr);
    EXPECT_EQ(canvasOf("cheek"), nullptr);
}

}  // namespace
}  // namespace logic_test

// The painting logics through real tools: registered by name, driven by touches through the router, painting
// on the canvas of a bone of a real armature. The make-up brush reveals the chosen item and keeps earlier
// strokes, tools on one bone share one canvas, canvases fade away in 0.3 s, the late results of Logic_1, the
// necklace painter's imprint, and models or bones that are missing. One scripted stroke is written out as a
// picture to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_effect/FrameworkRuntimes.h"
#include "depends/component/runtimetool/tool_effect/Logic_1.h"
#include "depends/component/runtimetool/tool_effect/Logic_10.h"
#include "depends/component/runtimetool/tool_effect/Logic_12.h"
#include "depends/component/runtimetool/tool_effect/Logic_9.h"
#include "depends/component/runtimetool/tool_effect/Logic_SmearClippingBone.h"
#include "depends/component/smearnode/SmearBone.h"
#include "depends/component/smearnode/SmearClippingBone.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/skeleton/Skin.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/Pictures.h"
#include "tests/Classes/depends/component/runtimetool/tool_core/ToolCoreFixture.h"

namespace toolcore_test {
namespace {

using engine::Armature;
using engine::Color4B;
using engine::Image;
using engine::Vec2;
using engine::testing::expectNear;

constexpr Color4B RED(255, 0, 0, 255);
constexpr Color4B BLUE(0, 0, 255, 255);
constexpr Color4B GREEN(0, 255, 0, 255);
constexpr Color4B TRANSPARENT(0, 0, 0, 0);

// The model stands at (320, 480); its bones "lips" (at the model's origin) and "cheek" (100 points higher)
// show 40 x 40 grey pictures, so a bone canvas covers 300..340 x 460..500 (lips) or 560..600 (cheek).
constexpr Vec2 MODEL_AT(320, 480);
// Written into the model file as the cheek bone's y and added again in rowHeight, so the strokes
// follow the bone when this value changes.
constexpr float CHEEK_RISE = 100;
// Rows of a lips or cheek canvas that the test strokes cross, and their world heights.
constexpr int LOW_ROW = 10;
// The test brush is 8 points wide, so a stroke centred on row 10 inks rows 6 to 13 and one on row
// 30 inks rows 26 to 33. The strokes never touch, and row 20 stays free for checking the gap.
constexpr int HIGH_ROW = 30;

class PaintingLogicTest : public ToolCoreTest {
  protected:
    void SetUp() override {
        // The base fixture goes first because the lines after it use its engine. The search path
        // lets short names such as "brush.png" resolve to the files written here, and dropping the
        // armature manager keeps model data of an earlier test out of this one.
        ToolCoreTest::SetUp();
        registerFrameworkRuntimes(RuntimeFactory::getInstance());
        engine::ArmatureDataManager::destroyInstance();
        engine::FileUtils::getInstance()->addSearchPath(engine.writablePath());
        write("makeup/lips/1.png", 40, 40, RED);
        write("makeup/lips/3.png", 40, 40, BLUE);
        write("green.png", 40, 40, GREEN);
        write("brush.png", 8, 8, Color4B(255, 255, 255, 255));
        write("content/necklace/pendant_1/3_2.png", 40, 40, Color4B(255, 255, 255, 255));
        model = makeModel(true);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use `model`
        // without checking it again.
        ASSERT_NE(model, nullptr);
    }
    void TearDown() override {
        ToolCoreTest::TearDown();
        engine::ArmatureDataManager::destroyInstance();
    }

    void write(const std::string& name, int w, int h, const Color4B& colour) {
        // The names contain folders, which have to exist before the picture is written. Name and
        // writable path are joined as plain text, so that path must end in a separator.
        std::filesystem::create_directories(
            std::filesystem::path(engine.writablePath() + name).parent_path());
        // A failed ASSERT in a void helper only leaves the helper. The caller runs on, but the
        // test is already marked as failed.
        ASSERT_TRUE(engine::testing::writePicture(engine.writablePath() + name, w, h, colour));
    }
    // The model, in the content layer when `onStage`.
    Armature* makeModel(bool onStage) {
        // Can run twice in one test: the fade cases build a second, off-stage model from the same
        // files, and loading the same armature file again must succeed too.
        write("grey.png", 40, 40, Color4B(128, 128, 128, 255));
        const std::string file = engine.writablePath() + "model.ExportJson";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the armature manager reads the file on the next line. A named stream would still
        // be open there.
        std::ofstream(file) << R"({"armatures": [{"name": "model", "bones": [
            {"name": "lips", "displays": [{"image": "grey.png"}]},
            {"name": "cheek", "y": )"
                            << CHEEK_RISE << R"(, "displays": [{"image": "grey.png"}]}]}]})";
        // EXPECT rather than ASSERT, because gtest's fatal checks need a function returning void.
        // A failed load therefore shows up in the caller as a null model.
        EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
        Armature* armature = Armature::create("model");
        if (armature) {
            armature->setPosition(MODEL_AT);
            if (onStage) {
                content->addChild(armature);
            } else {
                // An off-stage model has no parent to hold it, so the fixture's vector keeps it
                // for the length of the test. It still stands at MODEL_AT, so the same world
                // points hit its bones.
                offStage.pushBack(armature);
            }
        }
        return armature;
    }
    // A tool at `at` (far from the model unless asked otherwise) whose logic is `logic`, for `bone`, with the
    // test's brush; its finger, drag and response point are the middle of its working picture.
    Tool* addPainter(const std::string& logic, const std::string& bone, const std::string& target,
                     Armature* on = nullptr, Vec2 at = Vec2(100, 100)) {
        Tool* tool = makeTool(logic + ":" + bone, logic);
        tool->setDragPoint(Vec2(0.5f, 0.5f));
        tool->setResponsePoint(Vec2(0.5f, 0.5f));
        tool->setPosition(at);
        content->addChild(tool);
        ToolBean bean;
        // Without an explicit armature the tool works on the fixture's on-stage model.
        bean.model = on ? on : model;
        bean.boneName = bone;
        bean.brushPath = "brush.png";
        bean.targetPath = target;
        tool->setLogicData(bean);
        router->registerTool(tool);
        return tool;
    }
    // World height of a canvas row of the bone.
    static float rowHeight(const std::string& bone, int row) {
        // The 20 is half the height of the 40-point pictures, which are centred on their bones.
        // Lips row 10 gives 480 - 20 + 10 = 470, and cheek row 30 gives 480 - 20 + 30 + 100 = 590.
        // Pictures of another size need their own arithmetic.
        return MODEL_AT.y - 20 + float(row) + (bone == "cheek" ? CHEEK_RISE : 0);
    }
    // Picks the tool up, holds it until it is in use, and strokes across the bone's canvas along `row` (from
    // left of it to right of it), coming from below its left side so that nothing else is painted.
    void strokeAcross(Tool* tool, const std::string& bone, int row) {
        const float y = rowHeight(bone, row);
        // The position is read at each call, so a second stroke grabs the tool wherever the first
        // one left it.
        engine.touchBegan(tool->getPosition());
        engine.step(HOLD_FRAMES);
        // The approach stays left of the canvas edge at x = 300: at x = 280 the 8-point brush
        // reaches only 284. The climb to the row's height therefore leaves no ink.
        engine.touchMoved(Vec2(250, 300));
        engine.touchMoved(Vec2(280, y));
        // Steps of 10 from 290 to 360 are exact in float, so the last pass does run at 360.
        // Starting and ending outside 300..340 makes the stroke cover each of the 40 columns.
        for (float x = 290; x <= 360; x += 10) {
            engine.touchMoved(Vec2(x, y));
        }
        engine.touchEnded(Vec2(360, y));
        engine.step(1);
    }
    // The canvas shown by the model's bone, or null.
    SmearBone* canvasOf(const std::string& bone, Armature* on = nullptr) {
        // Gives null while the bone still shows its ordinary picture, which is how the tests tell
        // that no canvas has been made. The bone itself must exist, since getBone's result is used
        // unchecked.
        return dynamic_cast<SmearBone*>((on ? on : model)->getBone(bone)->getDisplayRenderNode());
    }
    Image* read(SmearBone* canvas) { return engine.readRenderTexture(canvas); }
    // The pixel at canvas point (x, y) (origin bottom left).
    static Color4B at(const Image* image, int x, int y) { return engine::testing::pixelAt(image, x, y); }
    // Counts by alpha alone, so black paint counts as ink and faded paint counts until its alpha
    // reaches 0.
    static int inked(const Image* image) {
        return engine::testing::countPixels(image, [](const Color4B& c) { return c.a > 0; });
    }

    Armature* model = nullptr;
    engine::Vector<engine::Node*> offStage;
};

struct NamedLogic {
    std::string name;
    // Receives a logic that the test has already checked for null.
    std::function<bool(OperateLogic*)> isTheClass;
};

class PaintingLogicNames : public PaintingLogicTest, public ::testing::WithParamInterface<NamedLogic> {};

TEST_P(PaintingLogicNames, AreMadeByTheirClassName) {
    OperateLogic* logic = RuntimeFactory::getInstance()->createLogic(GetParam().name);
    // Has to be fatal: the predicate applies typeid to the dereferenced pointer, which throws
    // std::bad_typeid when the pointer is null.
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(GetParam().isTheClass(logic));
}

// Compares the dynamic type exactly. A dynamic_cast would also accept a class derived from T, and
// so miss a name registered to the wrong relative.
template <class T>
std::function<bool(OperateLogic*)> exactly() {
    return [](OperateLogic* logic) { return typeid(*logic) == typeid(T); };
}

INSTANTIATE_TEST_SUITE_P(
    , PaintingLogicNames,
    ::testing::Values(NamedLogic{"Logic_MakeUp", exactly<Logic_MakeUp>()},
                      NamedLogic{"Logic_10", exactly<Logic_10>()},
                      NamedLogic{"Logic_12", exactly<Logic_12>()}, NamedLogic{"Logic_1", exactly<Logic_1>()},
                      NamedLogic{"Logic_9", exactly<Logic_9>()},
                      NamedLogic{"Logic_SmearClippingBone", exactly<Logic_SmearClippingBone>()}),
    engine::testing::CaseName());

TEST_F(PaintingLogicTest, TheMakeUpBrushRevealsTheChosenItemAndKeepsWhatWasPainted) {
    Tool* lipstick = addPainter("Logic_10", "lips", "lips");
    auto* logic = static_cast<Logic_10*>(lipstick->getLogic());
    // The target given was only the word "lips"; the logic turns it into a picture path, starting
    // with item 1.
    EXPECT_EQ(logic->getTargetPath(), "makeup/lips/1.png");
    SmearBone* canvas = canvasOf("lips");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(logic->getCanvas(), canvas);
    // The canvas is already in place before any touch, and it starts empty.
    EXPECT_EQ(inked(read(canvas)), 0);

    strokeAcross(lipstick, "lips", LOW_ROW);
    // Changes the item between two strokes of the same tool. The red row must survive the switch,
    // and only the later stroke may show blue.
    logic->updateIndex(3);
    EXPECT_EQ(logic->getTargetPath(), "makeup/lips/3.png");
    strokeAcross(lipstick, "lips", HIGH_ROW);

    Image* image = read(canvas);
    // Zero tolerance over the full width: a gap between stamps, a blended edge or a repaint of the
    // first row in the new colour would fail in the column named by the message.
    for (int x = 0; x < 40; ++x) {
        expectNear(at(image, x, LOW_ROW), RED, 0, "first stroke, column " + std::to_string(x));
        expectNear(at(image, x, HIGH_ROW), BLUE, 0, "second stroke, column " + std::to_string(x));
    }
    expectNear(at(image, 20, 20), TRANSPARENT, 0, "between the strokes");
    EXPECT_TRUE(logic->getLogicResults().contains(canvas));
}

TEST_F(PaintingLogicTest, ToolsOnOneBonePaintOnOneCanvasAndEachBringsItsPicture) {
    // The order of these two lines matters: the make-up brush puts its canvas on the bone first,
    // so the second tool finds one instead of making its own.
    Tool* lipstick = addPainter("Logic_10", "lips", "lips");
    Tool* gloss = addPainter("Logic_1", "lips", "green.png", nullptr, Vec2(500, 100));
    SmearBone* canvas = canvasOf("lips");
    ASSERT_NE(canvas, nullptr);

    strokeAcross(lipstick, "lips", LOW_ROW);
    strokeAcross(gloss, "lips", HIGH_ROW);

    // The pointer must be unchanged after both strokes. A second canvas on the bone would have
    // replaced the first one and hidden the red stroke.
    EXPECT_EQ(canvasOf("lips"), canvas);
    EXPECT_EQ(static_cast<Logic_1*>(gloss->getLogic())->getCanvas(), canvas);
    EXPECT_TRUE(gloss->getLogic()->getLogicResults().contains(canvas));  // found, not made: at once
    Image* image = read(canvas);
    expectNear(at(image, 20, LOW_ROW), RED, 0, "the make-up brush's stroke");
    expectNear(at(image, 20, HIGH_ROW), GREEN, 0, "the second tool's stroke");
}

TEST_F(PaintingLogicTest, Logic1MakesItsCanvasAtTheFirstTouchAndHoldsItFromTheSecond) {
    Tool* sponge = addPainter("Logic_1", "cheek", "green.png");
    auto* logic = static_cast<Logic_1*>(sponge->getLogic());
    // Asked both of the logic and of the bone: giving the tool its data makes no canvas here,
    // unlike the make-up brush, whose canvas is there at once.
    EXPECT_EQ(logic->getCanvas(), nullptr);
    EXPECT_EQ(canvasOf("cheek"), nullptr);

    strokeAcross(sponge, "cheek", LOW_ROW);
    SmearBone* canvas = canvasOf("cheek");
    ASSERT_NE(canvas, nullptr);
    expectNear(at(read(canvas), 20, LOW_ROW), GREEN, 0, "the first stroke");
    // The first stroke has painted, yet the canvas is not among the results. Code that reads the
    // results after a single stroke has to expect an empty set.
    EXPECT_TRUE(logic->getLogicResults().empty());

    strokeAcross(sponge, "cheek", HIGH_ROW);
    EXPECT_TRUE(logic->getLogicResults().contains(canvas));
}

struct FadeCase {
    std::string name;
    std::string logic;
    // When false, the canvas hangs on an armature outside the scene and so never runs itself, but
    // it must still fade.
    bool modelOnStage;
    bool fadesAtRelease;  // else when the results are cleared
};

class PaintingLogicFade : public PaintingLogicTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(PaintingLogicFade, FadesToBlackAndTransparentInAThirdOfASecondThenStartsEmpty) {
    const FadeCase& c = GetParam();
    Armature* on = c.modelOnStage ? model : makeModel(false);
    ASSERT_NE(on, nullptr);
    // Logic_10 takes the name of a make-up part and builds the path from it, while the other
    // logics take the picture's path directly.
    Tool* tool = addPainter(c.logic, "cheek", c.logic == "Logic_10" ? "lips" : "green.png", on);
    strokeAcross(tool, "cheek", LOW_ROW);
    // The armature has to be passed on: in the off-stage cases the fixture's own model is still in
    // the scene and its cheek has no canvas.
    SmearBone* canvas = canvasOf("cheek", on);
    ASSERT_NE(canvas, nullptr);
    ASSERT_GT(inked(read(canvas)), 0);
    // For Logic_9 the release inside strokeAcross has already begun the fade; the other logics
    // keep their paint until the results are cleared. The results must be empty at once, before
    // the fade is over.
    if (!c.fadesAtRelease) {
        tool->getLogic()->clearResults();
        EXPECT_TRUE(tool->getLogic()->getLogicResults().empty());
    }

    // Logic_9 has one more frame behind it, the one strokeAcross runs after the release, so this
    // check falls on frame 9 or 10 of the fade. At 60 frames a second 0.3 s is 18 frames, which
    // puts it near the middle.
    engine.step(9);
    engine::Sprite* picture = canvas->getSprite();
    EXPECT_GT(picture->getOpacity(), 0);
    EXPECT_LT(picture->getOpacity(), 255);
    EXPECT_LT(picture->getColor().r, 255);
    EXPECT_GT(inked(read(canvas)), 0);

    // Brings the fade to frame 19 or 20, just past its end at that rate. A noticeably longer fade
    // would still show ink here.
    engine.step(10);
    EXPECT_EQ(inked(read(canvas)), 0);
    // Opacity and colour must return to full and white once the paint is gone, otherwise the next
    // stroke would appear already faded.
    EXPECT_EQ(picture->getOpacity(), 255);
    EXPECT_EQ(picture->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(canvas->isRunning(), c.modelOnStage);

    strokeAcross(tool, "cheek", HIGH_ROW);
    Image* image = read(canvas);
    // The old row must stay empty after new paint arrives, which shows that the fade erased the
    // pixels and did not just hide them.
    EXPECT_EQ(at(image, 20, LOW_ROW).a, 0);
    EXPECT_GT(at(image, 20, HIGH_ROW).a, 0);
}

INSTANTIATE_TEST_SUITE_P(, PaintingLogicFade,
                         ::testing::Values(FadeCase{"Logic_9_at_release", "Logic_9", true, true},
                                           FadeCase{"Logic_9_model_off_stage", "Logic_9", false, true},
                                           FadeCase{"Logic_10_cleared", "Logic_10", true, false},
                                           FadeCase{"Logic_1_cleared_model_off_stage", "Logic_1", false,
                                                    false}),
                         engine::testing::CaseName());

struct ImprintCase {
    std::string name;
    // When true, the test replaces the green target picture with a plain colour before the touch.
    bool colourMode;
    Color4B expected;
};

class NecklacePainter : public PaintingLogicTest, public ::testing::WithParamInterface<ImprintCase> {};

// The painter held over the lips (canvas point (20, 20)) until it is in use, without moving.
TEST_P(NecklacePainter, LeavesOneImprintAtTheTouchPoint) {
    const ImprintCase& c = GetParam();
    // The tool lies right on the bone, so picking it up already places its brush on the canvas and
    // no move is needed.
    Tool* painter = addPainter("Logic_SmearClippingBone", "lips", "green.png", nullptr, MODEL_AT);
    auto* logic = static_cast<Logic_SmearClippingBone*>(painter->getLogic());
    auto* canvas = dynamic_cast<SmearClippingBone*>(canvasOf("lips"));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(logic->getCanvas(), canvas);
    if (c.colourMode) {
        logic->setTarget(BLUE);
    }

    engine.touchBegan(MODEL_AT);
    engine.step(HOLD_FRAMES);

    Image* image = read(canvas);
    // The brush is opaque over its 8 x 8 points, so one imprint inks exactly 64 pixels, columns
    // and rows 16 to 23. A second stamp at another spot would raise the count.
    EXPECT_EQ(inked(image), 8 * 8);
    expectNear(at(image, 20, 20), c.expected, 0, "the imprint");
    // Checked while the finger is still down, so the result has to be there before the release.
    EXPECT_TRUE(logic->getLogicResults().contains(canvas));
    engine.touchEnded(MODEL_AT);
}

INSTANTIATE_TEST_SUITE_P(, NecklacePainter,
                         ::testing::Values(ImprintCase{"of_the_target_picture", false, GREEN},
                                           ImprintCase{"in_colour_mode", true, BLUE}),
                         engine::testing::CaseName());

struct MissingCase {
    std::string name;
    std::string logic;
    bool armature;  // false: the model is a plain node
    std::string bone;
    std::string logLine;  // empty: none
};

class PaintingLogicMissing : public PaintingLogicTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(PaintingLogicMissing, WithoutAnArmatureOrABoneNothingIsPainted) {
    const MissingCase& c = GetParam();
    // Stands in for a model of the wrong kind: a node that has no bones at all.
    engine::Node* plain = engine::Node::create();
    content->addChild(plain);
    Tool* tool = makeTool("missing", c.logic);
    tool->setPosition(Vec2(100, 100));
    content->addChild(tool);
    ToolBean bean;
    bean.model = c.armature ? static_cast<engine::Node*>(model) : plain;
    bean.boneName = c.bone;
    bean.brushPath = "brush.png";
    bean.targetPath = "green.png";
    tool->setLogicData(bean);
    router->registerTool(tool);

    engine.touchBegan(Vec2(100, 100));
    engine.step(HOLD_FRAMES);
    // Ends on the middle of the lips, where a stroke would leave paint if a canvas had been made
    // in spite of the missing data.
    engine.touchMoved(Vec2(320, 480));
    engine.touchEnded(Vec2(320, 480));
    // Clearing when nothing was ever painted must be harmless, and the 30 frames after it give any
    // fade started by mistake time to run.
    tool->getLogic()->clearResults();
    engine.step(30);

    // An empty logLine skips this check; it does not demand that the log stays silent.
    if (!c.logLine.empty()) {
        EXPECT_TRUE(engine.logContains(c.logLine));
    }
    EXPECT_TRUE(tool->getLogic()->getLogicResults().empty());
    // A canvas takes the place of the bone's display node, so finding a Skin on both bones shows
    // that neither was touched. The real model is checked even when the tool was given the plain
    // node.
    EXPECT_NE(dynamic_cast<engine::Skin*>(model->getBone("lips")->getDisplayRenderNode()), nullptr);
    EXPECT_NE(dynamic_cast<engine::Skin*>(model->getBone("cheek")->getDisplayRenderNode()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    , PaintingLogicMissing,
    ::testing::Values(MissingCase{"Logic_10_on_a_plain_node", "Logic_10", false, "lips",
                                  "传入数据与逻辑处理类所需数据不符..."},
                      MissingCase{"Logic_1_on_a_plain_node", "Logic_1", false, "lips",
                                  "传入数据与逻辑处理类所需数据不符..."},
                      MissingCase{"Logic_10_without_the_bone", "Logic_10", true, "nose",
                                  "逻辑要操作的骨骼不存在：nose"},
                      MissingCase{"Logic_SmearClippingBone_without_the_bone", "Logic_SmearClippingBone", true,
                                  "nose", "逻辑要操作的骨骼不存在：nose"},
                      MissingCase{"Logic_9_without_the_bone", "Logic_9", true, "nose", ""}),
    engine::testing::CaseName());

// A scripted zig-zag of the make-up brush (a soft round brush) over a 160 x 100 gradient lips picture, the
// canvas written out to look at: build/tests/painting_logic_stroke.png.
TEST_F(PaintingLogicTest, AScriptedStrokeIsWrittenOutAsAPicture) {
    std::vector<Color4B> lips;
    for (int row = 0; row < 100; ++row) {
        for (int x = 0; x < 160; ++x) {
            lips.emplace_back(uint8_t(150 + x * 2 / 3), uint8_t(20 + row), uint8_t(90 + x / 2), 255);
        }
    }
    std::vector<Color4B> soft;
    for (int row = 0; row < 20; ++row) {
        for (int x = 0; x < 20; ++x) {
            // Distance from the brush's centre, as a share of its radius of 10. Alpha falls from
            // 253 at the middle pixels to 24 at (0, 9). Corner pixels have r above 1, and the cut
            // to 0 keeps a negative value from being converted to uint8_t.
            const float r = std::hypot(float(x) - 9.5f, float(row) - 9.5f) / 10.0f;
            soft.emplace_back(255, 255, 255, uint8_t(r >= 1 ? 0 : 255 * (1 - r * r)));
        }
    }
    // Both files replace those from SetUp and must be written before addPainter, which loads them.
    // The size check further down proves that the 160 x 100 picture was used and not the 40 x 40
    // one.
    ASSERT_TRUE(engine::testing::writePicture(engine.writablePath() + "makeup/lips/1.png", 160, 100, lips));
    ASSERT_TRUE(engine::testing::writePicture(engine.writablePath() + "brush.png", 20, 20, soft));
    Tool* lipstick = addPainter("Logic_10", "lips", "lips");
    SmearBone* canvas = canvasOf("lips");
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->getContentSize(), engine::Size(160, 100));
    canvas->setAntiAliasingPaint(true);

    // The canvas covers world 240..400 x 430..530.
    engine.touchBegan(lipstick->getPosition());
    engine.step(HOLD_FRAMES);
    engine.touchMoved(Vec2(200, 300));
    engine.touchMoved(Vec2(220, 450));
    // x runs from 230 to 410, past both edges of the canvas. The wave swings 38 points around 480,
    // so with the brush's radius of 10 the ink stays within 432..528 and is not cut off at top or
    // bottom. The 60 steps make a little over three waves.
    for (int i = 0; i <= 60; ++i) {
        const float x = 230 + float(i) * 3;
        engine.touchMoved(Vec2(x, 480 + 38 * std::sin(float(i) * 0.35f)));
    }
    engine.touchEnded(Vec2(410, 480));
    engine.step(1);

    Image* image = read(canvas);
    const int painted = inked(image);
    // Loose bounds, 3200 to 12800 of 16000 pixels: enough to catch an empty or flooded canvas
    // without pinning the exact shape.
    EXPECT_GT(painted, 160 * 100 / 5);
    EXPECT_LT(painted, 160 * 100 * 4 / 5);
    // Goes to the working directory of the test run, not to the writable path, and a failed save
    // fails the test.
    EXPECT_TRUE(
        image->saveToFile((std::filesystem::current_path() / "painting_logic_stroke.png").string(), false));
}

}  // namespace
}  // namespace toolcore_test

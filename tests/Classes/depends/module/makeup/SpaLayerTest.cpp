// The spa base layer through a small spa activity built on it: which router callbacks and logic events
// reach it (also off stage), the shelf's page turns clearing what the page left behind, bones shown, hidden
// and faded (painted ones too, and on a model off stage), and a layer without a model. One scripted stroke is
// written out as a picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_effect/Logic_1.h"
#include "depends/component/smearnode/SmearBone.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/Pictures.h"
#include "tests/Classes/depends/module/makeup/SampleSpa.h"

namespace activitytest {
namespace {

using engine::Color4B;
using engine::Image;
using engine::Vec2;
using engine::testing::centreOf;
using engine::testing::expectNear;
using Journal = std::vector<std::string>;

using namespace colour;

// Where each page's tool paints: the eye shadow, the mask, the right earring.
const Vec2 EYE_SHADOW(320, 650);
const Vec2 MASK(320, 580);

class SpaLayerTest : public ActivityTest {
  protected:
    // Puts the layer on stage and runs one frame, so every test starts from a shown spa with its
    // model in place. ASSERT_NE ends the set-up here if creation fails, before the null layer
    // would be used.
    void SetUp() override {
        ActivityTest::SetUp();
        layer = SampleSpa::create();
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
        engine.step();
        // What the set-up itself wrote is dropped, so a test can compare the whole journal exactly
        // and count log lines from zero.
        layer->journal.clear();
        engine.clearLog();
    }

    // Paints a stroke across `at` with the tool's logic, as the router would while the tool is in use.
    static void paintWith(Tool* tool, const Vec2& at) {
        // Drives the logic directly, past touches and the shelf, so a tool can paint even when its
        // page is not the one shown. For EYE_SHADOW at (320, 650) the single move runs from (290,
        // 650) to (350, 650).
        OperateLogic* logic = tool->getLogic();
        logic->touchDown(at);
        logic->touchMove(at - Vec2(30, 0), at + Vec2(30, 0));
        logic->touchEnd(at);
    }
    // Answers null when the bone's display is some other kind of node, so the tests call it only
    // on bones they have painted.
    SmearBone* canvasOf(const std::string& bone) const {
        return dynamic_cast<SmearBone*>(layer->getModel()->getBone(bone)->getDisplayRenderNode());
    }
    // Counts the pixels with any alpha in the canvas's own texture, not on the screen. Paint
    // therefore still counts while the sprite is fading or the layer is off stage.
    int inked(SmearBone* canvas) {
        return engine::testing::countPixels(engine.readRenderTexture(canvas),
                                            [](const Color4B& c) { return c.a > 0; });
    }
    engine::Node* displayOf(const std::string& bone) const {
        return layer->getModel()->getBone(bone)->getDisplayRenderNode();
    }

    // Kept alive by the scene it was added to; a test that takes it out of the scene has to retain
    // it first.
    SampleSpa* layer = nullptr;
};

TEST_F(SpaLayerTest, ATapReachesNoSceneCallbackAndAUseReachesBeginMoveAndEnd) {
    const Vec2 cream = centreOf(layer->tool(1));
    engine.tap(cream);
    engine.advance(0.6);
    EXPECT_EQ(layer->journal, Journal{}) << "a tap runs the tool's own tap only";

    engine.touchBegan(cream);
    // Holding the touch still for HOLD_FRAMES frames before moving is what makes this a use of the
    // tool; the tap above ended too soon to reach toolBegin.
    engine.step(HOLD_FRAMES);
    engine.touchMoved(Vec2(260, 400));
    engine.touchMoved(Vec2(300, 650));
    engine.touchEnded(Vec2(300, 650));
    engine.step();
    // Two moves were sent but one "move cream" is expected, because note() drops a line equal to
    // the last one written.
    EXPECT_EQ(layer->journal, (Journal{"begin cream", "move cream", "end cream"}));
}

TEST_F(SpaLayerTest, LogicEventsReachTheLayerFromItsInitialisationOnStageOrNot) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The fixture's layer already listens, so the count is taken first and the later checks are
    // relative to it: one more with the second layer, back to this number without it.
    const size_t listenersBefore = dispatcher->getCustomEventListenerCount(LOGIC_DONE);
    SampleSpa* offStage = SampleSpa::create();
    offStage->retain();
    LogicData data{offStage->tool(1), "eye_shadow_1"};
    // LOGIC_CLICK is sent as well, but no journal line is expected for it.
    for (const char* name : {LOGIC_BEGIN, LOGIC_MOVE, LOGIC_DONE, LOGIC_CLICK}) {
        dispatcher->dispatchCustomEvent(name, &data);
    }
    EXPECT_EQ(offStage->journal,
              (Journal{"logic begin eye_shadow_1", "logic move eye_shadow_1", "done eye_shadow_1"}));
    EXPECT_EQ(dispatcher->getCustomEventListenerCount(LOGIC_DONE), listenersBefore + 1);
    // Gives back the test's own reference; the pool is drained as well before the listeners are
    // counted, so that nothing still holds the layer.
    offStage->release();
    engine.drainPool();
    EXPECT_EQ(dispatcher->getCustomEventListenerCount(LOGIC_DONE), listenersBefore) << "gone with the layer";
    // Sent once more with the layer gone: a listener left behind would call into a destroyed
    // object.
    dispatcher->dispatchCustomEvent(LOGIC_DONE, &data);
}

// --- page changes

TEST_F(SpaLayerTest, TurningThePageClearsWhatTheToolsOfThePageLeftDidAndNothingElse) {
    ToolPageControl* shelf = layer->getToolShelf();
    ASSERT_EQ(shelf->getPageCount(), 3);
    EXPECT_EQ(layer->getCurrentPage(), 1);
    // The layer's current page follows the shelf at once, with no frame run in between.
    shelf->scrollToPage(2, true);
    EXPECT_EQ(layer->getCurrentPage(), 2);
    // All three tools paint while page 2 is shown, so the turn to page 3 finds work of other pages
    // that it must leave alone.
    paintWith(layer->tool(1), EYE_SHADOW);
    paintWith(layer->tool(2), MASK);
    paintWith(layer->tool(3), Vec2(412, 590));
    const int eyeShadow = inked(canvasOf("eye_shadow_1"));
    const int mask = inked(canvasOf("mask"));
    const int earring = inked(canvasOf("earings_2"));
    // Without ink on each canvas before the turn, the checks after it would prove nothing: an
    // empty mask would pass as wiped.
    ASSERT_GT(eyeShadow, 0);
    ASSERT_GT(mask, 0);
    ASSERT_GT(earring, 0);

    // Naming the current page again must not upset the real turn that follows.
    layer->pageChange(2);  // the page already shown
    shelf->scrollToPage(3, true);
    engine.advance(0.5);  // the painting logics' fade takes 0.3 s
    EXPECT_EQ(layer->getCurrentPage(), 3);
    EXPECT_EQ(inked(canvasOf("mask")), 0) << "the tool of page 2 wiped its work";
    EXPECT_EQ(inked(canvasOf("eye_shadow_1")), eyeShadow) << "page 1 was not left";
    EXPECT_EQ(inked(canvasOf("earings_2")), earring) << "page 3 is the new page";
}

TEST_F(SpaLayerTest, AnUnreadableTableGivesAnEmptyShelfOnPageOne) {
    // A table with column names and no rows; the other table in the loop does not exist at all.
    // Both must still give a layer, with no pages on the shelf but page 1 as the current one.
    engine::FileUtils::getInstance()->writeStringToFile(
        "tag,page,defaultImg,selectImg,useImg,defaultEffect,beforeEffect,usingEffect,afterEffect,clickEffect,"
        "logic,particle,boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,targetPath,"
        "brushPath\n",
        engine.writablePath() + "header_only.csv");
    for (const char* table : {"header_only.csv", "no_such_table.csv"}) {
        SampleSpa* empty = SampleSpa::create(table);
        EXPECT_EQ(empty->getToolShelf()->getPageCount(), 0) << table;
        EXPECT_EQ(empty->getCurrentPage(), 1) << table;
    }
}

// --- bones

struct ShownCase {
    const char* name;
    // Runs on the fresh layer before the question is asked; an empty function asks about the layer
    // as the set-up left it.
    std::function<void(SpaLayer*)> change;
    const char* bone;
    bool shown;
};

// Deriving from the fixture gives each case its own new layer, so a bone hidden in one case cannot
// affect the next.
class BoneShown : public SpaLayerTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(BoneShown, AnswersByTheDisplayAndItsOpacity) {
    GetParam().change(layer);
    EXPECT_EQ(layer->isBoneShow(GetParam().bone), GetParam().shown);
}

// A bone the model lacks answers true, while a bone that exists without a display answers false. A
// true answer is therefore no proof that the bone exists.
INSTANTIATE_TEST_SUITE_P(
    , BoneShown,
    ::testing::Values(ShownCase{"ABoneTheModelLacks", [](SpaLayer*) {}, "no_such_bone", true},
                      ShownCase{"AShownBone", [](SpaLayer*) {}, "mask", true},
                      ShownCase{"ABoneHiddenAtTheStart", [](SpaLayer*) {}, "earings_1", false},
                      ShownCase{"AHiddenBone", [](SpaLayer* l) { l->hideBone("mask"); }, "mask", false},
                      ShownCase{"ABoneShownAgain",
                                [](SpaLayer* l) {
                                    l->hideBone("mask");
                                    l->showBone("mask");
                                },
                                "mask", true},
                      ShownCase{"ABoneWithoutDisplay", [](SpaLayer*) {}, "bare", false}),
    engine::testing::CaseName());

TEST_F(SpaLayerTest, HidingKeepsTheDisplayAndShowingBringsItBack) {
    const Color4B before = at(engine.readScreen(), 300, 580);
    // Makes sure the sampled point really shows the mask; otherwise the comparisons below could be
    // about the background.
    expectNear(before, LILAC, 3, "mask");
    layer->hideBone("mask");
    // Hiding must leave the display index at 0 rather than remove the display, since showBone is
    // expected to bring back exactly the same pixel.
    EXPECT_EQ(layer->getModel()->getBone("mask")->getDisplayManager()->getCurrentDisplayIndex(), 0);
    EXPECT_NE(at(engine.readScreen(), 300, 580), before);
    layer->showBone("mask");
    EXPECT_EQ(at(engine.readScreen(), 300, 580), before);
}

TEST_F(SpaLayerTest, APaintedBoneFadesToAnEmptyCanvasReadyForMorePaint) {
    paintWith(layer->tool(1), EYE_SHADOW);
    SmearBone* canvas = canvasOf("eye_shadow_1");
    ASSERT_GT(inked(canvas), 0);
    layer->fadeBoneSkinIn("eye_shadow_1", 0.5f);  // a painted bone is left alone
    // No action on the canvas's sprite shows that the fade in was refused, not just invisible.
    EXPECT_EQ(canvas->getSprite()->getNumberOfRunningActions(), 0u);

    layer->fadeBoneSkinOut("eye_shadow_1", 0.5f);
    // Half way through the 0.5 s the sprite is already less opaque, but the texture still holds
    // its paint; the wipe comes at the end of the fade.
    engine.advance(0.25);
    EXPECT_LT(canvas->getSprite()->getOpacity(), 255);
    EXPECT_GT(inked(canvas), 0) << "still fading";
    // 0.25 + 0.3 = 0.55 s, just past the end of the fade.
    engine.advance(0.3);
    EXPECT_EQ(inked(canvas), 0);
    // The sprite must be back at full opacity once the canvas is wiped, or the next stroke would
    // land on a canvas nobody can see.
    EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);
    EXPECT_EQ(canvas->getSprite()->getColor(), engine::Color3B::WHITE);
    paintWith(layer->tool(1), EYE_SHADOW);
    EXPECT_GT(inked(canvas), 0);
}

TEST_F(SpaLayerTest, APlainBoneFadesOutAndInOverTheGivenTime) {
    engine::Node* mask = displayOf("mask");
    layer->fadeBoneSkinOut("mask", 0.5f);
    engine.advance(0.55);
    EXPECT_EQ(mask->getOpacity(), 0);
    // The display is still there, so it is the opacity of 0 that makes the bone count as hidden.
    EXPECT_FALSE(layer->isBoneShow("mask"));
    layer->fadeBoneSkinOut("mask", 0.5f);  // hidden: nothing to fade
    EXPECT_EQ(mask->getNumberOfRunningActions(), 0u);
    layer->fadeBoneSkinIn("mask", 0.5f);
    engine.advance(0.55);
    EXPECT_EQ(mask->getOpacity(), 255);
    expectNear(at(engine.readScreen(), 300, 580), LILAC, 3, "mask");
}

// A spa scene fades bones while its model is off stage (during a transition, or before it enters).
TEST_F(SpaLayerTest, FadesRunOnAModelOffStage) {
    paintWith(layer->tool(1), EYE_SHADOW);
    // Removing the layer drops the scene's reference; this one keeps it alive until it is added
    // again.
    layer->retain();
    scene->removeChild(layer);
    layer->fadeBoneSkinOut("eye_shadow_1", 0.3f);
    layer->fadeBoneSkinOut("mask", 0.3f);
    // Both 0.3 s fades have to finish although the layer hangs in no scene.
    engine.advance(0.4);
    EXPECT_EQ(inked(canvasOf("eye_shadow_1")), 0);
    EXPECT_EQ(displayOf("mask")->getOpacity(), 0);
    EXPECT_FALSE(displayOf("mask")->isRunning()) << "taken off stage again";
    scene->addChild(layer);
    // Comes after addChild, when the scene holds the layer again; released any earlier, the layer
    // could be destroyed.
    layer->release();
    engine.step();
    EXPECT_TRUE(displayOf("mask")->isRunning());
}

TEST_F(SpaLayerTest, ALayerWithoutModelTreatsEveryBoneAsMissing) {
    SampleSpa* bare = SampleSpa::create("content/sample/SpaSample.csv", false);
    ASSERT_NE(bare, nullptr);
    // The fixture cleared the log and its own layer has a model, so the one message comes from
    // preHideModel during this layer's creation.
    EXPECT_EQ(engine.logCount("模特未初始化..."), 1u) << "the start's hideBone";
    EXPECT_TRUE(bare->isBoneShow("mask"));
    bare->hideBone("mask");
    bare->showBone("mask");
    bare->changeBoneSkin("mask", "content/sample/spa/mud.png");
    // One message from the start plus one each for hideBone, showBone and changeBoneSkin makes 4;
    // the two fades below add none.
    EXPECT_EQ(engine.logCount("模特未初始化..."), 4u);
    bare->fadeBoneSkinOut("mask", 0.3f);
    bare->fadeBoneSkinIn("mask", 0.3f);
    EXPECT_EQ(engine.logCount("模特未初始化..."), 4u);
}

// --- the sample activity

// A scripted stroke of the cream over the eye shadow, read back from the screen and written out to look at
// (build/tests/spa_activity.png); turning to page 2 then wipes it.
TEST_F(SpaLayerTest, AStrokePaintsTheModelAndTurningThePageWipesIt) {
    engine.touchBegan(centreOf(layer->tool(1)));
    engine.step(HOLD_FRAMES);
    engine.touchMoved(Vec2(200, 400));
    engine.touchMoved(Vec2(230, 640));
    // Goes past both sides of the eye shadow (260..380) in a zigzag: x = 240 gives 30 % 2 = 0 and
    // y = 640, x = 248 gives 31 % 2 = 1 and y = 656.
    for (float x = 240; x <= 400; x += 8) {
        engine.touchMoved(Vec2(x, 640 + (int(x) / 8 % 2) * 16));
    }
    engine.touchEnded(Vec2(400, 640));
    engine.advance(0.6);
    Image* screen = engine.readScreen();
    keepPicture(screen, "spa_activity.png");
    // This point lies on the path: 272 / 8 = 34 is even, so the stroke passed through y = 640
    // there.
    const Color4B stroke = at(screen, 272, 640);
    expectNear(stroke, LIGHT_GREEN, 3, "the stroke");

    layer->getToolShelf()->scrollToPage(2, true);
    engine.advance(0.5);
    EXPECT_NE(at(engine.readScreen(), 272, 640), stroke);
}

}  // namespace
}  // namespace activitytest

// The make-up base layer through a small activity built on it, driven by real touches on its shelf and its
// grid: the grid tool's states, chosen items going to the brush or onto the ears (only when the catalogue
// sells them free), the icons of a folder with a missing picture and what each place then sells, bone
// pictures, the spotlight, the snapshot the dress-up activity wears, the back key and the router's callbacks
// outliving the layer. One scripted stroke and one dressing tap are written out as a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_effect/Logic_10.h"
#include "depends/component/smearnode/SmearBone.h"
#include "depends/component/ui/DGLayer.h"
#include "depends/znlibrary/spine/SpineUtils.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/Slot.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/Pictures.h"
#include "tests/Classes/depends/module/makeup/SampleMakeUp.h"

namespace activitytest {
namespace {

using engine::Color4B;
using engine::Image;
using engine::Vec2;
using engine::testing::centreOf;
using engine::testing::expectNear;

using namespace colour;

class MakeUpLayerTest : public ActivityTest {
  protected:
    void SetUp() override {
        ActivityTest::SetUp();
        layer = SampleMakeUp::create();
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
        engine.step();
        engine.clearLog();
    }

    Tool* eye() const { return layer->tool(1, 1); }
    Tool* earings() const { return layer->tool(1, 2); }
    Tool* comb() const { return layer->tool(1, 3); }
    // Taps the tool and waits for its tap animation (which holds the tool for 0.5 s) to end.
    void tapTool(Tool* tool) {
        engine.tap(centreOf(tool));
        engine.advance(0.6);
    }
    // Holds the tool until it is in use, then lets it go where it is.
    void pickUp(Tool* tool) {
        const Vec2 at = centreOf(tool);
        engine.touchBegan(at);
        engine.step(HOLD_FRAMES);
        engine.touchEnded(at);
        engine.step();
    }
    void tapIcon(int n) {
        engine.tap(iconAt(n));
        engine.step();
    }
    // Picks the tool up and strokes it across the eye shadow's canvas along world height y.
    void strokeEyeShadow(Tool* tool, float y) {
        engine.touchBegan(centreOf(tool));
        engine.step(HOLD_FRAMES);
        engine.touchMoved(Vec2(200, 400));
        engine.touchMoved(Vec2(230, y));
        for (float x = 240; x <= 400; x += 8) {
            engine.touchMoved(Vec2(x, y));
        }
        engine.touchEnded(Vec2(400, y));
        engine.step();
    }
    SmearBone* eyeShadowCanvas() const {
        return dynamic_cast<SmearBone*>(layer->getModel()->getBone("eye_shadow_1")->getDisplayRenderNode());
    }
    Color4B screenAt(const Vec2& world) {
        Image* screen = engine.readScreen();
        return at(screen, int(world.x), int(world.y));
    }

    SampleMakeUp* layer = nullptr;
};

// --- the grid tool

enum class Act { TAP_EYE, TAP_COMB, PICK_UP_EYE, PICK_UP_COMB, TURN_PAGE, TAP_ICON };

struct Step {
    Act act;
    bool gridShown;
    const char* gridTool;  // its tag, or "" for none
};

struct GridToolCase {
    const char* name;
    std::vector<Step> steps;
};

class GridTool : public MakeUpLayerTest, public ::testing::WithParamInterface<GridToolCase> {};

TEST_P(GridTool, FollowsPickUpsTapsAndPageChanges) {
    int index = 0;
    for (const Step& step : GetParam().steps) {
        switch (step.act) {
            case Act::TAP_EYE:
                tapTool(eye());
                break;
            case Act::TAP_COMB:
                tapTool(comb());
                break;
            case Act::PICK_UP_EYE:
                pickUp(eye());
                break;
            case Act::PICK_UP_COMB:
                pickUp(comb());
                break;
            case Act::TURN_PAGE:
                layer->getToolShelf()->scrollToPage(2, true);
                break;
            case Act::TAP_ICON:
                layer->itemClick(layer->getGridView(), 1);
                break;
        }
        engine.advance(0.6);  // the release animation ends
        Tool* gridTool = layer->getGridTool();
        EXPECT_EQ(layer->gridShown(), step.gridShown) << "step " << index;
        EXPECT_EQ(gridTool ? gridTool->getToolTag() : "", step.gridTool) << "step " << index;
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    , GridTool,
    ::testing::Values(
        GridToolCase{"ASecondTapClosesTheGridAndAThirdOpensItAgain",
                     {{Act::TAP_EYE, true, "eye"}, {Act::TAP_EYE, false, ""}, {Act::TAP_EYE, true, "eye"}}},
        GridToolCase{
            "PickingUpShowsTheCategoryOnceAndATapAfterwardsClosesIt",
            {{Act::PICK_UP_EYE, true, "eye"}, {Act::PICK_UP_EYE, true, "eye"}, {Act::TAP_EYE, false, ""}}},
        GridToolCase{"AToolWithoutCategoryHidesTheGridAndKeepsTheGridTool",
                     {{Act::TAP_EYE, true, "eye"},
                      {Act::PICK_UP_COMB, false, "eye"},
                      {Act::PICK_UP_EYE, false, "eye"},
                      {Act::TAP_EYE, false, ""},
                      {Act::TAP_EYE, true, "eye"}}},
        GridToolCase{"TappingAToolWithoutCategoryHidesTheGrid",
                     {{Act::TAP_EYE, true, "eye"}, {Act::TAP_COMB, false, "eye"}}},
        GridToolCase{"APageChangeForgetsTheGridTool",
                     {{Act::TAP_EYE, true, "eye"}, {Act::TURN_PAGE, false, ""}}},
        GridToolCase{"AGridTapWithoutGridToolDoesNothing",
                     {{Act::TAP_EYE, true, "eye"}, {Act::TAP_EYE, false, ""}, {Act::TAP_ICON, false, ""}}}),
    engine::testing::CaseName());

TEST_F(MakeUpLayerTest, TheShelfHoldsTheTableToolsRestingAndBoundToTheModel) {
    ToolPageControl* shelf = layer->getToolShelf();
    ASSERT_EQ(shelf->getPageCount(), 2);
    EXPECT_EQ(shelf->getTool(1, 4), nullptr);
    EXPECT_EQ(layer->tool(2, 1)->getToolTag(), "towel");
    for (Tool* tool : {eye(), earings(), comb()}) {
        EXPECT_EQ(tool->getToolBean()->model.get(), layer->getModel()) << tool->getToolTag();
        EXPECT_TRUE(tool->getUseSprite()->isVisible()) << tool->getToolTag() << " rests as Default_4 lays it";
    }
    // The brush's logic found its bone and put its canvas there.
    auto* brush = dynamic_cast<Logic_10*>(eye()->getLogic());
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->getCanvas(), eyeShadowCanvas());
}

// --- items

// The eye icon folder holds 1, 2, 4 and 5 and a note: the grid shows four icons, and each place sells and
// applies the item whose picture it shows: place 3 is item 4 (30 stars), place 4 item 5 (free).
TEST_F(MakeUpLayerTest, AMissingIconShiftsThePlacesButNeverTheItemsTheySell) {
    tapTool(eye());
    EXPECT_TRUE(engine.logContains("icon count = 5"));
    KVRAdapter* adapter = layer->getGridAdapter();
    ASSERT_EQ(adapter->getCount(), 4);
    const std::vector<long> items{1, 2, 4, 5};
    for (long place = 1; place <= 4; ++place) {
        EXPECT_EQ(layer->getItemIndex("eye", place), items[size_t(place - 1)]);
    }
    EXPECT_EQ(adapter->getItem(0)->getChildByTag(IAPAdapter::LOCK_TAG), nullptr);
    EXPECT_TRUE(adapter->getItem(1)->getChildByTag(KVRAdapter::VIDEO_TAG) ||
                adapter->getItem(1)->getChildByTag(IAPAdapter::LOCK_TAG))
        << "item 2 needs a video";
    engine::Node* price = adapter->getItem(2)->getChildByTag(KVRAdapter::COIN_TAG);
    ASSERT_NE(price, nullptr) << "place 3 shows item 4, which costs stars";
    ASSERT_FALSE(price->getChildren().empty());
    EXPECT_EQ(dynamic_cast<engine::LabelAtlas*>(price->getChildren().at(0))->getString(), "30");
    EXPECT_EQ(adapter->getItem(3)->getChildByTag(KVRAdapter::COIN_TAG), nullptr);

    auto* brush = dynamic_cast<Logic_10*>(eye()->getLogic());
    for (int lockedPlace : {2, 3}) {
        tapIcon(lockedPlace);
        EXPECT_EQ(brush->getIndex(), 1) << "place " << lockedPlace << " is not free";
        EXPECT_FALSE(eye()->isActionLock());
        EXPECT_EQ(adapter->getChooseIndex(), 1) << "a locked item is not marked";
    }
    tapIcon(4);
    EXPECT_EQ(brush->getIndex(), 5);
    EXPECT_EQ(brush->getTargetPath(), "makeup/eye/5.png");
    EXPECT_EQ(adapter->getChooseIndex(), 4);
    EXPECT_TRUE(eye()->isActionLock()) << "the tap animation runs and holds the tool";
    engine.advance(0.6);
    EXPECT_FALSE(eye()->isActionLock());

    // The next stroke paints item 5.
    strokeEyeShadow(eye(), 640);
    expectNear(screenAt(Vec2(280, 640)), ROSE, 3, "the stroke");
}

TEST_F(MakeUpLayerTest, TheIconsOfACategoryAreLoadedOnceAndShownAgainAsTheSameNodes) {
    tapTool(eye());
    const engine::Vector<engine::Node*> first = layer->getIconDataInMap("eye");
    tapTool(earings());
    EXPECT_EQ(layer->getGridAdapter()->getCount(), 3);
    tapTool(eye());
    EXPECT_EQ(engine.logCount("icon count = "), 2u) << "eye and earings, once each";
    ASSERT_EQ(layer->getGridAdapter()->getItems().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(layer->getGridAdapter()->getItems().at(i), first.at(i));
    }
}

// Earrings 3 come in two parts, 2 as one picture for the first ear, 1 with no picture at all.
TEST_F(MakeUpLayerTest, ChosenEarringsDressEachEarWithItsPartOrTheSinglePicture) {
    struct Choice {
        int place;
        Color4B left;
        Color4B right;
        bool leftShown;
    };
    const Color4B nothing = screenAt(Vec2(20, 900));
    tapTool(earings());
    expectNear(screenAt(LEFT_EAR + Vec2(0, 14)), GREY, 3, "before");
    for (const Choice& choice :
         {Choice{3, GOLD, ORANGE, true}, Choice{2, PINK, ORANGE, true}, Choice{1, nothing, ORANGE, false}}) {
        tapIcon(choice.place);
        const std::string where = "item " + std::to_string(choice.place);
        engine::Bone* left = layer->getModel()->getBone("earings_1");
        EXPECT_EQ(left->getDisplayManager()->getCurrentDisplayIndex(), choice.leftShown ? 0 : -1) << where;
        expectNear(screenAt(LEFT_EAR + Vec2(0, 14)), choice.left, 3, where + " left");
        expectNear(screenAt(RIGHT_EAR + Vec2(0, 14)), choice.right, 3, where + " right");
        EXPECT_EQ(layer->getGridAdapter()->getChooseIndex(), choice.place) << where;
    }
}

TEST_F(MakeUpLayerTest, DressingAnswersWhetherTheModelHasTheCategorysFirstBone) {
    EXPECT_TRUE(layer->changeClothes("earings", 3));
    EXPECT_FALSE(layer->changeClothes("necklace", 1));
}

// --- bone pictures and the spotlight

TEST_F(MakeUpLayerTest, ABonePictureReplacesTheSkinsFrameOrADisplayOfAnotherKind) {
    const std::string gold = "content/sample/makeup/earings/3_1.png";
    layer->changeBoneSkin("earings_1", gold);
    auto* skin = dynamic_cast<engine::Skin*>(layer->getModel()->getBone("earings_1")->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr) << "the skin stays and takes the picture";
    expectNear(screenAt(LEFT_EAR + Vec2(0, 14)), GOLD, 3, "skin");

    layer->changeBoneSkin("eye_shadow_1", "content/sample/makeup/eye/1.png");
    engine::Node* shown = layer->getModel()->getBone("eye_shadow_1")->getDisplayRenderNode();
    EXPECT_EQ(dynamic_cast<SmearBone*>(shown), nullptr) << "the canvas gave way to a sprite of the picture";
    expectNear(screenAt(Vec2(280, 640)), BLUE, 3, "sprite");

    layer->changeBoneSkin("earings_1", "content/sample/no_such_picture.png");
    layer->changeBoneSkin("no_such_bone", gold);
    expectNear(screenAt(LEFT_EAR + Vec2(0, 14)), GOLD, 3, "unchanged");
}

TEST_F(MakeUpLayerTest, TheSpotlightDarkensEverythingButTheBonesPicture) {
    const Vec2 face(320, 700);
    const Vec2 mask(300, 580);
    expectNear(screenAt(face), SKIN, 3, "before");
    layer->showBoneTips("mask");
    ASSERT_NE(layer->getUILayer()->getChildByName<engine::ClippingNode>("ClippingNode"), nullptr);
    const float kept = 1 - 120.0f / 255;
    expectNear(screenAt(face), Color4B(uint8_t(250 * kept), uint8_t(215 * kept), uint8_t(190 * kept), 255), 3,
               "the face is dimmed");
    expectNear(screenAt(mask), LILAC, 3, "the mask shows through");
    layer->hideBoneTips();
    EXPECT_EQ(layer->getUILayer()->getChildByName("ClippingNode"), nullptr);
    expectNear(screenAt(face), SKIN, 3, "after");
}

// --- the snapshot

// Each saved bone's display is drawn at its place in the model plus (256, 0); a name the model lacks and a
// bone without display are skipped. The sprite shows the texture as rendered, so drawn as it is the face
// is upside down; the dress-up activity draws it once more into a render texture and shows that texture in
// its skeleton's face slot, where it stands upright.
TEST_F(MakeUpLayerTest, TheSnapshotHoldsTheSavedBonesAndStandsUprightOnTheDressModel) {
    layer->changeBoneSkin("eye_shadow_1", "content/sample/makeup/eye/1.png");
    engine::Sprite* snapshot = layer->saveMakeUpSprite(0, 0);
    ASSERT_NE(snapshot, nullptr);
    EXPECT_TRUE(snapshot->getTexture()->hasMipmaps());
    EXPECT_EQ(snapshot->getContentSize(), engine::Size(512, 512));
    EXPECT_FALSE(engine.logContains("Assert failed"));

    // In the model the eye shadow lies at (0, 130) and the left earring at (-92, 70).
    Image* asDrawn = engine.readNode(snapshot);
    expectNear(at(asDrawn, 256 - 40, 511 - 124), BLUE, 3, "eye shadow, upside down");
    expectNear(at(asDrawn, 256 - 92, 511 - 84), GREY, 3, "earring, upside down");
    EXPECT_EQ(at(asDrawn, 256, 511 - 180).a, 0) << "the face is not a saved bone";

    // As the dress-up activity wears it: through a render texture, into the slot.
    snapshot->setAnchorPoint(Vec2::ZERO);
    engine::RenderTexture* copy = engine::RenderTexture::create(512, 512);
    copy->begin();
    copy->visitAsRoot(snapshot);
    copy->end();
    engine::SkeletonAnimation* dress = engine::SkeletonAnimation::createWithFile(
        "animation/sample/dress_skeleton.json", "animation/sample/dress_skeleton.atlas");
    ASSERT_NE(dress, nullptr);
    SpineUtils::changeDisplay(dress, "make_up", copy->getTexture());
    dress->setPosition(320, 100);
    scene->removeAllChildren();
    scene->addChild(dress);
    // The slot is 64 x 64 centred at (320, 290): one of its pixels stands for 8 of the snapshot's.
    Image* worn = engine.readScreen();
    expectNear(at(worn, 288 + 216 / 8, 258 + 124 / 8), BLUE, 12, "eye shadow, upright");
    expectNear(at(worn, 288 + 216 / 8, 258 + (511 - 124) / 8), at(worn, 20, 900), 3,
               "nothing where it would lie upside down");
}

TEST_F(MakeUpLayerTest, ASnapshotSizeThatIsNoPowerOfTwoIsReportedAndStillMade) {
    layer->setMakeUpSizeAndScale(engine::Size(500, 512), 1);
    engine::Sprite* snapshot = layer->saveMakeUpSprite(0, 0);
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->getContentSize(), engine::Size(500, 512));
    EXPECT_TRUE(engine.logContains("Assert failed: Mipmap texture only works in POT textures"));
}

TEST_F(MakeUpLayerTest, PaintedBonesAreHandedOverUprightOneSpriteEach) {
    strokeEyeShadow(eye(), 640);
    MakeUpLayer::SpriteMap sprites;
    sprites.insert("stale", engine::Sprite::create());
    layer->saveMakeUpInMap(&sprites, false);
    EXPECT_EQ(sprites.size(), 4u);
    EXPECT_EQ(sprites.at("stale"), nullptr);
    engine::Sprite* painted = sprites.at("eye_shadow_1");
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->getTexture(), eyeShadowCanvas()->getTexture());
    expectNear(at(engine.readNode(painted), 10, 10), BLUE, 3, "painted, upright");
    EXPECT_EQ(sprites.at("earings_1")->getTexture(), nullptr) << "an earring is no painting";
}

TEST_F(MakeUpLayerTest, ALayerWithoutModelReportsWhatNeedsTheModelAndChangesNothing) {
    SampleMakeUp* bare = SampleMakeUp::create("content/sample/MakeUpSample.csv", false);
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->changeClothes("earings", 3));
    EXPECT_TRUE(engine.logContains("没有初始化MakeUp界面的模特..."));
    bare->changeBoneSkin("mask", "content/sample/spa/mud.png");
    EXPECT_TRUE(engine.logContains("模特未初始化..."));
    engine::Sprite* face = bare->getMakeUpSprite("eye_shadow_1");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getTexture(), nullptr);
    EXPECT_TRUE(engine.logContains("makeup model 未初始化..."));
    bare->showBoneTips("mask");
    EXPECT_EQ(bare->getUILayer()->getChildByName("ClippingNode"), nullptr);
    engine::Sprite* snapshot = bare->saveMakeUpSprite(0, 0);
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(
        engine::testing::countPixels(engine.readNode(snapshot), [](const Color4B& c) { return c.a > 0; }), 0);
}

// --- the layer and the router

TEST_F(MakeUpLayerTest, TheBackKeyIsTakenByTheLayer) {
    DGLayer* below = DGLayer::create();
    bool asked = false;
    below->setBackFunc([&asked] {
        asked = true;
        return true;
    });
    scene->addChild(below, -1);
    layer->retain();
    scene->removeChild(layer);
    scene->addChild(layer);  // entered after the one below, so asked first
    layer->release();
    engine.step();
    engine.pressBack();
    EXPECT_FALSE(asked);
}

// The next activity attaches the router without emptying its callbacks: those still bound to a layer that
// has gone do nothing (the tool can still be tapped and used; the tool router's name lists outlive the
// activity, so the new tool's codes name the sample table's animations).
TEST_F(MakeUpLayerTest, CallbacksBoundToALayerThatHasGoneDoNothing) {
    scene->removeChild(layer);
    engine.step();  // the layer goes with the release pool
    engine::Layer* next = engine::Layer::create();
    scene->addChild(next);
    ToolManager* router = ToolManager::getInstance();
    router->clear(true);
    router->registerManager(next, 49);
    Tool* tool = Tool::create("content/sample/tools/comb.png", "", "content/sample/tools/comb_use.png");
    tool->setPosition(320, 480);
    next->addChild(tool);
    router->registerTool(tool);
    engine.tap(Vec2(320, 480));
    engine.touchBegan(Vec2(320, 480));
    engine.step(HOLD_FRAMES);
    engine.touchMoved(Vec2(320, 520));
    engine.touchEnded(Vec2(320, 520));
    engine.step();
    EXPECT_TRUE(tool->isActionLock()) << "the use went on to its release animation";
}

// --- the sample activity

// A scripted stroke of the brush (eye shadow 1, then eye shadow 5 chosen from the grid for a second stroke)
// and a dressing tap (earrings 3), read back from the screen and written out to look at:
// build/tests/makeup_activity.png.
TEST_F(MakeUpLayerTest, AStrokeAndADressingTapShowOnTheModel) {
    strokeEyeShadow(eye(), 640);
    tapTool(eye());
    tapIcon(4);  // item 5
    engine.advance(0.6);
    tapTool(eye());  // closes the grid
    strokeEyeShadow(eye(), 660);
    tapTool(earings());
    tapIcon(3);
    tapTool(earings());

    Image* screen = engine.readScreen();
    keepPicture(screen, "makeup_activity.png");
    expectNear(at(screen, 280, 640), BLUE, 3, "first stroke");
    expectNear(at(screen, 280, 660), ROSE, 3, "second stroke");
    expectNear(at(screen, 280, 650), SKIN, 3, "between the strokes the face shows through the canvas");
    expectNear(at(screen, int(LEFT_EAR.x), int(LEFT_EAR.y) + 14), GOLD, 3, "left ear");
    expectNear(at(screen, int(RIGHT_EAR.x), int(RIGHT_EAR.y) + 14), ORANGE, 3, "right ear");
}

}  // namespace
}  // namespace activitytest

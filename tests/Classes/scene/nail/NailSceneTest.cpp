// The nail salon's hand screen on the asset pack's hand, tool table, layouts and catalogue, with the phone's
// services on the real Java virtual machine, the game's switcher, real touches and the manual clock: what the
// build makes where, the grid panel's opening and its slide to another category, a ring and a nail shape
// picked (the ring bone dressed, every finger re-rendered, read back as pixels), the star price's two taps
// and the rewarded ring, the tool badges on a table of the test's own, the five-nail photo against the bar's
// flash, and the moves (the bar, the back key).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "component/progress/ModuleSettlementLayer.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skin.h"
#include "scene/HomeDecoManager.h"
#include "scene/SceneEnter.h"
#include "scene/nail/NailController.h"
#include "scene/nail/NailScene.h"
#include "tests/Classes/depends/znlibrary/tolm/TolmJava.h"
#include "tests/Classes/scene/ShellTest.h"
#include "tests/Classes/scene/nail/HandScreenTest.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::testing::centreOf;
namespace script = javatest::script;

const char* const MOVE_LINE = "HomeScene------------------>enterScene----click------> ";
// The shelf's tools on its start page (page 3 of the pack's table): a ring box and a nail file.
constexpr int RING_TOOL = 1;
constexpr int SHAPE_TOOL = 2;

class NailSceneTest : public nailtest::HandScreenTest {};

// --- the build ---------------------------------------------------------------------------------------------

TEST_F(NailSceneTest, TheBuildPutsEachPartInItsPlace) {
    LVManager::getInstance()->resetOperating(LVManager::MAKE);
    open();
    EXPECT_EQ(shelltest::shown(), "NailScene");
    EXPECT_EQ(LVManager::getInstance()->getCurrentModule(), LVManager::NAIL);

    engine::Armature* model = hand->getModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getParent(), hand->getContentLayer());
    EXPECT_EQ(model->getPosition(), Vec2(320, 350));
    for (int finger = 1; finger <= 5; ++finger) {
        EXPECT_NE(hand->getUILayer()->getChildByName(std::to_string(finger)), nullptr)
            << "touch node " << finger;
    }

    UIButtonLayer* bar = hand->getButtonLayer();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), hand->getUILayer());
    EXPECT_EQ(bar->getLocalZOrder(), 101);
    EXPECT_EQ(bar->getCaptureLayers(), (std::vector<Node*>{hand->getBgLayer(), hand->getContentLayer()}));
    ASSERT_NE(hand->getGridPopup(), nullptr);
    EXPECT_EQ(hand->getGridPopup()->getLocalZOrder(), 100);
    EXPECT_EQ(hand->getCoinLayer()->getLocalZOrder(), 110);

    GridView* grid = hand->getGridView();
    ASSERT_NE(grid, nullptr);
    Node* backdrop = grid->getParent();
    EXPECT_EQ(backdrop->getName(), NailScene::GRID_BACKDROP);
    const engine::Size& size = backdrop->getContentSize();
    EXPECT_EQ(grid->getContentSize(), engine::Size(size.width - 40, size.height - 20));
    EXPECT_EQ(grid->getPosition(), Vec2(size.width / 2 + 15, size.height / 2));
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(hand->getGridAdapter()->getSelectedZorder(), -1);

    engine::Sprite* table = hand->getTableSprite();
    EXPECT_EQ(table->getParent(), hand->getContentLayer());
    EXPECT_EQ(table->getLocalZOrder(), 50);
    ToolPageControl* shelf = hand->getToolShelf();
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->getParent(), table);
    EXPECT_EQ(shelf->getLocalZOrder(), 50);
    EXPECT_EQ(shelf->getCurPageIndex(), 3);
    EXPECT_EQ(ToolManager::getInstance()->getParent(), hand->getContentLayer());

    // The blank nail on every finger bone, flipped, one texture for all five; the prompts on the hand.
    ASSERT_NE(skin("1"), nullptr);
    for (int finger = 1; finger <= 5; ++finger) {
        engine::Skin* nail = skin(std::to_string(finger));
        ASSERT_NE(nail, nullptr);
        EXPECT_TRUE(nail->isFlippedY());
        EXPECT_EQ(nail->getTexture(), skin("1")->getTexture());
        Node* prompt = model->getChildByName("nail_tips_" + std::to_string(finger));
        ASSERT_NE(prompt, nullptr) << finger;
        EXPECT_EQ(prompt->getLocalZOrder(), 100);
    }
    EXPECT_EQ(model->getChildByName("nail_tips_3")->getPosition(), Vec2(5, 440));
    EXPECT_EQ(hand->getPrompts().size(), 5u);
    EXPECT_EQ(NailController::getInstance()->getFingerLayers().size(), 6u)
        << "five fingers and the extra nail";

    // The stage: no done button before a design, the music, the reward listener while on the stage.
    EXPECT_FALSE(barButton("btn_done")->isVisible());
    EXPECT_EQ(audio("playBackgroundMusic", NailScene::MUSIC), 1u);
    EXPECT_EQ(audio("playEffect", NailScene::LEAD_IN_VOICE), 1u);
    EXPECT_TRUE(ZNRewardManager::getInstance()->hasDelegate(hand));
    hand->retain();
    hand->removeFromParent();
    EXPECT_FALSE(ZNRewardManager::getInstance()->hasDelegate(hand));
    hand->release();
    EXPECT_TRUE(NailController::getInstance()->getFingerLayers().empty()) << "released with the screen";
}

// --- the grid panel ----------------------------------------------------------------------------------------

TEST_F(NailSceneTest, TheGridOpensOnItsToolsCategoryAndSlidesToAnotherKeepingItOnPageChanges) {
    open();
    openGrid(RING_TOOL);
    GridView* grid = hand->getGridView();
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(hand->getGridAdapter()->getType(), NailScene::RING);
    EXPECT_EQ(hand->getGridAdapter()->getCount(), 12);
    const Vec2 home = grid->getPosition();

    tapTool(SHAPE_TOOL);
    EXPECT_TRUE(hand->isGridSliding());
    engine.advance(0.1);
    EXPECT_GT(grid->getPosition().x, home.x + 50);
    EXPECT_EQ(hand->getGridAdapter()->getType(), NailScene::RING) << "switched at the slide's middle";
    engine.advance(0.1);
    EXPECT_EQ(hand->getGridAdapter()->getType(), NailScene::SHAPE);
    engine.advance(0.2);
    EXPECT_FALSE(hand->isGridSliding());
    EXPECT_EQ(grid->getPosition(), home);
    EXPECT_EQ(hand->getGridAdapter()->getCount(), 5) << "the catalogue's five shapes";

    hand->getToolShelf()->scrollToPage(2, true);
    engine.advance(1.0);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(hand->getGridTool(), tool(SHAPE_TOOL));

    engine.tap(centreOf(tool(2, 2)));  // page 2's level-locked file: refused, the panel stays
    engine.step();
    EXPECT_TRUE(grid->isVisible());
    hand->hideGrid();
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(hand->getGridTool(), nullptr);
}

// A tool dragged across the open panel closes it when one step moves more than 10 points; a slow drag does
// not.
TEST_F(NailSceneTest, OnlyAFastDragOverThePanelClosesIt) {
    open();
    openGrid(RING_TOOL);
    Node* backdrop = hand->getGridView()->getParent();
    const Vec2 panel = backdrop->convertToWorldSpace(backdrop->getContentCentre());
    const Vec2 from = centreOf(tool(RING_TOOL));
    auto dragOver = [&](float step) {
        engine.touchBegan(from);
        engine.step();
        const Vec2 way = panel - from;
        const int moves = int(way.length() / step) + 1;
        for (int i = 1; i <= moves; ++i) {
            engine.touchMoved(from + way * (float(i) / float(moves)));
            engine.step();
        }
        engine.touchEnded(panel);
        engine.advance(1.0);
    };
    dragOver(8);
    EXPECT_TRUE(hand->getGridView()->isVisible()) << "steps of 8 points";
    dragOver(40);
    EXPECT_FALSE(hand->getGridView()->isVisible()) << "steps of 40 points";
}

// --- items -------------------------------------------------------------------------------------------------

TEST_F(NailSceneTest, ARingDressesTheHandAndCountsItsFirstPickOnce) {
    open();
    openGrid(RING_TOOL);
    engine::AudioEngine::getInstance()->clearRecord();
    const float before = moduleShare();
    tapItem(2);
    engine::Bone* ring = hand->getModel()->getBone("ring_1");
    ASSERT_NE(ring, nullptr);
    auto* shown = dynamic_cast<engine::Sprite*>(ring->getDisplayRenderNode());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTexture(),
              engine::TextureCache::getInstance()->getTextureForKey("content/nail/ring/2.png"));
    EXPECT_EQ(hand->getPickedItems(), std::vector<std::string>{"nail/ring/2.png"});
    const float once = moduleShare();
    EXPECT_GT(once, before);
    EXPECT_EQ(audio("playEffect", ZNAudioUtil::CLICK_SOUND), 1u);

    engine.advance(4.5);  // the voice lock
    tapItem(2);
    EXPECT_FLOAT_EQ(moduleShare(), once) << "the same ring counts once per stay";
    tapItem(3);
    EXPECT_GT(moduleShare(), once);
    EXPECT_EQ(hand->getPickedItems().size(), 2u);
}

// A shape changes every finger and re-renders every finger bone: the hand's nails, read back, change.
TEST_F(NailSceneTest, AShapeReRendersEveryFingerBone) {
    open();
    engine.advance(0.5);
    engine::Image* before = engine.readScreen();
    ASSERT_NE(before, nullptr);
    before->retain();
    openGrid(SHAPE_TOOL);
    tapItem(2);  // the stiletto
    for (FingerLayer* finger : NailController::getInstance()->getFingerLayers()) {
        EXPECT_EQ(shapeOf(finger), 2);
    }
    hand->hideGrid();
    engine.advance(0.5);
    engine::Image* after = engine.writeScreen("nail-hand-shape-2");
    ASSERT_NE(after, nullptr);
    for (int finger = 1; finger <= 5; ++finger) {
        const std::string bone = std::to_string(finger);
        const engine::Vec2 world = hand->getModel()->getBone(bone)->getDisplayNodeToWorldTransform().apply(
            skin(bone)->getContentCentre());
        int changed = 0;
        for (int dx = -20; dx <= 20; dx += 2) {
            for (int dy = -40; dy <= 40; dy += 2) {
                const int x = int(world.x) + dx;
                const int y = int(world.y) + dy;
                changed += at(before, x, y) != at(after, x, y);
            }
        }
        EXPECT_GT(changed, 10) << "finger " << finger;
    }
    before->release();

    // The catalogue and icons hold five shapes: a sixth place of the shape grid does nothing.
    openGrid(SHAPE_TOOL);
    hand->itemClick(hand->getGridView(), 6);
    for (FingerLayer* finger : NailController::getInstance()->getFingerLayers()) {
        EXPECT_EQ(shapeOf(finger), 2);
    }
}

// A star price: the first tap marks and tells, the second buys and applies. A tap on another category's
// place 4 first does not confirm the price of place 4 of "nail".
TEST_F(NailSceneTest, AStarShapeIsBoughtBySecondTapOfItsOwnCategoryOnly) {
    KVRManager::getInstance()->addVGC(20);
    open();
    openGrid(RING_TOOL);
    tapItem(4);  // a free ring
    engine.advance(4.5);
    tapTool(SHAPE_TOOL);
    engine.advance(0.5);
    ASSERT_EQ(hand->getGridAdapter()->getType(), NailScene::SHAPE);
    tapItem(4);  // shape 4: 8 stars
    EXPECT_EQ(wallet(), 20) << "a first tap";
    EXPECT_EQ(KVRManager::getInstance()->isFree(NailScene::SHAPE, 4), 2);
    EXPECT_EQ(firstShape(), 3);
    tapItem(4);
    EXPECT_EQ(wallet(), 12);
    EXPECT_EQ(KVRManager::getInstance()->isFree(NailScene::SHAPE, 4), 0);
    EXPECT_EQ(firstShape(), 4);
}

// A ring behind a video: the request 0.25 s later, the watched video unlocks it and puts it on the hand.
TEST_F(NailSceneTest, AWatchedRingVideoUnlocksAndAppliesTheRing) {
    ZNRewardManager::getInstance()->setRewardAvailable(true);
    open();
    openGrid(RING_TOOL);
    engine::AudioEngine::getInstance()->clearRecord();
    hand->itemClick(hand->getGridView(), 8);  // below the list's first screen
    EXPECT_EQ(audio("playEffect", ToolLocks::UNLOCK_SOUND), 1u);
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 0);
    engine.advance(0.3);
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 1);
    javatest::later::advance(1.0);
    engine.step(3);
    EXPECT_EQ(KVRManager::getInstance()->isFree(NailScene::RING, 8), 0);
    auto* shown = dynamic_cast<engine::Sprite*>(hand->getModel()->getBone("ring_1")->getDisplayRenderNode());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTexture(),
              engine::TextureCache::getInstance()->getTextureForKey("content/nail/ring/8.png"));
}

// A tool's video skipped ends its wait: the grid's ring video paid after it applies its ring and leaves the
// tool's badge on (each result belongs to its own request); the tool's own video watched then unlocks it.
TEST_F(NailSceneTest, EachVideoResultGoesToItsOwnRequest) {
    ZNRewardManager::getInstance()->setRewardAvailable(true);
    open();
    hand->getToolShelf()->setPage(2);
    engine.step();
    Tool* video = tool(1, 2);
    ASSERT_NE(video->getChildByTag(ToolLocks::VIDEO_TAG), nullptr);
    javatest::callVoid(phone->ads, "setVideosSkipped", "(Z)V", JNI_TRUE);
    engine.tap(centreOf(video));
    engine.advance(0.3);
    ASSERT_EQ(script::count("QVAdsManager", "showRewardedAds"), 1);
    javatest::later::advance(1.0);
    engine.step(3);
    EXPECT_EQ(script::lastArgs("ZNSystemFunction", "popAlertDialog"),
              (std::vector<std::string>{"视频暂时无法播放，请稍后再试！", ""}));
    EXPECT_EQ(hand->getToolLocks().getWaitingTool(), nullptr);

    javatest::callVoid(phone->ads, "setVideosSkipped", "(Z)V", JNI_FALSE);
    hand->getToolShelf()->setPage(3);
    engine.step();
    openGrid(RING_TOOL);
    hand->itemClick(hand->getGridView(), 9);
    engine.advance(0.3);
    javatest::later::advance(1.0);
    engine.step(3);
    EXPECT_NE(video->getChildByTag(ToolLocks::VIDEO_TAG), nullptr) << "the tool keeps its badge";
    auto* shown = dynamic_cast<engine::Sprite*>(hand->getModel()->getBone("ring_1")->getDisplayRenderNode());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTexture(),
              engine::TextureCache::getInstance()->getTextureForKey("content/nail/ring/9.png"));

    // The tool's own video watched to the end takes its badge off: the tool is usable.
    hand->hideGrid();
    hand->getToolShelf()->setPage(2);
    engine.step();
    engine.advance(4.5);
    engine.tap(centreOf(video));
    engine.advance(0.3);
    javatest::later::advance(1.0);
    engine.step(3);
    EXPECT_EQ(video->getChildByTag(ToolLocks::VIDEO_TAG), nullptr);
    EXPECT_TRUE(hand->touchTool(video));
    EXPECT_EQ(hand->getToolLocks().getVideoBadges().size(), 1u) << "the other tool's";
}

// --- tool badges (a table of the test's own)
// ------------------------------------------------------------------

TEST_F(NailSceneTest, ToolBadgesFollowTheirColumnsWithoutAnyCoverageReward) {
    const std::string head =
        "tag,page,defaultImg,selectImg,useImg,defaultEffect,beforeEffect,usingEffect,afterEffect,clickEffect,"
        "logic,particle,boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,targetPath,"
        "brushPath,"
        "coin,reward,lv\n";
    auto row = [](const char* tag, const char* coin, const char* reward, const char* lv) {
        return std::string(tag) +
               ",1,content/nail/tools/ring_box.png,,content/nail/tools/"
               "ring_box_use.png,none,none,none,none,none,"
               "OperateLogic,,,,,,,,ring,," +
               coin + "," + reward + "," + lv + "\n";
    };
    const std::string path = engine.writablePath() + NailScene::TOOL_TABLE;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(path.substr(0, path.rfind('/')));
    files->writeStringToFile(head + row("twovideos", "nail_tool_video_1", "nail_tool_video_2", "") +
                                 row("star", "nail_tool_coin_1", "", "") + row("level", "", "", "4"),
                             path);
    script::answer("QVAdsManager", "isRewardAdsAvailable", false);
    open();
    Tool* two = tool(1, 1);
    Tool* star = tool(2, 1);
    Tool* level = tool(3, 1);
    int locks = 0;
    for (Node* child : two->getChildren()) {
        locks += child->getTag() == ToolLocks::LOCK_TAG;
    }
    EXPECT_EQ(locks, 2) << "one badge per column, the lock form while no video can be shown";
    EXPECT_EQ(hand->getToolLocks().getVideoBadges().size(), 2u);
    EXPECT_FALSE(star->getPrecentEnable()) << "no coverage reward on the hand";
    EXPECT_TRUE(hand->touchTool(star));
    script::answer("QVAdsManager", "isRewardAdsAvailable", true);
    hand->onRewardAdsStateChanged();
    EXPECT_NE(two->getChildByTag(ToolLocks::VIDEO_TAG), nullptr);
    EXPECT_EQ(two->getChildByTag(ToolLocks::LOCK_TAG), nullptr);

    Node* badge = level->getChildByTag(ToolLocks::LEVEL_TAG);
    ASSERT_NE(badge, nullptr);
    auto* label = dynamic_cast<engine::Label*>(badge->getChildren().at(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "等级4");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 18);
    hand->getToolShelf()->setPage(1);
    engine.step();
    engine.tap(centreOf(level));
    engine.step();
    bool rising = false;
    for (Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
        auto* text = dynamic_cast<engine::Label*>(child);
        rising = rising || (text != nullptr && text->getString() == ToolLocks::LEVEL_REFUSAL);
    }
    EXPECT_TRUE(rising);
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 0);
}

// --- the hand
// ------------------------------------------------------------------------------------------------

// A design's result: the router handed back (registered again with the shelf only when it had no parent),
// the nail on its finger bone alone, or on all five with the prompts gone; "btn_done" shows.
TEST_F(NailSceneTest, ADesignResultGoesOnItsFingerOrOnAllFive) {
    open();
    engine::Texture2D* blank = skin("1")->getTexture();
    ToolManager* router = ToolManager::getInstance();
    const size_t tools = router->getTools().size();
    ASSERT_EQ(tools, 8u);
    router->clear(true);  // as the design screen leaves it
    router->clearToolfnCall();
    NailController* nails = NailController::getInstance();
    engine::RenderTexture* third = nails->renderNail(FingerLayer::FingerType(2));
    hand->nailDesignCallBack(FingerLayer::FingerType(2), third, false);
    EXPECT_EQ(router->getParent(), hand->getContentLayer());
    EXPECT_EQ(router->getTools().size(), tools);
    EXPECT_EQ(skin("3")->getTexture(), third->getSprite()->getTexture());
    EXPECT_TRUE(skin("3")->isFlippedY());
    for (const char* other : {"1", "2", "4", "5"}) {
        EXPECT_EQ(skin(other)->getTexture(), blank) << other;
    }
    EXPECT_EQ(hand->getModel()->getChildByName("nail_tips_3") != nullptr, true) << "the tap removes it";
    EXPECT_TRUE(barButton("btn_done")->isVisible());

    engine::RenderTexture* first = nails->renderNail(FingerLayer::FingerType(0));
    hand->nailDesignCallBack(FingerLayer::FingerType(0), first, true);
    EXPECT_EQ(router->getTools().size(), tools) << "attached: not registered twice";
    for (const char* finger : {"1", "2", "3", "4", "5"}) {
        EXPECT_EQ(skin(finger)->getTexture(), first->getSprite()->getTexture()) << finger;
        EXPECT_EQ(hand->getModel()->getChildByName(std::string("nail_tips_") + finger), nullptr);
    }
    EXPECT_EQ(hand->getPrompts().size(), 5u);
    openGrid(RING_TOOL);
    EXPECT_TRUE(hand->getGridView()->isVisible()) << "the router's callbacks reach the screen again";
}

// Every stay on the stage: the reward listener while on it, the lead-in voice at each entry's end; the bar's
// entry once; "btn_done" hidden again while no design was opened.
TEST_F(NailSceneTest, EachStayOnTheStageRunsTheStageSteps) {
    open();
    EXPECT_EQ(audio("playEffect", NailScene::LEAD_IN_VOICE), 1u);
    engine.advance(4.5);
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    engine.step();
    EXPECT_FALSE(ZNRewardManager::getInstance()->hasDelegate(hand));
    engine::Director::getInstance()->popScene();
    engine.step();
    EXPECT_TRUE(ZNRewardManager::getInstance()->hasDelegate(hand));
    EXPECT_EQ(audio("playEffect", NailScene::LEAD_IN_VOICE), 2u);
    EXPECT_FALSE(barButton("btn_done")->isVisible());
    EXPECT_EQ(audio("playBackgroundMusic", NailScene::MUSIC), 1u) << "playing already: not started again";
}

// --- the photo and the moves
// ----------------------------------------------------------------------------------

// The five nails stand in a row on the design area's bottom edge while the bar's flash runs (0.35 s) and
// are gone at 0.4 s.
TEST_F(NailSceneTest, TheFiveNailPhotoCoversTheBarsFlash) {
    open();
    engine.advance(1.0);
    const engine::Vector<Node*> earlier = hand->getContentLayer()->getChildren();
    const size_t children = earlier.size();
    // The bar's preview (the player's "btn_done") brings its photos button up; its press flashes, then
    // captures.
    hand->getButtonLayer()->showPreview();
    engine.advance(1.5);
    EXPECT_FALSE(hand->getTableSprite()->getNumberOfRunningActions() > 0);
    EXPECT_FALSE(hand->getPrompts().at(0)->isVisible()) << "the preview hides the prompts";
    Node* photos = hand->getButtonLayer()->findByName("btn_photos");
    ASSERT_NE(photos, nullptr);
    engine.tap(centreOf(photos));
    std::vector<engine::Sprite*> nails;  // in the order they were added
    for (Node* child : hand->getContentLayer()->getChildren()) {
        if (!earlier.contains(child)) {
            nails.push_back(dynamic_cast<engine::Sprite*>(child));
        }
    }
    ASSERT_EQ(nails.size(), 5u);
    const float width = NailController::getInstance()
                            ->renderNail(FingerLayer::FingerType(2))
                            ->getSprite()
                            ->getContentSize()
                            .width;
    const float gap = width - 350;
    const float xs[] = {320 + gap + 10, 320 + gap / 2 + 5, 320, 320 - gap / 2 - 5, 320 - gap - 10};
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* nail = nails[size_t(i)];
        ASSERT_NE(nail, nullptr);
        EXPECT_EQ(nail->getPosition(), Vec2(xs[i], ZNVisibleRect::getDesignOffset().y));
        EXPECT_FLOAT_EQ(nail->getScale(), 0.4f);
        EXPECT_TRUE(nail->isFlippedY());
        EXPECT_EQ(nail->getAnchorPoint(), Vec2(0.5f, 0));
    }
    std::vector<engine::WeakPtr<engine::Sprite>> kept(nails.begin(), nails.end());
    auto standing = [&] {
        int count = 0;
        for (const auto& nail : kept) {
            count += nail.get() != nullptr && nail.get()->getParent() == hand->getContentLayer();
        }
        return count;
    };
    engine.advance(0.34);
    EXPECT_EQ(standing(), 5);
    engine.advance(0.02);
    EXPECT_EQ(hand->getContentLayer()->getChildren().size(), children + 6) << "the capture's logo";
    EXPECT_EQ(standing(), 5) << "still there at the capture";
    engine.advance(0.1);
    EXPECT_EQ(standing(), 0);
}

TEST_F(NailSceneTest, TheBackKeyAndTheMapButtonGoToTheMap) {
    open();
    engine.clearLog();
    EXPECT_TRUE(hand->onBackKeyDown());
    EXPECT_EQ(engine.logCount(MOVE_LINE), 1u);
    hand->uiClick(barButton("btn_map"), engine::ui::TouchEventType::ENDED);
    EXPECT_EQ(engine.logCount(MOVE_LINE), 2u);
    engine.pressBack();
    engine.step();
    EXPECT_EQ(engine.logCount(MOVE_LINE), 3u);

    // The preview's "btn_next": the end-of-module reward first, the make-up only once it closes.
    Node* next = Node::create();
    next->setName("btn_next");
    hand->uiClick(next, engine::ui::TouchEventType::ENDED);
    bool popup = false;
    for (Node* child : hand->getChildren()) {
        popup = popup || dynamic_cast<ModuleSettlementLayer*>(child) != nullptr;
    }
    EXPECT_TRUE(popup);
    EXPECT_EQ(engine.logCount(MOVE_LINE), 3u);
}

}  // namespace

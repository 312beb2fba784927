// The nail design screen at play and its way back to the hand screen, on the asset pack's hand, tables and
// catalogue, through real touches and the manual clock: a finger tap opening the screen, a design finished
// onto all five finger bones (read back as pixels), a design left by another bar button, a sticker of one
// visit dragged in the next, the grid items of each category and their first-choice reward, the zoom prompt,
// the page rules, the tool locks, the finish's order, the back key and the task reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/ui/NailDecoSprite.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/NotificationCenter.h"
#include "scene/nail/NailDesign.h"
#include "scene/nail/NailLogics.h"
#include "tests/Classes/scene/nail/NailDesignScreen.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Node;
using engine::Vec2;
using engine::testing::centreOf;
namespace script = javatest::script;

// The nail container's world rectangle while the finger layer stands at the origin (NailTest.h).
const Vec2 NAIL_ORIGIN(184, 431);
const Vec2 ON_NAIL(140, 200);

class NailDesignPlayTest : public nailtest::DesignScreenTest {
  protected:
    // A tap on the hand's finger bone "n": the design screen it pushes becomes `design`.
    void tapFinger(int finger) {
        engine.tap(centreOf(hand->getUILayer()->getChildByName(std::to_string(finger))));
        engine.step();
        design = nullptr;
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        for (Node* child : running->getChildren()) {
            design = design != nullptr ? design : dynamic_cast<NailDesign*>(child);
        }
    }
    // The shelf's tool dragged up onto the nail and across it, then let go.
    void strokeAcrossNail(Tool* tool) {
        const Vec2 from = centreOf(tool);
        const Vec2 left = NAIL_ORIGIN + Vec2(60, 200);
        engine.touchBegan(from);
        engine.step();
        for (int i = 1; i <= 8; ++i) {
            engine.touchMoved(from + (left - from) * (float(i) / 8));
            engine.step();
        }
        for (int i = 1; i <= 10; ++i) {
            engine.touchMoved(left + Vec2(10.0f * float(i), float(i % 2) * 20 - 10));
            engine.step();
        }
        engine.touchEnded(left + Vec2(100, 0));
        engine.advance(1.0);
    }
    // The grid opened by a tool of the shelf's page, then one of its places tapped.
    void chooseItem(int page, int position, long place) {
        if (design->getToolShelf()->getCurPageIndex() != page) {
            design->getToolShelf()->scrollToPage(page, true);
            engine.advance(0.5);
        }
        if (design->getGridTool() != shelfTool(page, position)) {
            tapTool(position, page);
            engine.advance(0.8);
        }
        engine.tap(design->getGridAdapter()->getItemWorldPos(place));
        engine.step();
    }
    void tapDesignButton(const std::string& name) {
        Node* button = designButton(name);
        ASSERT_NE(button, nullptr) << name;
        engine.tap(centreOf(button));
        engine.step();
    }
    Color4B renderedAt(FingerLayer::FingerType type, const Vec2& point) {
        engine::RenderTexture* nail = NailController::getInstance()->renderNail(type);
        engine::Image* picture = nail == nullptr ? nullptr : engine.readRenderTexture(nail);
        return picture == nullptr ? Color4B() : engine::testing::pixelAt(picture, point);
    }
};

// --- the finger tap and the result
// ---------------------------------------------------------------------------

// Finger "3": its prompt goes, the design screen of finger type 2 is pushed without a transition and the hand
// ignores finger taps until the result. Polish, a sticker and apply-to-all put the design on all five bones.
TEST_F(NailDesignPlayTest, AFingerDesignedAndAppliedToAllShowsOnEveryBone) {
    openHand();
    engine.advance(0.5);
    engine::Image* before = engine.readScreen();
    ASSERT_NE(before, nullptr);
    before->retain();
    tapFinger(3);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(shelltest::shown(), NailDesign::SCENE_NAME);
    EXPECT_EQ(design->getFingerType(), FingerLayer::FINGER_3);
    EXPECT_TRUE(hand->isDesignBusy());
    EXPECT_TRUE(hand->isDesignOpened());
    EXPECT_EQ(hand->getModel()->getChildByName("nail_tips_3"), nullptr);
    EXPECT_NE(hand->getModel()->getChildByName("nail_tips_2"), nullptr);
    NodeHelperTouch::_EventParams again;
    again.target = hand->getUILayer()->getChildByName("1");
    again.type = 2;
    hand->nailClick(again);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildren().at(0), design)
        << "a second tap while busy opens nothing";

    engine.advance(2.5);  // the first entry's sweep to page 1
    strokeAcrossNail(shelfTool(1, 1));
    const Color3B polish = design->getPureColors().at(0);
    EXPECT_EQ(renderedAt(FingerLayer::FINGER_3, ON_NAIL), Color4B(polish.r, polish.g, polish.b, 255));
    chooseItem(2, 2, 1);  // sticker 1
    EXPECT_EQ(design->getFingerLayer()->getStickerLayer()->getChildrenCount(), 1u);
    engine.advance(2.0);
    engine.writeScreen("nail-design-polish-sticker");
    tapDesignButton(NailDesign::APPLY_ALL_NAME);
    engine.advance(0.5);

    EXPECT_EQ(shelltest::shown(), "NailScene");
    EXPECT_FALSE(hand->isDesignBusy());
    EXPECT_EQ(ToolManager::getInstance()->getParent(), hand->getContentLayer());
    for (int finger = 1; finger <= 5; ++finger) {
        EXPECT_EQ(hand->getModel()->getChildByName("nail_tips_" + std::to_string(finger)), nullptr) << finger;
        EXPECT_EQ(skin(std::to_string(finger))->getTexture(), skin("3")->getTexture()) << finger;
        EXPECT_EQ(renderedAt(FingerLayer::FingerType(finger - 1), ON_NAIL),
                  Color4B(polish.r, polish.g, polish.b, 255))
            << "copied to finger " << finger;
    }
    EXPECT_TRUE(barButton("btn_done")->isVisible());
    engine::Image* after = engine.writeScreen("nail-hand-designed");
    ASSERT_NE(after, nullptr);
    for (int finger = 1; finger <= 5; ++finger) {
        const std::string bone = std::to_string(finger);
        const Vec2 world = hand->getModel()->getBone(bone)->getDisplayNodeToWorldTransform().apply(
            skin(bone)->getContentCentre());
        int changed = 0;
        for (int dx = -20; dx <= 20; dx += 2) {
            for (int dy = -40; dy <= 40; dy += 2) {
                const Vec2 point(world.x + float(dx), world.y + float(dy));
                changed += engine::testing::pixelAt(before, point) != engine::testing::pixelAt(after, point);
            }
        }
        EXPECT_GT(changed, 20) << "the nail on bone " << finger;
    }
    before->release();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(NailDesign::FINGER_TO_HAND));
}

// Leaving by another bar button (rate-us, in the bar's folding menu) brings no result: the hand screen takes
// the router back on its entry, takes finger taps again and its own tools still work.
TEST_F(NailDesignPlayTest, ADesignLeftByAnotherBarButtonLeavesTheHandWorking) {
    openHand();
    tapFinger(2);
    ASSERT_NE(design, nullptr);
    engine.advance(2.5);
    engine.tap(centreOf(designButton("fold")));
    engine.advance(1.0);
    tapDesignButton("btn_rateus");
    design = nullptr;  // popped: the engine releases it
    engine.advance(1.0);
    ASSERT_EQ(shelltest::shown(), "NailScene");
    EXPECT_FALSE(hand->isDesignBusy());
    ToolManager* router = ToolManager::getInstance();
    EXPECT_EQ(router->getParent(), hand->getContentLayer());
    ToolPageControl* shelf = hand->getToolShelf();
    size_t shelfTools = 0;
    for (int page = 1; page <= shelf->getPageCount(); ++page) {
        for (int position = 1; Tool* tool = shelf->getTool(page, position); ++position) {
            EXPECT_TRUE(router->getTools().contains(tool)) << page << "," << position;
            shelfTools += 1;
        }
    }
    EXPECT_EQ(router->getTools().size(), shelfTools) << "the design screen's tools are gone";
    EXPECT_EQ(NailController::getInstance()->getFingerLayerByType(FingerLayer::FINGER_2)->getParent(),
              nullptr);

    tapTool(1);  // the hand's ring box opens its grid
    engine.advance(0.7);
    EXPECT_TRUE(hand->getGridView()->isVisible());
    EXPECT_EQ(hand->getGridAdapter()->getType(), NailScene::RING);
    hand->hideGrid();
    engine.advance(0.5);
    tapFinger(4);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->getFingerType(), FingerLayer::FINGER_4);
}

// A sticker placed in one visit keeps its touch: in the finger's next visit a drag moves it.
TEST_F(NailDesignPlayTest, AStickerOfOneVisitIsDraggedInTheNext) {
    openHand();
    tapFinger(3);
    engine.advance(2.5);
    chooseItem(2, 2, 3);
    engine.advance(2.0);
    tapDesignButton(NailDesign::APPLY_ALL_NAME);
    engine.advance(0.5);
    ASSERT_EQ(shelltest::shown(), "NailScene");

    tapFinger(3);
    ASSERT_NE(design, nullptr);
    engine.advance(2.5);
    auto& stickers = design->getFingerLayer()->getStickerLayer()->getChildren();
    ASSERT_EQ(stickers.size(), 1u);
    Node* sticker = stickers.at(0);
    const Vec2 was = sticker->getPosition();
    const Vec2 from = centreOf(sticker);
    engine.drag(from, from + Vec2(20, 30), 6);
    engine.advance(0.3);
    EXPECT_EQ(sticker->getParent(), design->getFingerLayer()->getStickerLayer());
    EXPECT_NEAR(sticker->getPosition().x, was.x + 20, 2);
    EXPECT_NEAR(sticker->getPosition().y, was.y + 30, 2);
}

// --- items
// ---------------------------------------------------------------------------------------------------

// Each category's effect; the first choice of a pattern, sticker or decoration counts one operation and plays
// the click through the voice channel, polish and glitter never.
TEST_F(NailDesignPlayTest, EachCategoryAppliesItsItemAndRewardsItsFirstChoiceOnce) {
    openHand();
    pushDesign(FingerLayer::FINGER_1);
    engine.advance(2.5);
    FingerLayer* finger = design->getFingerLayer();
    auto* polish = dynamic_cast<NailLogic_1*>(shelfTool(1, 1)->getLogic());
    auto* glitter = dynamic_cast<NailLogic_1*>(shelfTool(1, 2)->getLogic());
    const float start = moduleShare();

    engine::AudioEngine::getInstance()->clearRecord();
    chooseItem(1, 1, 4);
    const Color3B fourth = design->getPureColors().at(3);
    EXPECT_EQ(polish->getPureColor(), Color4B(fourth.r, fourth.g, fourth.b, 255));
    EXPECT_FALSE(polish->getPowderEnable());
    chooseItem(1, 2, 3);
    EXPECT_TRUE(glitter->getPowderEnable());
    EXPECT_EQ(glitter->getPowder()->getTexture(), texture("content/nail/bling/3.png"));
    EXPECT_FLOAT_EQ(moduleShare(), start) << "polish and glitter are never rewarded";
    EXPECT_EQ(audio("playEffect", ZNAudioUtil::CLICK_SOUND), 0u) << "and play no click";
    EXPECT_TRUE(design->getRewardedCategories().empty());

    chooseItem(2, 1, 2);
    EXPECT_EQ(finger->getPattern()->getTexture(), texture("content/nail/pattern/2.png"));
    const float once = moduleShare();
    EXPECT_GT(once, start);
    engine.advance(4.5);
    chooseItem(2, 1, 3);
    EXPECT_FLOAT_EQ(moduleShare(), once) << "a category rewards its first choice only";
    EXPECT_EQ(finger->getPattern()->getTexture(), texture("content/nail/pattern/3.png"));
    chooseItem(2, 2, 1);
    EXPECT_EQ(finger->getStickerLayer()->getChildrenCount(), 1u);
    chooseItem(3, 1, 2);
    EXPECT_EQ(finger->getDecorateLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(design->getRewardedCategories(), (std::vector<std::string>{"pattern", "sticker", "deco"}));
}

// The zoom prompt comes with the first sticker or decoration of the run, on the finger at (250, 700); any
// touch takes it away, and it never comes again.
TEST_F(NailDesignPlayTest, TheZoomPromptShowsOncePerRun) {
    openHand();
    pushDesign(FingerLayer::FINGER_5);
    engine.advance(2.5);
    ASSERT_TRUE(NailDesign::isPromptDecoPending());
    chooseItem(2, 2, 2);
    Node* prompt = design->getPromptDeco();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getParent(), design->getFingerLayer()->getFinger());
    EXPECT_EQ(prompt->getPosition(), Vec2(250, 700));
    EXPECT_EQ(prompt->getLocalZOrder(), 100);
    EXPECT_FALSE(NailDesign::isPromptDecoPending());
    engine.tap(Vec2(100, 500));  // a free place of the screen
    engine.step();
    EXPECT_EQ(design->getPromptDeco(), nullptr);
    chooseItem(3, 1, 1);
    EXPECT_EQ(design->getPromptDeco(), nullptr) << "once per run";
}

// --- pages, locks, the finish and the stage
// ---------------------------------------------------------------------

// The last page shows the done button, the others the next-page button, which turns the page; only page 1
// shows the remover table.
TEST_F(NailDesignPlayTest, PagesNameTheBarButtonAndBringTheRemover) {
    openHand();
    pushDesign(FingerLayer::FINGER_1);
    engine.advance(2.5);
    tapDesignButton(NailDesign::NEXT_NAME);
    engine.advance(0.5);
    EXPECT_EQ(design->getToolShelf()->getCurPageIndex(), 2);
    EXPECT_FALSE(design->getRemoverTable()->isVisible());
    design->getToolShelf()->scrollToPage(5, true);
    engine.advance(0.5);
    EXPECT_NE(designButton(NailDesign::DONE_NAME), nullptr);
    EXPECT_EQ(designButton(NailDesign::NEXT_NAME), nullptr);
    design->getToolShelf()->scrollToPage(1, true);
    engine.advance(0.5);
    EXPECT_NE(designButton(NailDesign::NEXT_NAME), nullptr);
    EXPECT_TRUE(design->getRemoverTable()->isVisible());
}

// The shelf's locks, as the table's columns and the level ask: the video badge, the level badge and its
// label, and the level refusal rising from the tool.
TEST_F(NailDesignPlayTest, ToolBadgesFollowTheTablesColumns) {
    openHand();
    pushDesign(FingerLayer::FINGER_1);
    engine.advance(2.5);
    struct Case {
        int page, position;
        int tag;
        const char* label;
    };
    for (const Case& c :
         {Case{4, 1, ToolLocks::VIDEO_TAG, nullptr}, Case{4, 2, ToolLocks::VIDEO_TAG, nullptr},
          Case{3, 2, ToolLocks::LEVEL_TAG, "等级2"}, Case{5, 2, ToolLocks::LEVEL_TAG, "等级3"},
          Case{2, 1, 0, nullptr}}) {
        Tool* tool = shelfTool(c.page, c.position);
        ASSERT_NE(tool, nullptr) << c.page << "," << c.position;
        for (int tag : {ToolLocks::VIDEO_TAG, ToolLocks::LEVEL_TAG}) {
            EXPECT_EQ(tool->getChildByTag(tag) != nullptr, tag == c.tag) << c.page << "," << c.position;
        }
        if (c.label != nullptr) {
            auto& children = tool->getChildByTag(ToolLocks::LEVEL_TAG)->getChildren();
            ASSERT_FALSE(children.empty());
            auto* label = dynamic_cast<engine::Label*>(children.at(0));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), c.label);
        }
    }
    design->getToolShelf()->scrollToPage(3, true);
    engine.advance(0.5);
    engine.drag(centreOf(shelfTool(3, 2)), centreOf(shelfTool(3, 2)) + Vec2(0, 200), 6);
    engine.step();
    int rising = 0;
    for (Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        rising += label != nullptr && label->getString() == ToolLocks::LEVEL_REFUSAL;
    }
    EXPECT_EQ(rising, 1);
    EXPECT_TRUE(design->onBackKeyDown());
    engine.pressBack();
    engine.step();
    EXPECT_EQ(shelltest::shown(), NailDesign::SCENE_NAME) << "the back key does nothing";
}

// The done button renders this finger only: the router is emptied and detached before the delegate gets
// (finger, nail, false); the screen pops and marks "fingerToHand".
TEST_F(NailDesignPlayTest, DoneRendersThisFingerAndHandsTheRouterBackFirst) {
    openHand();
    pushDesign(FingerLayer::FINGER_2);
    engine.advance(2.5);
    struct Call {
        FingerLayer::FingerType type;
        bool texture;
        bool all;
        bool detached;
        bool unbound;
    };
    std::vector<Call> calls;
    design->setDelegate([&calls](FingerLayer::FingerType type, engine::RenderTexture* nail, bool all) {
        ToolManager* router = ToolManager::getInstance();
        calls.push_back(
            {type, nail != nullptr, all, router->getParent() == nullptr, router->getTools().empty()});
    });
    design->getToolShelf()->scrollToPage(5, true);
    engine.advance(0.5);
    tapDesignButton(NailDesign::DONE_NAME);
    engine.advance(0.5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type, FingerLayer::FINGER_2);
    EXPECT_TRUE(calls[0].texture);
    EXPECT_FALSE(calls[0].all);
    EXPECT_TRUE(calls[0].detached);
    EXPECT_TRUE(calls[0].unbound);
    EXPECT_EQ(shelltest::shown(), "NailScene");
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(NailDesign::FINGER_TO_HAND));
}

// A tool's video skipped ends its wait and leaves its badge; a grid item's video paid then applies that item
// and leaves the tool's badge on (each result is its own request's). A star price asks twice in a row within
// one category: a category change makes the next tap a first one again.
TEST_F(NailDesignPlayTest, EachVideoResultIsItsOwnRequestsAndAStarPriceAsksAgainInAnotherCategory) {
    ZNRewardManager::getInstance()->setRewardAvailable(true);
    openHand();
    pushDesign(FingerLayer::FINGER_1);
    engine.advance(2.5);
    design->getToolShelf()->scrollToPage(4, true);
    engine.advance(0.5);
    Tool* video = shelfTool(4, 1);
    ASSERT_NE(video->getChildByTag(ToolLocks::VIDEO_TAG), nullptr);
    javatest::callVoid(phone->ads, "setVideosSkipped", "(Z)V", JNI_TRUE);
    engine.tap(centreOf(video));
    engine.advance(0.3);
    ASSERT_EQ(script::count("QVAdsManager", "showRewardedAds"), 1);
    javatest::later::advance(1.0);
    engine.step(3);
    EXPECT_EQ(script::lastArgs("ZNSystemFunction", "popAlertDialog"),
              (std::vector<std::string>{"视频暂时无法播放，请稍后再试！", ""}));
    EXPECT_EQ(design->getToolLocks().getWaitingTool(), nullptr);
    EXPECT_NE(video->getChildByTag(ToolLocks::VIDEO_TAG), nullptr);

    javatest::callVoid(phone->ads, "setVideosSkipped", "(Z)V", JNI_FALSE);
    engine.advance(1.0);
    chooseItem(1, 1, 1);
    design->itemClick(design->getGridView(), 8);  // a video item below the list's first screen
    engine.advance(0.3);
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 1) << "asked for after 0.5 s";
    engine.advance(0.3);
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 2);
    javatest::later::advance(1.0);
    engine.step(3);
    EXPECT_EQ(KVRManager::getInstance()->isFree(NailDesign::PURE, 8), 0);
    const Color3B eighth = design->getPureColors().at(7);
    auto* polish = dynamic_cast<NailLogic_1*>(shelfTool(1, 1)->getLogic());
    EXPECT_EQ(polish->getPureColor(), Color4B(eighth.r, eighth.g, eighth.b, 255));
    EXPECT_NE(video->getChildByTag(ToolLocks::VIDEO_TAG), nullptr) << "the tool keeps its badge";

    KVRManager::getInstance()->addVGC(20);
    const int stars = wallet();
    design->itemClick(design->getGridView(), 10);  // 8 stars: the first tap only asks
    EXPECT_NE(KVRManager::getInstance()->isFree(NailDesign::PURE, 10), 0);
    engine.advance(1.0);
    chooseItem(1, 2, 1);
    design->itemClick(design->getGridView(), 10);  // the glitter's 10: a first tap in its category
    EXPECT_NE(KVRManager::getInstance()->isFree(NailDesign::BLING, 10), 0);
    EXPECT_EQ(wallet(), stars);
    design->itemClick(design->getGridView(), 10);
    EXPECT_EQ(KVRManager::getInstance()->isFree(NailDesign::BLING, 10), 0);
    EXPECT_EQ(wallet(), stars - 8);
    auto* glitter = dynamic_cast<NailLogic_1*>(shelfTool(1, 2)->getLogic());
    EXPECT_EQ(glitter->getPowder()->getTexture(), texture("content/nail/bling/10.png"));
}

// A task finished on the design screen grants its stars once, even when the screen pops within the 2 s.
TEST_F(NailDesignPlayTest, TheTaskRewardIsPaidOnceWhenTheScreenPopsWithinItsWait) {
    openHand();
    tapFinger(1);
    engine.advance(2.5);
    const int stars = wallet();
    engine::NotificationCenter::getInstance()->postNotification("noti_task_finish");
    engine.advance(0.5);
    EXPECT_EQ(wallet(), stars) << "the stars wait 2 s";
    tapDesignButton(NailDesign::APPLY_ALL_NAME);
    engine.advance(3.0);
    const int paid = wallet() - stars;
    EXPECT_TRUE(paid == 2 || paid == 3) << paid;
    engine.advance(3.0);
    EXPECT_EQ(wallet() - stars, paid);
}

}  // namespace

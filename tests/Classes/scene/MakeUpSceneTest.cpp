// The make-up scene on the game's own tool table, catalogue and pictures, with the phone's services on the
// real Java virtual machine, real touches and the manual clock: the face and its skins, the item grid's
// states, grid taps by badge (lock, video, star price with its confirming tap, free), the first use of a
// category, the tools' steps by page (hints, item numbers, voices), the eyelash style of page 5, and the page
// change from 1 to 12 (zoom, done button, remover table and remover set-up), with pixels read back where the
// face is painted.
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "component/effect/GamePaintingLogics.h"
#include "component/effect/GameRuntimes.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/KVRAdapter.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/component/runtimetool/tool_effect/Logic_12.h"
#include "depends/component/smearnode/SmearBone.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Armature.h"
#include "engine/testing/CaseName.h"
#include "scene/HomeDecoManager.h"
#include "scene/MakeUpScene.h"
#include "scene/SceneEnter.h"
#include "tests/Classes/depends/module/ActivityTest.h"
#include "tests/Classes/depends/znlibrary/tolm/TolmJava.h"

namespace {

using engine::Node;
using engine::Vec2;
namespace script = javatest::script;

const char* const CATALOGUE = "configs/Quorva_0002_CN_KVR.csv";

class MakeUpSceneTest : public activitytest::ActivityTest {
  protected:
    void SetUp() override {
        ActivityTest::SetUp();
        static const bool bound = [] {
            gamenatives::bindAnalytics();
            return true;
        }();
        (void)bound;
        ASSERT_TRUE(tolmtest::registerSdk());
        registerGameRuntimes(RuntimeFactory::getInstance());
        SceneEnter::getInstance();
        // The game's folders come first, as at start-up: the painting logics name "makeup/...".
        engine::FileUtils::getInstance()->addSearchPath("content/", true);
        KVRManager::getInstance()->initConfig(CATALOGUE);
        GameData::getInstance()->initConfig("configs/DefaultClothes.csv");
        ZNVisibleRect::setupVisibleRect(640, 960);
        ZNAudioUtil::getInstance()->loadAudioConfig();
        ZNAdsManager::getInstance()->setEnginePrepared(true);
        LVManager::getInstance()->initLvTaskConfig("configs/tavi0002_levelup_criteria.csv");
        LVManager::getInstance()->initLvLockConfig("configs/tavi0002_data_allocation_1.csv");
        HomeDecoManager::getInstance()->initData();
        engine::AudioEngine::getInstance()->clearRecord();
        script::reset();
    }
    void TearDown() override {
        scene = engine::Director::getInstance()->getRunningScene();
        ZNAdsManager::getInstance()->setEnginePrepared(false);
        ActivityTest::TearDown();
    }

    // A new make-up replaces the running scene at once; its first entry ends in the same frame.
    void open() {
        engine::Scene* next = MakeUpScene::createScene();
        engine::Director::getInstance()->replaceScene(next);
        engine.step();
        scene = next;
        makeUp = nullptr;
        for (Node* child : next->getChildren()) {
            if (auto* m = dynamic_cast<MakeUpScene*>(child)) {
                makeUp = m;
            }
        }
        ASSERT_NE(makeUp, nullptr);
        ASSERT_NE(makeUp->getModel(), nullptr);
        engine.advance(0.5);
    }

    ToolPageControl* shelf() const { return makeUp->getToolShelf(); }
    Tool* tool(int page, int position) const { return shelf()->getTool(page, position); }
    GridView* grid() const { return makeUp->getGridView(); }
    KVRAdapter* adapter() const { return makeUp->getGridAdapter(); }
    engine::Armature* model() const { return makeUp->getModel(); }

    // Turns the shelf to the page (each turn slides 0.2 s and reports the page change).
    void turnTo(int page) {
        while (shelf()->getCurPageIndex() != page) {
            const int next = shelf()->getCurPageIndex() + (page > shelf()->getCurPageIndex() ? 1 : -1);
            shelf()->scrollToPage(next, true);
            engine.advance(0.3);
        }
    }
    // The middle of a shelf tool's resting picture, in world space.
    Vec2 restingAt(Tool* t) const {
        engine::Sprite* picture = t->getNormalSprite();
        const engine::Size& size = picture->getContentSize();
        return picture->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    // A tap on the tool at rest (the grid shows its category when it has one).
    void tapTool(Tool* t) {
        engine.tap(restingAt(t));
        engine.advance(0.5);
    }
    // The tool dragged from the shelf along `path` (its tip follows the finger), released at the end.
    void stroke(Tool* t, const std::vector<Vec2>& path) {
        const Vec2 from = restingAt(t);
        engine.touchBegan(from);
        engine.step();
        engine.touchMoved(from + Vec2(0, 30));
        engine.step();
        for (const Vec2& point : path) {
            engine.touchMoved(point);
            engine.step();
        }
        engine.touchEnded(path.back());
        engine.advance(0.5);
    }
    // A tap on grid place n (the grid open and at rest).
    void tapPlace(long n) {
        engine.tap(adapter()->getItemWorldPos(n));
        engine.step();
    }
    bool showsBone(const std::string& name) const {
        engine::Bone* bone = model()->getBone(name);
        Node* display = bone == nullptr ? nullptr : bone->getDisplayRenderNode();
        return display != nullptr && display->getOpacity() != 0;
    }
    static size_t audio(const std::string& operation, const std::string& path) {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            count += call.operation == operation && call.path == path;
        }
        return count;
    }
    static int wallet() { return KVRManager::getInstance()->getTotalVGC(); }
    static void setWallet(int stars) { KVRManager::getInstance()->addVGC(stars - wallet()); }

    MakeUpScene* makeUp = nullptr;
};

// --- the face ------------------------------------------------------------------------------------------

TEST_F(MakeUpSceneTest, TheFaceStartsEachVisitWithItsSkinsAndWithoutItsItemBones) {
    GameData::getInstance()->insertIndexData("earings", 3);
    open();
    EXPECT_FLOAT_EQ(model()->getScale(), MakeUpScene::CLOSE_SCALE);
    EXPECT_EQ(model()->getPosition(), Vec2(330, 280));
    EXPECT_EQ(model()->getParent(), makeUp->getContentLayer());
    // (The painted bones among the ten show the canvases the shelf's brushes put on them afterwards.)
    for (const char* bone :
         {"blusher_1", "earings_1", "headwear_1", "necklace_1", "hair_style_1", "hair_style_2"}) {
        EXPECT_EQ(model()->getBone(bone)->getDisplayManager()->getCurrentDisplayIndex(), -1) << bone;
    }
    EXPECT_TRUE(showsBone("eye_1"));
    EXPECT_TRUE(showsBone("towel_on_hair"));
    EXPECT_EQ(GameData::getInstance()->getIndexByType("earings"), 3) << "remembered, only not on show";
    EXPECT_EQ(makeUp->getSaveBoneNames(),
              (std::vector<std::string>{"eyebrow_1", "eyeliner_1", "eye_shadow_1", "bling_eye_shadow_1",
                                        "eyelash_1", "blush_brush_1", "bling_lip_1"}));
    EXPECT_EQ(makeUp->getMakeUpSize(), engine::Size(512, 512));

    // The eyebrow preset: item 1 of the eyebrow tool at (2, 2) drawn whole before any touch.
    auto* brow = dynamic_cast<Logic_12*>(tool(2, 2)->getLogic());
    ASSERT_NE(brow, nullptr);
    EXPECT_EQ(brow->getIndex(), 1);
    EXPECT_EQ(GameData::getInstance()->getIndexByType("h_eyebrow"), 1);
    ASSERT_NE(brow->getCanvas(), nullptr);
    engine::Image* canvas = brow->getCanvas()->newImage();
    ASSERT_NE(canvas, nullptr);
    int painted = 0;
    for (int x = 0; x < canvas->getWidth(); ++x) {
        painted += at(canvas, x, canvas->getHeight() / 2).a > 0;
    }
    canvas->release();
    EXPECT_GT(painted, 20) << "the default eyebrow shows";
}

// The tool table: twelve pages in order, the logic kinds the steps rely on, and at level 5 more than seven
// tools that pay their coverage without a video.
TEST_F(MakeUpSceneTest, TheToolTableHasTwelvePagesOfTheKindsTheStepsRelyOn) {
    LVManager::getInstance()->setLevel(5);
    open();
    ASSERT_EQ(shelf()->getPages().size(), 12u);
    for (int page = 1; page <= 12; ++page) {
        EXPECT_NE(tool(page, 1), nullptr) << "page " << page;
    }
    EXPECT_NE(dynamic_cast<Logic_12*>(tool(2, 2)->getLogic()), nullptr);
    for (int k = 2; k <= 5; ++k) {
        EXPECT_NE(dynamic_cast<Logic_10_Type*>(tool(6, k)->getLogic()), nullptr) << k;
    }
    for (int page : {8, 9}) {
        EXPECT_NE(dynamic_cast<Logic_MakeUp*>(tool(page, 1)->getLogic()), nullptr) << page;
    }
    int paying = 0;
    for (int page = 1; page <= 12; ++page) {
        for (int position = 1; tool(page, position) != nullptr; ++position) {
            Tool* t = tool(page, position);
            const bool locked = t->getChildByTag(20) || t->getChildByTag(30) || t->getChildByTag(50);
            paying += t->getPrecentEnable() && !locked;
        }
    }
    EXPECT_GE(paying, 7);

    // Every category's icon folder holds its catalogue items' icons, 1 to N, and nothing else.
    struct Category {
        const char* name;
        size_t size;
    };
    for (const Category& c :
         {Category{"h_eyebrow", 8}, Category{"eye", 12}, Category{"blush_brush", 20},
          Category{"eye_shadow", 20}, Category{"lip", 20}, Category{"eyeliner", 10}, Category{"eyelash", 10},
          Category{"bling_eye_shadow", 12}, Category{"bling_lip", 12}, Category{"hair_style", 16},
          Category{"headwear", 16}, Category{"earings", 16}, Category{"necklace", 16}}) {
        EXPECT_EQ(makeUp->getIconData(c.name).size(), c.size) << c.name;
        EXPECT_EQ(makeUp->getItemIndex(c.name, long(c.size)), long(c.size)) << c.name;
    }
}

// --- the grid ---------------------------------------------------------------------------------------------

TEST_F(MakeUpSceneTest, TheGridSlidesInBouncesOnceAtATimeAndSlidesOutHalfASecondBeforeItHides) {
    open();
    engine::Sprite* backdrop = makeUp->getGridBackdrop();
    const float width = backdrop->getContentSize().width;
    tapTool(tool(1, 1));
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_FLOAT_EQ(backdrop->getPosition().x, 640);
    EXPECT_EQ(adapter()->getType(), "eye");
    EXPECT_EQ(makeUp->getGridTool(), tool(1, 1));

    // Two shows while visible: one bounce, the refill in its middle.
    const float gridX = grid()->getPosition().x;
    makeUp->showGrid();
    makeUp->showGrid();
    EXPECT_TRUE(makeUp->isGridBouncing());
    engine.advance(0.15);
    EXPECT_FLOAT_EQ(grid()->getPosition().x, gridX + 150);
    engine.advance(0.2);
    EXPECT_FALSE(makeUp->isGridBouncing());
    EXPECT_FLOAT_EQ(grid()->getPosition().x, gridX);

    // Out: 0.35 s for the slide, the grid node hidden 0.5 s after; a show in between bounces, and the grid
    // ends hidden.
    makeUp->hideGrid();
    EXPECT_EQ(makeUp->getGridTool(), nullptr);
    engine.advance(0.4);
    EXPECT_FALSE(backdrop->isVisible());
    EXPECT_FLOAT_EQ(backdrop->getPosition().x, 640 + width);
    EXPECT_TRUE(grid()->isVisible());
    makeUp->setGridTool(tool(1, 1));
    makeUp->showGrid();
    EXPECT_TRUE(makeUp->isGridBouncing());
    engine.advance(0.4);
    EXPECT_FALSE(grid()->isVisible());
    EXPECT_FALSE(backdrop->isVisible());
}

struct PageCase {
    int page;
    bool grid;
};

TEST_F(MakeUpSceneTest, TheGridNeverSlidesInOnPagesFiveSixEightAndNine) {
    open();
    for (const PageCase& c : {PageCase{5, false}, PageCase{6, false}, PageCase{7, true}, PageCase{8, false},
                              PageCase{9, false}, PageCase{10, true}}) {
        turnTo(c.page);
        makeUp->setGridTool(tool(c.page, 2) != nullptr ? tool(c.page, 2) : tool(c.page, 1));
        makeUp->showGrid();
        engine.advance(0.6);
        EXPECT_EQ(grid()->isVisible(), c.grid) << "page " << c.page;
        makeUp->hideGrid();
        engine.advance(0.6);
    }
}

TEST_F(MakeUpSceneTest, AToolMovedOntoTheGridBackdropHidesTheGrid) {
    open();
    turnTo(3);
    tapTool(tool(3, 2));
    ASSERT_TRUE(grid()->isVisible());
    stroke(tool(3, 1), {Vec2(300, 500), Vec2(560, 520)});
    engine.advance(0.6);
    EXPECT_FALSE(grid()->isVisible());
}

// The eye grid marks what GameData remembers; the eyebrow grid keeps the adapter's own choice.
TEST_F(MakeUpSceneTest, TheGridMarksTheRememberedItemExceptForEyebrows) {
    GameData::getInstance()->insertIndexData("eye", 4);
    open();
    tapTool(tool(1, 1));
    EXPECT_EQ(adapter()->getChooseIndex(), 4);
    turnTo(2);
    GameData::getInstance()->insertIndexData("h_eyebrow", 6);
    tapTool(tool(2, 1));
    EXPECT_EQ(adapter()->getType(), "h_eyebrow");
    EXPECT_NE(adapter()->getChooseIndex(), 6);
}

// --- grid taps -------------------------------------------------------------------------------------------

// Eye items: 1 free, 8 a video, 10 a star price of 8.
TEST_F(MakeUpSceneTest, ItemTapsByBadge) {
    script::answer("QVAdsManager", "isRewardAdsAvailable", false);
    open();
    tapTool(tool(1, 1));
    ASSERT_NE(adapter()->getItem(7)->getChildByTag(20), nullptr) << "no video: the lock badge";
    makeUp->itemClick(grid(), 8);
    EXPECT_EQ(audio("playEffect", MakeUpScene::VIDEO_SOUND), 0u) << "a lock does nothing";

    script::answer("QVAdsManager", "isRewardAdsAvailable", true);
    script::answer("SystemFunctionManager", "checkNetworkAvailable", true);
    grid()->refresh();
    ASSERT_NE(adapter()->getItem(7)->getChildByTag(30), nullptr);
    makeUp->itemClick(grid(), 8);
    EXPECT_EQ(audio("playEffect", MakeUpScene::VIDEO_SOUND), 1u);
    EXPECT_NE(makeUp->getChildByTag(34817), nullptr) << "the screen is locked";
    engine.advance(0.4);
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 0);
    engine.advance(0.2);
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 1);
    EXPECT_EQ(audio("pauseBackgroundMusic", ""), 1u);
    engine.advance(0.5);
    EXPECT_EQ(makeUp->getChildByTag(34817), nullptr) << "unlocked after 1 s";
    EXPECT_EQ(KVRManager::getInstance()->isFree("eye", 8), 1) << "nothing unlocked by the tap";

    // A star price: the first tap marks and hints, the second buys and applies. (A free eye first: the first
    // item of the category may give a star.)
    makeUp->itemClick(grid(), 1);
    setWallet(20);
    makeUp->itemClick(grid(), 10);
    EXPECT_EQ(wallet(), 20);
    EXPECT_EQ(adapter()->getChooseIndex(), 10);
    EXPECT_EQ(audio("playEffect", MakeUpScene::VIDEO_SOUND), 2u);
    makeUp->itemClick(grid(), 10);
    EXPECT_EQ(wallet(), 12);
    EXPECT_EQ(KVRManager::getInstance()->isFree("eye", 10), 0);
    EXPECT_EQ(adapter()->getItem(9)->getChildByTag(40), nullptr) << "the badges were refreshed";
    EXPECT_EQ(GameData::getInstance()->getIndexByType("eye"), 10) << "applied";

    // Too few stars: the second tap changes nothing, not even the mark.
    setWallet(5);
    makeUp->itemClick(grid(), 12);
    makeUp->itemClick(grid(), 12);
    EXPECT_EQ(wallet(), 5);
    EXPECT_EQ(KVRManager::getInstance()->isFree("eye", 12), 2);

    // A, B, A: three first taps.
    setWallet(100);
    makeUp->itemClick(grid(), 11);
    makeUp->itemClick(grid(), 12);
    makeUp->itemClick(grid(), 11);
    EXPECT_EQ(wallet(), 100);
    EXPECT_EQ(KVRManager::getInstance()->isFree("eye", 11), 2);
}

// A watched item video unlocks the item and chooses it while the grid still shows its category; with the
// grid moved on, the unlock is stored and nothing is chosen.
TEST_F(MakeUpSceneTest, AWatchedItemVideoUnlocksTheItemAndChoosesItWhereTheGridShowsIt) {
    script::answer("QVAdsManager", "isRewardAdsAvailable", true);
    script::answer("SystemFunctionManager", "checkNetworkAvailable", true);
    open();
    tapTool(tool(1, 1));
    makeUp->itemClick(grid(), 8);
    engine.advance(0.6);
    ASSERT_EQ(script::count("QVAdsManager", "showRewardedAds"), 1);
    javatest::later::advance(1.0);
    engine.step(3);
    EXPECT_EQ(KVRManager::getInstance()->isFree("eye", 8), 0);
    EXPECT_EQ(GameData::getInstance()->getIndexByType("eye"), 8) << "chosen";
    EXPECT_EQ(adapter()->getChooseIndex(), 8);

    makeUp->itemClick(grid(), 9);
    engine.advance(0.6);
    turnTo(11);
    tapTool(tool(11, 1));
    ASSERT_EQ(adapter()->getType(), "earings");
    const int64_t earrings = GameData::getInstance()->getIndexByType("earings");
    javatest::later::advance(1.0);
    engine.step(3);
    EXPECT_EQ(KVRManager::getInstance()->isFree("eye", 9), 0) << "stored";
    EXPECT_EQ(GameData::getInstance()->getIndexByType("earings"), earrings)
        << "nothing chosen in another category";
}

// The request is the scene's own: a video watched to the end after the scene has gone still stores the
// item's unlock.
TEST_F(MakeUpSceneTest, AnItemVideoWatchedAfterTheSceneWentStillUnlocksTheItem) {
    script::answer("QVAdsManager", "isRewardAdsAvailable", true);
    script::answer("SystemFunctionManager", "checkNetworkAvailable", true);
    open();
    tapTool(tool(1, 1));
    makeUp->itemClick(grid(), 9);
    engine.advance(0.6);
    ASSERT_EQ(script::count("QVAdsManager", "showRewardedAds"), 1);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    engine.step(2);
    engine.drainPool();
    javatest::later::advance(1.0);
    engine.step(3);
    EXPECT_EQ(KVRManager::getInstance()->isFree("eye", 9), 0);
}

// The same place of another category is a first tap: the grid filled with another category forgets the
// last selected index.
TEST_F(MakeUpSceneTest, TheConfirmingTapOfAStarPriceDoesNotCarryAcrossCategories) {
    open();
    tapTool(tool(1, 1));
    makeUp->itemClick(grid(), 1);  // the category's first item, which may give a star
    setWallet(50);
    turnTo(3);
    tapTool(tool(3, 2));
    ASSERT_EQ(adapter()->getType(), "eye_shadow");
    makeUp->itemClick(grid(), 10);  // eye shadow 10: free (a prize of the free store)
    turnTo(1);
    tapTool(tool(1, 1));
    ASSERT_EQ(adapter()->getType(), "eye");
    makeUp->itemClick(grid(), 10);  // eye 10: 8 stars
    EXPECT_EQ(wallet(), 50) << "a first tap buys nothing";
    makeUp->itemClick(grid(), 10);
    EXPECT_EQ(wallet(), 42);
}

// A tap replayed after a video once the page changed finds no grid tool; a place without an item (the grid
// moved on) reads and applies nothing.
TEST_F(MakeUpSceneTest, AReplayedTapWithoutAToolOrItemIsSkipped) {
    open();
    turnTo(4);
    Tool* rouge = tool(4, 2);
    tapTool(rouge);
    ASSERT_EQ(adapter()->getType(), "blush_brush");
    engine::Texture2D* before = rouge->getNormalSprite()->getTexture();
    turnTo(5);
    ASSERT_EQ(makeUp->getGridTool(), nullptr);
    makeUp->itemClick(grid(), 3);
    EXPECT_EQ(rouge->getNormalSprite()->getTexture(), before);
    const size_t clicks = audio("playEffect", ZNAudioUtil::CLICK_SOUND);
    makeUp->itemClick(grid(), 99);
    EXPECT_EQ(audio("playEffect", ZNAudioUtil::CLICK_SOUND), clicks);
}

TEST_F(MakeUpSceneTest, ABlusherTakesTheToolPicturesOfItsNumber) {
    open();
    turnTo(4);
    Tool* rouge = tool(4, 2);
    tapTool(rouge);
    tapPlace(3);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    EXPECT_EQ(rouge->getNormalSprite()->getTexture(), cache->addImage("content/makeup/blusher_3_d.png"));
    EXPECT_EQ(rouge->getUseSprite()->getTexture(), cache->addImage("content/makeup/blusher_brush3_s.png"));
}

int sparkles(Node* parent, std::vector<Vec2>* places) {
    int count = 0;
    for (Node* child : parent->getChildren()) {
        if (dynamic_cast<engine::ParticleSystemQuad*>(child) != nullptr) {
            ++count;
            places->push_back(child->getPosition());
        }
    }
    return count;
}

// Earrings: two sparkles on the model, an accessory voice, the first earring of the visit counts one
// operation (and a star half of the time), the next nothing. A necklace: one sparkle. A hair style: the
// three hair bones hidden before the style shows its own.
TEST_F(MakeUpSceneTest, AccessoriesSparkleAndTheFirstItemOfACategoryCounts) {
    LVManager* levels = LVManager::getInstance();
    open();
    turnTo(11);
    tapTool(tool(11, 1));
    const float before = levels->taskCurModulePrecent();
    engine::Chance::srand(unsigned(engine::Clock::time()));
    const bool star = engine::Chance::rand() % 100 > 49;
    tapPlace(2);
    std::vector<Vec2> places;
    EXPECT_EQ(sparkles(model(), &places), 2);
    EXPECT_EQ(places, (std::vector<Vec2>{Vec2(-150, 200), Vec2(200, 200)}));
    EXPECT_TRUE(showsBone("earings_1"));
    EXPECT_EQ(GameData::getInstance()->getIndexByType("earings"), 2);
    const float once = levels->taskCurModulePrecent();
    EXPECT_NEAR(once - before, 100.0f / 3, 0.01f);
    engine.advance(2);
    EXPECT_EQ(wallet(), star ? 1 : 0);
    tapPlace(3);
    EXPECT_FLOAT_EQ(levels->taskCurModulePrecent(), once) << "the second earring counts nothing";
    EXPECT_EQ(makeUp->getUsedCategories().count("earings"), 1u);

    engine.advance(3);
    tapTool(tool(11, 2));
    ASSERT_EQ(adapter()->getType(), "necklace");
    places.clear();
    const int earlier = sparkles(model(), &places);
    tapPlace(1);
    places.clear();
    EXPECT_EQ(sparkles(model(), &places), earlier + 1);

    turnTo(10);
    tapTool(tool(10, 1));
    ASSERT_EQ(adapter()->getType(), "hair_style");
    tapPlace(2);  // style 2 has no second part
    EXPECT_FALSE(showsBone("towel_on_hair"));
    EXPECT_TRUE(showsBone("hair_style_1"));
    EXPECT_FALSE(showsBone("hair_style_2"));
}

// --- the tools' steps
// ---------------------------------------------------------------------------------------

TEST_F(MakeUpSceneTest, PagesTwoAndThreeShowTheirStepHintWhileAToolIsInUse) {
    open();
    for (int page : {2, 3}) {
        turnTo(page);
        Tool* brush = tool(page, 1);
        const Vec2 from = restingAt(brush);
        engine.touchBegan(from);
        engine.step();
        engine.touchMoved(from + Vec2(0, 40));
        engine.step();
        Node* hint = makeUp->getContentLayer()->getChildByName(MakeUpScene::STEP_HINT_NAME);
        ASSERT_NE(hint, nullptr) << page;
        EXPECT_EQ(hint->getPosition(), Vec2(320, page == 2 ? 675 : 580));
        EXPECT_EQ(hint->getLocalZOrder(), 100);
        engine.touchEnded(from + Vec2(0, 40));
        engine.step();
        EXPECT_EQ(makeUp->getContentLayer()->getChildByName(MakeUpScene::STEP_HINT_NAME), nullptr);
        engine.advance(0.5);
    }
}

// Pages 8 and 9 take the tool's position as item, at use start and at a tap; page 6 positions 2 to 5 too.
TEST_F(MakeUpSceneTest, ToolsOnPagesSixEightAndNineTakeTheirPositionAsItem) {
    open();
    turnTo(8);
    auto* glitter = dynamic_cast<Logic_MakeUp*>(tool(8, 2)->getLogic());
    ASSERT_NE(glitter, nullptr);
    tapTool(tool(8, 2));
    EXPECT_EQ(glitter->getIndex(), 2);
    turnTo(9);
    auto* lips = dynamic_cast<Logic_MakeUp*>(tool(9, 3)->getLogic());
    ASSERT_NE(lips, nullptr);
    stroke(tool(9, 3), {Vec2(330, 420)});
    EXPECT_EQ(lips->getIndex(), 3);
    turnTo(6);
    auto* lash = dynamic_cast<Logic_10_Type*>(tool(6, 4)->getLogic());
    ASSERT_NE(lash, nullptr);
    stroke(tool(6, 4), {Vec2(330, 640)});
    EXPECT_EQ(lash->getIndex(), 4);
}

TEST_F(MakeUpSceneTest, ReleaseVoicesPlayOnlyForTheirPlaces) {
    open();
    struct VoiceCase {
        int page, position;
        bool voiced;
    };
    for (const VoiceCase& c : {VoiceCase{4, 2, false}, VoiceCase{4, 3, true}, VoiceCase{2, 1, true},
                               VoiceCase{1, 1, false}, VoiceCase{6, 5, true}, VoiceCase{11, 1, false}}) {
        engine.advance(4.5);  // past the voice lock
        engine::AudioEngine::getInstance()->clearRecord();
        makeUp->toolEnd(tool(c.page, c.position));
        size_t voices = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            voices += call.operation == "playEffect" && call.path.rfind("sound/model/", 0) == 0;
        }
        EXPECT_EQ(voices, c.voiced ? 1u : 0u) << c.page << "," << c.position;
    }
}

// Page 5: the tool's style drawn on the eyelash canvas, the page-6 brushes take the style family and its
// pictures, the tool's reward paid once (the coverage finds the flag off).
TEST_F(MakeUpSceneTest, AnEyelashStyleIsDrawnAndGivenToThePageSixBrushesAndPaidOnce) {
    open();
    turnTo(5);
    Tool* style = tool(5, 2);
    ASSERT_TRUE(style->getPrecentEnable());
    const float before = LVManager::getInstance()->taskCurModulePrecent();
    stroke(style, {Vec2(330, 620)});
    EXPECT_FALSE(style->getPrecentEnable());
    const float once = LVManager::getInstance()->taskCurModulePrecent();
    EXPECT_GT(once, before);
    EXPECT_FALSE(ToolLocks::payOnce(style, Vec2::ZERO, makeUp->getCoinLayer()));
    stroke(style, {Vec2(330, 620)});
    EXPECT_FLOAT_EQ(LVManager::getInstance()->taskCurModulePrecent(), once);

    engine::TextureCache* cache = engine::TextureCache::getInstance();
    auto* canvas = dynamic_cast<SmearBone*>(model()->getBone("eyelash_1")->getDisplayRenderNode());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getTarget()->getTexture(), cache->addImage("makeup/eyelashes/2/1.png"));
    for (int k = 2; k <= 5; ++k) {
        EXPECT_EQ(dynamic_cast<Logic_10_Type*>(tool(6, k)->getLogic())->getType(), 2) << k;
        EXPECT_EQ(tool(6, k)->getUseSprite()->getTexture(),
                  cache->addImage("makeup/eyelash/2/" + std::to_string(k - 1) + ".png"))
            << k;
    }
}

// A stroke of the eye shadow brush over the right eye changes its pixels; the cotton pad on that page erases
// it again.
TEST_F(MakeUpSceneTest, TheEyeShadowPaintsAndTheCottonPadErases) {
    open();
    turnTo(3);
    const Vec2 eye(330 + 50 * 1.15f, 280 + 300 * 1.15f);
    engine::Image* bare = engine.readScreen();
    const engine::Color4B before = at(bare, int(eye.x), int(eye.y) + 10);
    stroke(tool(3, 2), {eye + Vec2(-40, 0), eye, eye + Vec2(40, 0)});
    makeUp->hideGrid();
    engine.advance(0.6);
    engine::Image* painted = engine.writeScreen("makeup-eye-shadow");
    const engine::Color4B after = at(painted, int(eye.x), int(eye.y) + 10);
    EXPECT_NE(after, before);

    Logic_11_Remover* remover = makeUp->getRemoverLogic();
    ASSERT_NE(remover, nullptr);
    EXPECT_EQ(remover->getPaintType(), SmearNode::ERASE);
    stroke(makeUp->getRemoverTool(), {eye + Vec2(-60, 0), eye, eye + Vec2(60, 0), eye + Vec2(-60, 0)});
    engine::Image* erased = engine.readScreen();
    EXPECT_EQ(at(erased, int(eye.x), int(eye.y) + 10), before);
}

// --- page changes
// -------------------------------------------------------------------------------------------

struct TurnCase {
    int page;
    bool removerTable;
    SmearNode::PaintType paint;
    float scale;
};

TEST_F(MakeUpSceneTest, PageChangesOneToTwelve) {
    GameData::getInstance()->insertIndexData("hair_style", 5);
    open();
    const float homeY = model()->getPosition().y;
    UIButtonLayer* bar = makeUp->getButtonLayer();
    const TurnCase cases[] = {
        {2, true, SmearNode::PAINT, 1.15f},   {3, true, SmearNode::ERASE, 1.15f},
        {4, true, SmearNode::ERASE, 1.15f},   {5, true, SmearNode::ERASE, 1.15f},
        {6, true, SmearNode::ERASE, 1.15f},   {7, true, SmearNode::ERASE, 1.15f},
        {8, true, SmearNode::ERASE, 1.15f},   {9, true, SmearNode::ERASE, 1.15f},
        {10, false, SmearNode::ERASE, 0.85f}, {11, false, SmearNode::ERASE, 0.85f},
        {12, true, SmearNode::ERASE, 0.85f},  {11, false, SmearNode::ERASE, 0.85f},
        {10, false, SmearNode::ERASE, 0.85f}, {9, true, SmearNode::ERASE, 1.15f},
        {1, false, SmearNode::ERASE, 1.15f},
    };
    for (const TurnCase& c : cases) {
        turnTo(c.page);
        engine.advance(0.3);
        EXPECT_EQ(makeUp->getRemoverTable()->isVisible(), c.removerTable) << c.page;
        Logic_11_Remover* remover = makeUp->getRemoverLogic();
        EXPECT_EQ(remover->getPaintType(), c.paint) << c.page;
        EXPECT_TRUE(remover->getScibbleNodes().empty());
        std::vector<std::string> bones;
        for (int position = 1; tool(c.page, position) != nullptr; ++position) {
            bones.push_back(tool(c.page, position)->getToolBean()->boneName);
        }
        EXPECT_EQ(remover->getPendingNames(), bones) << c.page;
        EXPECT_FLOAT_EQ(model()->getScale(), c.scale) << c.page;
        EXPECT_FLOAT_EQ(model()->getPosition().y, homeY + (c.scale < 1 ? 50 : 0)) << c.page;
        Node* done = bar->getRootNode()->findByName("btn_done");
        EXPECT_EQ(done != nullptr, c.page == 12) << c.page;
        if (c.page == 10 && c.scale < 1) {
            EXPECT_FALSE(showsBone("towel_on_hair"));
            EXPECT_TRUE(showsBone("hair_style_1"));
            EXPECT_TRUE(showsBone("hair_style_2")) << "style 5 has a second part";
        }
        if (c.page == 12) {
            const float pulse = done->getScale();
            engine.advance(0.3);
            EXPECT_NE(done->getScale(), pulse) << "the done button pulses";
        }
    }
    Node* next = bar->getRootNode()->findByName("btn_next_operation");
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->getScale(), 1.0f) << "leaving page 12, the renamed button stopped pulsing";
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
}

// Two changes within the zoom's 0.25 s: the first zoom runs on, the second starts none.
TEST_F(MakeUpSceneTest, ASecondPageChangeWithinTheZoomStartsNoZoom) {
    open();
    turnTo(9);
    makeUp->pageChange(10);
    engine.advance(0.1);
    makeUp->pageChange(9);
    engine.advance(0.3);
    EXPECT_FLOAT_EQ(model()->getScale(), MakeUpScene::FAR_SCALE);
}

// The made-up face with the grid open, for a person to look at.
TEST_F(MakeUpSceneTest, APictureOfTheMadeUpFaceWithTheGridOpen) {
    open();
    turnTo(3);
    const Vec2 eye(330 + 50 * 1.15f, 280 + 300 * 1.15f);
    stroke(tool(3, 2), {eye + Vec2(-40, 0), eye, eye + Vec2(40, 0)});
    turnTo(11);
    tapTool(tool(11, 1));
    tapPlace(2);
    engine.advance(2.5);  // the sparkles and a star, if one was won, gone
    engine::Image* picture = engine.writeScreen("makeup-earrings");
    ASSERT_NE(picture, nullptr);
}

}  // namespace

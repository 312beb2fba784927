// The dress-up room on the shipped assets, catalogue and default clothes: real touches on its category bar,
// grid, buttons and the button bar, the manual clock, rewarded videos from our Java side. The room's
// pictures are written beside the test program (dress-up-*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "component/progress/ModuleSettlementLayer.h"
#include "depends/component/data/GameData.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Timeline.h"
#include "scene/HomeDecoManager.h"
#include "scene/LoadingScene.h"
#include "scene/SceneEnter.h"
#include "scene/dressup/DressUpScene.h"
#include "tests/Classes/depends/module/ActivityTest.h"
#include "tests/Classes/depends/znlibrary/tolm/TolmJava.h"

namespace {

using engine::Vec2;
using engine::testing::centreOf;
namespace script = javatest::script;

constexpr float ITEM_STEP = 120.0f;  // an icon of 110 and the gap of 10

class DressUpSceneTest : public activitytest::ActivityTest {
  protected:
    void SetUp() override {
        ActivityTest::SetUp();
        static const bool bound = [] {
            gamenatives::bindAnalytics();
            return true;
        }();
        (void)bound;
        ASSERT_TRUE(tolmtest::registerSdk());
        ZNVisibleRect::setupVisibleRect(640, 960);  // as the launch does: the background's centre
        KVRManager::getInstance()->initConfig("configs/Quorva_0002_CN_KVR.csv");
        GameData::getInstance()->initConfig("configs/DefaultClothes.csv");
        LVManager::getInstance()->initLvTaskConfig("configs/tavi0002_levelup_criteria.csv");
        HomeDecoManager::getInstance()->initData();
        ZNAudioUtil::getInstance()->loadAudioConfig();
        ZNAdsManager::getInstance()->setEnginePrepared(true);
        SceneEnter::getInstance();
        script::reset();
    }
    void TearDown() override {
        ZNAdsManager::getInstance()->setEnginePrepared(false);
        ActivityTest::TearDown();
    }

    // The room as the running scene, its panel popped in and the grid scrolled back to its start.
    DressUpScene* open() {
        engine::Director::getInstance()->replaceScene(DressUpScene::createScene());
        engine.step();
        room = nullptr;
        scene = engine::Director::getInstance()->getRunningScene();  // the one the test support empties
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<DressUpScene*>(child)) {
                room = found;
            }
        }
        EXPECT_NE(room, nullptr);
        engine.advance(1.0);
        engine::AudioEngine::getInstance()->clearRecord();
        script::reset();
        return room;
    }

    engine::ui::CheckBox* box(const std::string& category) const {
        return room->findViewByName<engine::ui::CheckBox*>(room->getRootNode(), category);
    }
    // A tap on the category's box, the bar scrolled to show it.
    void tapCategory(const std::string& category) {
        auto* bar = room->findViewByName<engine::ui::ScrollView*>(room->getRootNode(), "dress_ScrollView");
        const bool low = box(category)->getPosition().y < 500;
        if (low) {
            bar->jumpToBottom();
        } else {
            bar->jumpToTop();
        }
        engine.step();
        engine.tap(centreOf(box(category)));
        engine.step();
    }
    // The category's slide and scroll are over.
    void settle() { engine.advance(1.2); }
    // A tap on the grid's place, the grid scrolled so that it shows at the top.
    void tapItem(long place) {
        GridView* grid = room->getGridView();
        grid->setContentOffset(std::min(grid->getMaxOffset(), ITEM_STEP * float(place - 1)));
        engine.step();
        engine.tap(room->getGridAdapter()->getItemWorldPos(place));
        engine.step();
    }
    void tapButton(engine::Node* root, const std::string& name) {
        auto* button = room->findViewByName<engine::ui::Button*>(root, name);
        ASSERT_NE(button, nullptr) << name;
        engine.tap(centreOf(button));
        engine.step();
    }
    engine::Node* itemAt(long place) const { return room->getGridAdapter()->getItem(place - 1); }
    long marked() const { return room->getGridAdapter()->getChooseIndex(); }
    size_t icons() const { return room->getGridAdapter()->getItems().size(); }
    engine::SkeletonAnimation* princess() const { return room->getSkeletonModel(); }
    float alpha(const std::string& slot) const { return princess()->findSlot(slot)->getColor().a; }
    static long worn(const std::string& type) { return long(GameData::getInstance()->getIndexByType(type)); }
    static int wallet() { return KVRManager::getInstance()->getTotalVGC(); }
    std::string animation() const { return room->getActionTimeLine()->getCurrentAnimationName(); }
    static size_t played(const std::string& operation, const std::string& path) {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            count += call.operation == operation && call.path == path;
        }
        return count;
    }
    bool locked() const { return room->getChildByTag(34817) != nullptr; }
    // The Java side's video runs its second and reports; the outcome reaches the room a frame later.
    void videoPlays() {
        javatest::later::advance(1.0);
        engine.step(3);
    }

    DressUpScene* room = nullptr;
};

// The first visit: the princess of GameData dressed from the default clothes (mode 1), the grid on
// "hair_style" with the worn item marked, everything in the room's places.
TEST_F(DressUpSceneTest, TheFirstVisitShowsTheSharedPrincessDressedAndTheHairGrid) {
    engine::Node* former = engine::Node::create();
    scene->addChild(former);
    open();
    engine::SkeletonAnimation* model = princess();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model, GameData::getInstance()->getDressModel());
    EXPECT_EQ(model->getParent(), room->getContentLayer());
    EXPECT_FLOAT_EQ(model->getScale(), 1.1f);
    EXPECT_EQ(room->getGridAdapter()->getType(), "hair_style");
    EXPECT_EQ(icons(), 16u);
    EXPECT_EQ(marked(), 1);
    EXPECT_EQ(room->getCurrentCategory(), "");
    EXPECT_EQ(room->getDressRootPath(), "content/dress");
    EXPECT_EQ(room->getTopIndex(), 1);
    EXPECT_EQ(room->getBottomsIndex(), 1);
    EXPECT_EQ(alpha("top_1"), 1.0f) << "top 1 of the default clothes";
    EXPECT_EQ(alpha("dress_1"), 0.0f);
    EXPECT_EQ(alpha("shoes_2"), 1.0f) << "the second shoe shows the worn shoes";
    EXPECT_EQ(LVManager::getInstance()->getCurrentModule(), LVManager::DRESS);
    ASSERT_NE(room->getUnicorn(), nullptr);
    EXPECT_EQ(room->getUnicorn()->getTag(), DressUpScene::UNICORN_TAG);
    EXPECT_FALSE(room->getUnicorn()->isVisible());
    EXPECT_EQ(room->getButtonLayer()->getLocalZOrder(), 101);
    EXPECT_EQ(room->getCoinLayer()->getLocalZOrder(), 110);
    EXPECT_TRUE(room->getGridView()->isVisible());
    engine.writeScreen("dress-up-first-visit");

    // The next room takes the same princess out of this one.
    engine::SkeletonAnimation* kept = model;
    open();
    EXPECT_EQ(princess(), kept);
    EXPECT_EQ(kept->getParent(), room->getContentLayer());
}

TEST_F(DressUpSceneTest, TheMadeUpFaceAndTheEyeOfIndexZeroShowAsPictureOne) {
    engine::Sprite* face = engine::Sprite::create("content/dress/top/1.png");
    ASSERT_NE(face, nullptr);
    GameData::getInstance()->setMakeUpSprite(face);
    GameData::getInstance()->insertIndexData("eye", 0);
    open();
    EXPECT_EQ(alpha("f_brow"), 0.0f);
    EXPECT_EQ(alpha("make_up"), 1.0f);
    EXPECT_EQ(alpha("eye"), 1.0f);
    engine.writeScreen("dress-up-face");
}

// The category bar: a new category slides the grid out and back with the refill in the middle; the chosen
// category tapped again toggles the item panel and changes nothing else; a second category within the
// slide starts no second slide, and the refill takes the category current at its middle.
TEST_F(DressUpSceneTest, TheCategoryBarSlidesRefillsAndToggles) {
    open();
    const float x = room->getGridView()->getPositionX();
    tapCategory("top");
    EXPECT_EQ(room->getCurrentCategory(), "top");
    EXPECT_TRUE(box("top")->isSelected());
    EXPECT_FALSE(box("hair_style")->isSelected());
    EXPECT_TRUE(room->isGridMoving());
    EXPECT_EQ(played("playEffect", ZNAudioUtil::CLICK_SOUND), 1u);
    engine.advance(0.1);
    tapCategory("coat");
    EXPECT_EQ(room->getGridAdapter()->getType(), "hair_style");
    engine.advance(0.1);
    EXPECT_EQ(room->getGridAdapter()->getType(), "coat") << "refilled at 0.25 s with the current category";
    EXPECT_EQ(icons(), 12u);
    engine.advance(0.3);
    EXPECT_FALSE(room->isGridMoving());
    EXPECT_FLOAT_EQ(room->getGridView()->getPositionX(), x) << "one slide out and back";
    settle();

    tapCategory("coat");
    EXPECT_EQ(animation(), "item_out");
    EXPECT_TRUE(box("coat")->isSelected());
    EXPECT_FALSE(room->isItemPanelIn());
    EXPECT_FALSE(room->isGridMoving());
    tapCategory("coat");
    EXPECT_EQ(animation(), "item_in");
    EXPECT_TRUE(room->isItemPanelIn());
    EXPECT_EQ(room->getGridAdapter()->getType(), "coat");
}

TEST_F(DressUpSceneTest, TheTableBackButtonHidesTheGridAndACategoryBringsItBack) {
    open();
    tapButton(room->getRootNode(), "btn_table_back");
    EXPECT_EQ(animation(), "dress_popup_out");
    engine.advance(0.45);
    EXPECT_TRUE(room->getGridView()->isVisible());
    engine.advance(0.1);
    EXPECT_FALSE(room->getGridView()->isVisible());
    tapCategory("dress");
    EXPECT_EQ(animation(), "dress_popup_in");
    EXPECT_TRUE(room->getGridView()->isVisible());
    EXPECT_EQ(room->getGridAdapter()->getType(), "dress");
}

// The bar's preview: the panel pops out, the grid goes at once and the unicorn walks in from the right;
// "btn_pre" brings the grid back and, when the bar's animation ends, the unicorn walks out.
TEST_F(DressUpSceneTest, ThePreviewWalksTheUnicornInAndOut) {
    open();
    engine::SkeletonAnimation* unicorn = room->getUnicorn();
    const float start = unicorn->getPositionX();
    tapButton(room->getButtonLayer()->getRootNode(), "btn_done");
    engine.advance(1.0);
    EXPECT_FALSE(room->getGridView()->isVisible());
    EXPECT_TRUE(unicorn->isVisible());
    EXPECT_FLOAT_EQ(unicorn->getPositionX(), start - unicorn->getContentSize().width - 200);
    engine.advance(4.0);
    const std::string loop = unicorn->getCurrent(0) ? unicorn->getCurrent(0)->getAnimationName() : "";
    EXPECT_TRUE(loop == "animation2" || loop == "animation3") << loop;
    engine.writeScreen("dress-up-preview");

    tapButton(room->getButtonLayer()->getRootNode(), "btn_pre");
    EXPECT_TRUE(room->getGridView()->isVisible());
    engine.advance(2.0);
    EXPECT_FALSE(unicorn->isVisible());
    EXPECT_FLOAT_EQ(unicorn->getPositionX(), start);
}

// Clothes rules through real taps: a dress takes the place of top and bottoms; a top afterwards hides the
// dress and brings back the bottoms remembered before the dress; shoes leave the shared index.
TEST_F(DressUpSceneTest, ADressReplacesTopAndBottomsAndATopBringsTheRememberedBottomsBack) {
    open();
    tapCategory("bottoms");
    settle();
    tapItem(3);
    EXPECT_EQ(worn("bottoms"), 3);
    EXPECT_EQ(room->getBottomsIndex(), 3);
    tapCategory("dress");
    settle();
    tapItem(2);
    EXPECT_EQ(alpha("dress_1"), 1.0f);
    EXPECT_EQ(alpha("top_1"), 0.0f);
    EXPECT_EQ(alpha("bottoms_1"), 0.0f);
    EXPECT_EQ(worn("top"), 0);
    EXPECT_EQ(worn("bottoms"), 0);
    EXPECT_EQ(worn("dress"), 2);
    tapCategory("top");
    settle();
    tapItem(4);
    EXPECT_EQ(alpha("dress_1"), 0.0f);
    EXPECT_EQ(alpha("top_1"), 1.0f);
    EXPECT_EQ(alpha("bottoms_1"), 1.0f);
    EXPECT_EQ(worn("dress"), 0);
    EXPECT_EQ(worn("top"), 4);
    EXPECT_EQ(worn("bottoms"), 3) << "the room's remembered bottoms, not the shared 0";

    tapCategory("shoes");
    settle();
    tapItem(5);
    EXPECT_EQ(worn("shoes"), 1) << "shoes leave the shared index";
    EXPECT_EQ(alpha("shoes_2"), 1.0f);
    EXPECT_EQ(alpha("shoes_1"), 1.0f);
    engine.advance(1.0);
    engine.writeScreen("dress-up-dressed");
}

// First uses: one operation and one contest score per new category, none for a second item of a used one;
// at level 1 the first two categories score 451..550 and the third 601..800, which finishes the task.
TEST_F(DressUpSceneTest, EachNewCategoryCountsOnceAndSetsTheContestScoreOfItsBand) {
    open();
    const size_t owned = HomeDecoManager::getInstance()->getExistHomeDecoIdx().size();
    struct Step {
        const char* category;
        long place;
        int count;
        int low, high;
    };
    const Step steps[] = {
        {"top", 2, 1, 451, 550}, {"top", 3, 1, 0, 0}, {"coat", 1, 2, 451, 550}, {"socks", 1, 3, 601, 800}};
    int score = GameData::getInstance()->getPkTotalScore();
    EXPECT_EQ(score, 400);
    for (const Step& step : steps) {
        if (room->getGridAdapter()->getType() != step.category) {
            tapCategory(step.category);
            settle();
        }
        tapItem(step.place);
        EXPECT_EQ(room->getUsedTypeCount(), step.count) << step.category;
        const int now = GameData::getInstance()->getPkTotalScore();
        if (step.low == 0) {
            EXPECT_EQ(now, score) << "a used category changes no score";
        } else {
            EXPECT_GE(now, step.low) << step.category;
            EXPECT_LE(now, step.high) << step.category;
        }
        score = now;
    }
    EXPECT_TRUE(LVManager::getInstance()->getCurLevelModulesStatus()[LVManager::DRESS]);
    EXPECT_EQ(HomeDecoManager::getInstance()->getExistHomeDecoIdx().size(), owned + 1)
        << "the third category finishes the level's task: a decoration at once";
    const int before = wallet();
    engine.advance(2.1);
    EXPECT_GE(wallet() - before, 2);
    EXPECT_LE(wallet() - before, 4) << "2 or 3 task stars (and no more than one flying star)";
}

// The task finished and the room replaced within the 2 s: the task's stars are paid as it goes, once.
TEST_F(DressUpSceneTest, ATaskFinishedJustBeforeTheRoomIsReplacedPaysItsStarsOnce) {
    open();
    for (const char* category : {"top", "coat", "socks"}) {
        tapCategory(category);
        settle();
        tapItem(1);
    }
    ASSERT_TRUE(LVManager::getInstance()->getCurLevelModulesStatus()[LVManager::DRESS]);
    engine.advance(1.0);  // the first uses' flying stars have landed
    const int before = wallet();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    engine.step(2);
    scene = engine::Director::getInstance()->getRunningScene();
    const int paid = wallet() - before;
    EXPECT_GE(paid, 2);
    EXPECT_LE(paid, 3);
    engine.advance(3.0);
    EXPECT_EQ(wallet() - before, paid);
}

// The score bands over levels and counts, each drawn many times from several seeds.
struct BandCase {
    const char* name;
    int level;
    int count;
    int low, high;
    friend void PrintTo(const BandCase& c, std::ostream* out) { *out << c.name; }
};

class ScoreBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(ScoreBands, TheScoreFallsInItsBand) {
    const BandCase& c = GetParam();
    int lowest = 100000, highest = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        engine::Chance::seedUniform(seed);
        const int score = DressUpScene::drawContestScore(c.level, c.count);
        lowest = std::min(lowest, score);
        highest = std::max(highest, score);
    }
    EXPECT_GE(lowest, c.low);
    EXPECT_LE(highest, c.high);
    EXPECT_LT(lowest, c.low + 10) << "the band's bottom is reached";
    EXPECT_GT(highest, c.high - 10) << "the band's top is reached";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ScoreBands,
    ::testing::Values(BandCase{"Level1First", 1, 1, 451, 550}, BandCase{"Level1Second", 1, 2, 451, 550},
                      BandCase{"Level1Third", 1, 3, 601, 800}, BandCase{"Level2Third", 2, 3, 551, 650},
                      BandCase{"Level2Fourth", 2, 4, 701, 900}, BandCase{"Level3Fourth", 3, 4, 651, 750},
                      BandCase{"Level3Fifth", 3, 5, 801, 1000}, BandCase{"Level4Fifth", 4, 5, 751, 850},
                      BandCase{"Level5Sixth", 5, 6, 901, 1000},
                      BandCase{"Level5Thirteenth", 5, 13, 901, 1000}),
    engine::testing::CaseName());

// A star price: the first tap marks the item and shows the hint, buying nothing; the second buys it when the
// stars suffice and puts it on; a category switch in between makes the next tap a first tap again.
TEST_F(DressUpSceneTest, AStarPriceIsBoughtByASecondTapInARow) {
    KVRManager::getInstance()->addVGC(20);
    open();
    tapCategory("top");
    settle();
    const long priced = 13;  // 8 stars
    ASSERT_NE(itemAt(priced)->getChildByTag(KVRAdapter::COIN_TAG), nullptr);
    tapItem(priced);
    EXPECT_EQ(marked(), priced);
    EXPECT_EQ(played("playEffect", "sound/ui/video_unlock.mp3"), 1u);
    EXPECT_EQ(worn("top"), 1);
    EXPECT_EQ(wallet(), 20);

    tapCategory("coat");
    settle();
    tapCategory("top");
    settle();
    tapItem(priced);
    EXPECT_EQ(wallet(), 20) << "a first tap again after the switch";
    tapItem(priced);
    const int left = wallet();
    EXPECT_TRUE(left == 12 || left == 13) << "8 paid, and the category's first use pays a star half the time";
    EXPECT_EQ(KVRManager::getInstance()->isFree("top", priced), 0);
    EXPECT_EQ(itemAt(priced)->getChildByTag(KVRAdapter::COIN_TAG), nullptr);
    EXPECT_EQ(worn("top"), priced);

    const long dear = 16;  // 15 stars, 12 or 13 left
    tapItem(dear);
    tapItem(dear);
    EXPECT_EQ(wallet(), left);
    EXPECT_EQ(worn("top"), priced);
}

// A video item: the screen locked for 1 s, the request 0.25 s after the tap with the music paused; paid, the
// item loses its badge and is put on; skipped, the alert and the item stays locked. A paid result that comes
// back after the grid moved to another category unlocks the item without putting it on.
struct VideoCase {
    const char* name;
    bool skipped;
    bool switchFirst;
    friend void PrintTo(const VideoCase& c, std::ostream* out) { *out << c.name; }
};

class Videos : public DressUpSceneTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(Videos, AWatchedVideoUnlocksTheItemAndPutsItOnInItsOwnCategory) {
    const VideoCase& c = GetParam();
    ZNRewardManager::getInstance()->setRewardAvailable(true);
    script::answer("QVAdsManager", "isRewardAdsAvailable", true);
    javatest::callVoid(phone->ads, "setVideosSkipped", "(Z)V", c.skipped ? JNI_TRUE : JNI_FALSE);
    open();
    tapCategory("top");
    settle();
    const long video = 10;
    ASSERT_NE(itemAt(video)->getChildByTag(KVRAdapter::VIDEO_TAG), nullptr);
    tapItem(video);
    EXPECT_TRUE(locked());
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 0);
    engine.advance(0.3);
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 1);
    EXPECT_EQ(played("pauseBackgroundMusic", ""), 1u);
    if (c.switchFirst) {
        engine.advance(0.8);
        tapCategory("coat");
        settle();
    }
    videoPlays();
    EXPECT_FALSE(locked());
    EXPECT_EQ(played("resumeBackgroundMusic", ""), 1u);
    if (c.skipped) {
        EXPECT_EQ(script::lastArgs("ZNSystemFunction", "popAlertDialog"),
                  (std::vector<std::string>{DressUpScene::VIDEO_ALERT, ""}));
        EXPECT_EQ(KVRManager::getInstance()->isFree("top", video), 1);
        EXPECT_EQ(worn("top"), 1);
        return;
    }
    EXPECT_EQ(played("playEffect", "sound/got.mp3"), 1u);
    EXPECT_EQ(KVRManager::getInstance()->isFree("top", video), 0);
    if (c.switchFirst) {
        EXPECT_EQ(worn("top"), 1) << "the grid shows coats: nothing is put on";
        EXPECT_EQ(worn("coat"), 0);
        return;
    }
    EXPECT_EQ(itemAt(video)->getChildByTag(KVRAdapter::VIDEO_TAG), nullptr);
    EXPECT_EQ(worn("top"), video);
    EXPECT_EQ(marked(), video);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, Videos,
                         ::testing::Values(VideoCase{"Paid", false, false}, VideoCase{"Skipped", true, false},
                                           VideoCase{"PaidAfterASwitch", false, true}),
                         engine::testing::CaseName());

// The room replaced while its video plays: the watched video's unlock is stored all the same.
TEST_F(DressUpSceneTest, AVideoWatchedAfterTheRoomWentStillUnlocksItsItem) {
    ZNRewardManager::getInstance()->setRewardAvailable(true);
    script::answer("QVAdsManager", "isRewardAdsAvailable", true);
    open();
    tapCategory("top");
    settle();
    tapItem(10);
    engine.advance(0.3);
    ASSERT_EQ(script::count("QVAdsManager", "showRewardedAds"), 1);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    engine.step(2);
    scene = engine::Director::getInstance()->getRunningScene();
    videoPlays();
    EXPECT_EQ(KVRManager::getInstance()->isFree("top", 10), 0);
}

// A paid result naming an item the grid has no place for (past the category's 16 tops) puts nothing on.
TEST_F(DressUpSceneTest, APaidResultForAnItemWithoutAPlaceDoesNothing) {
    open();
    tapCategory("top");
    settle();
    room->onRewardAdsPlayed("freeElement", 1, false, "top", 17);
    EXPECT_EQ(worn("top"), 1);
    EXPECT_EQ(room->getUsedTypeCount(), 0);
    EXPECT_EQ(room->getGridAdapter()->getLastSelected(), 0);
}

// "btn_next" (the bar shows it in preview) finishes: the module reward, then the dress-up's stars
// recorded (5 to 10), the finish sound and the direct move to the contest: no loading scene comes.
TEST_F(DressUpSceneTest, TheFinishShowsTheRewardThenRecordsTheStarsWithoutALoadingScene) {
    open();
    tapButton(room->getButtonLayer()->getRootNode(), "btn_done");  // the preview, where "btn_next" shows
    engine.advance(1.0);
    tapButton(room->getButtonLayer()->getRootNode(), "btn_next");
    engine.advance(0.5);
    ModuleSettlementLayer* popup = nullptr;
    for (engine::Node* child : room->getChildren()) {
        if (auto* found = dynamic_cast<ModuleSettlementLayer*>(child)) {
            popup = found;
        }
    }
    ASSERT_NE(popup, nullptr);
    engine.advance(3.0);
    for (const char* collect : {"btn_get_1", "btn_get_2"}) {  // the plain one, or the one beside the video
        engine::Node* button = popup->getRootNode()->findByName(collect);
        if (button != nullptr && button->isVisible()) {
            tapButton(popup->getRootNode(), collect);
            break;
        }
    }
    engine.advance(3.0);
    const int stars = GameData::getInstance()->getMFinishedStar(GameData::DRESS);
    EXPECT_GE(stars, 5);
    EXPECT_LE(stars, 10);
    EXPECT_EQ(played("playEffect", "sound/ui/done.mp3"), 1u);
    scene = engine::Director::getInstance()->getRunningScene();  // the room's scene has gone
    EXPECT_EQ(scene->getName(), "PKScene");
}

TEST_F(DressUpSceneTest, TheBackKeyAndTheMapButtonLeadToTheMapThroughTheLoadingScene) {
    open();
    EXPECT_EQ(played("playBackgroundMusic", "sound/bg/nail.mp3"), 0u) << "played on entry, before the record";
    engine.pressBack();
    engine.step(2);
    auto* transition =
        dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_NE(dynamic_cast<LoadingScene*>(transition->getInScene()), nullptr);
}

}  // namespace

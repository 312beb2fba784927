// The free store screen on the shipped layouts and tables: its takeover of the ads listeners, closing by the
// close button and by the back key, a video whose result comes after the store has closed, the prize rows,
// collection of an item or of stars, a layout that lacks nodes, and pictures of the open store for a person
// to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "component/progress/CSVItem.h"
#include "component/progress/CoinLayer.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Timeline.h"
#include "tests/Classes/depends/component/freestore/FreeStoreTest.h"

namespace {

using engine::Node;
using freestoretest::ADS;
namespace script = javatest::script;

constexpr const char* CLICK_SOUND = "sound/ui/bt_common.mp3";

// Writes down what it hears as text, in order, so a test that compares the whole vector checks
// both what arrived and how often. The code of a reward is left out, so a skipped video also reads
// "rewarded freeShop". Copying is deleted because the listener is registered by its address, which
// a copy would not share.
struct AdsListener : QVAdsDelegate {
    AdsListener() = default;
    virtual ~AdsListener() = default;
    AdsListener(const AdsListener&) = delete;
    AdsListener& operator=(const AdsListener&) = delete;
    void onAdsLoaded(int type) override { heard.push_back("loaded " + std::to_string(type)); }
    void onAdsRewarded(int, std::string placement, int, bool) override {
        heard.push_back("rewarded " + placement);
    }
    std::vector<std::string> heard;
};

// Keeps the placement and code of an outcome as one text, such as "freeGift 1". Tests register it
// with the rewarded-video manager, and an empty list there means that the manager passed nothing
// on.
struct RewardListener : QVRewardAdsDelegate {
    RewardListener() = default;
    virtual ~RewardListener() = default;
    RewardListener(const RewardListener&) = delete;
    RewardListener& operator=(const RewardListener&) = delete;
    void onRewardAdsPlayed(const std::string& placement, int code, bool, const std::string&, int) override {
        outcomes.push_back(placement + " " + std::to_string(code));
    }
    std::vector<std::string> outcomes;
};

class FreeStoreScreen : public freestoretest::FreeStoreTest {
  protected:
    // Adds the comparison as 0 or 1 for each recorded call, so only "playEffect" calls with
    // exactly this path count.
    size_t played(const std::string& path) const {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            count += call.operation == "playEffect" && call.path == path;
        }
        return count;
    }

    // The collection popup on the running scene, or null.
    Node* popup() const {
        // Looks only at the direct children of the scene and goes by the name alone. Null is an
        // expected answer: the collection test uses it to see that the popup has gone.
        for (Node* child : scene->getChildren()) {
            if (child->getName() == "get_root") {
                return child;
            }
        }
        return nullptr;
    }

    // Tests compare the returned pointer with a sprite's texture. This works because the cache
    // hands out one texture object per path, so equal pointers mean the same image file.
    static engine::Texture2D* picture(const std::string& path) {
        return engine::TextureCache::getInstance()->addImage(path);
    }

    // Locks every prize item of the mode, so a prize of that mode has nothing to draw.
    static void unlockPool(const std::string& mode) {
        // Purchasing all that is still unpurchased empties the pool that prizes of this mode are
        // drawn from. The product id of such a prize is then "", which leads a collection to pay
        // stars.
        for (CSVItem* item : KVRManager::getInstance()->getUnpurchasedItemsByMode(mode)) {
            item->purchase();
        }
    }
};

// Follows the listener list through one opening and closing. While the store is open, neither the
// map nor the rewarded-video manager may hear an event; after it closes, both must hear again,
// which the second half proves with one new loaded report and one "freeGift" video.
TEST_F(FreeStoreScreen, WhileOpenTheStoreIsTheOnlyAdsListenerAndGivesTheListBackWhenItGoes) {
    AdsListener map;
    ads->addDelegate(&map);
    ZNRewardManager* videos = ZNRewardManager::getInstance();
    RewardListener unlocker;
    videos->addDelegate(&unlocker);
    // Taken after the map has joined, so the comparison after closing proves that the same entries
    // come back in the same order, the map's among them.
    const ZNAdsManager::StoredDelegates before = ads->getStoredDelegates();

    AdsRewardLayer* layer = openStore();
    // An entry pairs the listener with its life token, so the expected list is built from both.
    // Comparing the whole list also proves that no earlier listener stayed beside the store.
    EXPECT_EQ(ads->getStoredDelegates(),
              ZNAdsManager::StoredDelegates{StoredDelegate<QVAdsDelegate>(layer, layer->lifeToken())});
    EXPECT_EQ(script::lastArgs(ADS, "showBannerAds"), std::vector<std::string>{"main"});
    javatest::callVoid(adsObject, "reportLoaded", "(I)V", 3569);
    watchVideo("reward_makeup");
    engine.step(2);
    EXPECT_TRUE(map.heard.empty());
    EXPECT_TRUE(unlocker.outcomes.empty())
        << "the rewarded-video manager hears nothing of the store's videos";
    EXPECT_EQ(prizeCount("reward_makeup"), 1);

    engine.pressBack();
    engine.advance(0.5);
    ASSERT_EQ(openedStore(), nullptr);
    EXPECT_EQ(ads->getStoredDelegates(), before);
    EXPECT_EQ(script::count(ADS, "removeBannerAds"), 1);

    javatest::callVoid(adsObject, "reportLoaded", "(I)V", 3569);
    deliverVideo();
    // Two loaded reports were sent, but only the one after closing is heard. The report made while
    // the store was open is not kept and replayed.
    EXPECT_EQ(map.heard, std::vector<std::string>{"loaded 3569"});
    videos->showRewardAd("freeGift", 0);
    deliverVideo();
    engine.step();
    EXPECT_EQ(unlocker.outcomes, std::vector<std::string>{"freeGift 1"});
    // Both listeners live on this test's stack while the managers outlive it, so they must be
    // taken out before the function returns.
    videos->removeDelegate(&unlocker);
    ads->removeDelegate(&map);
}

// A listener that leaves the facade when it is destroyed, as the map leaves it when it leaves the stage: it
// removes itself from the live list, where it no longer is while the store is open.
struct LeavingListener : AdsListener {
    LeavingListener() { ZNAdsManager::getInstance()->addDelegate(this); }
    ~LeavingListener() override { ZNAdsManager::getInstance()->removeDelegate(this); }
    LeavingListener(const LeavingListener&) = delete;
    LeavingListener& operator=(const LeavingListener&) = delete;
};

// The store sets aside a list that includes a listener which then dies. With n listeners counted
// before it joined, the store takes over n + 1 and must give back n, since handing back the dead
// one would leave a dangling pointer for the next event.
TEST_F(FreeStoreScreen, AListenerDestroyedWhileTheStoreIsOpenIsNotGivenBackWhenItCloses) {
    AdsListener stays;
    ads->addDelegate(&stays);
    // Counted before the leaving listener is made, so this is the size expected after the store
    // closes.
    const size_t listeners = ads->getStoredDelegates().size();
    auto gone = std::make_unique<LeavingListener>();
    ASSERT_NE(openStore(), nullptr);
    // The destructor asks the facade to remove it, but the live list now holds only the store. The
    // entry set aside by the store has to be recognised as dead in another way when the list is
    // restored.
    gone.reset();
    engine.pressBack();
    engine.advance(0.5);
    ASSERT_EQ(openedStore(), nullptr);
    EXPECT_EQ(ads->getStoredDelegates().size(), listeners) << "the one destroyed is not given back";
    EXPECT_TRUE(ads->hasDelegate(&stays));

    // The next event from the phone's own thread reaches only the listeners that exist.
    javatest::callVoid(adsObject, "reportLoaded", "(I)V", 3571);
    deliverVideo();
    EXPECT_EQ(stays.heard, std::vector<std::string>{"loaded 3571"});
    ads->removeDelegate(&stays);
}

struct LateVideoCase {
    const char* name;
    bool reopenedFirst;  // a new store is open when the result comes
    bool skipped;
    // One number serves the prize count, the window's count and the number in the row's grade,
    // because a case starts from zero and plays a single video.
    int counted;
    // GoogleTest finds this through argument-dependent lookup and prints the case by its name;
    // without it a failure would show the raw bytes of the struct.
    friend void PrintTo(const LateVideoCase& c, std::ostream* out) { *out << c.name; }
};

class FreeStoreLateVideo : public FreeStoreScreen, public ::testing::WithParamInterface<LateVideoCase> {};

// The prize being watched for has to outlive the layer that started its video. The result must
// reach that prize whether no store is open or a new one is, and must be counted once even if both
// the store and another path could receive it.
TEST_P(FreeStoreLateVideo, AVideoWhoseResultComesAfterTheStoreClosedCountsOnceForItsPrize) {
    AdsListener map;
    ads->addDelegate(&map);
    RewardListener unlocker;
    ZNRewardManager::getInstance()->addDelegate(&unlocker);
    javatest::callVoid(adsObject, "setVideosSkipped", "(Z)V", GetParam().skipped ? JNI_TRUE : JNI_FALSE);
    ASSERT_NE(openStore(), nullptr);
    // Only starts the video. Its result stays pending until deliverVideo below, which leaves room
    // to close the store, and perhaps open another, in between.
    tapOn(watchButton("reward_makeup"));
    engine.pressBack();  // closes the store while the video still plays
    engine.advance(0.5);
    ASSERT_EQ(openedStore(), nullptr);
    if (GetParam().reopenedFirst) {
        ASSERT_NE(openStore(), nullptr);
    }

    deliverVideo();
    engine.step(2);
    EXPECT_EQ(prizeCount("reward_makeup"), GetParam().counted);
    EXPECT_EQ(windowCount(), GetParam().counted);
    EXPECT_TRUE(unlocker.outcomes.empty()) << "no other screen is paid for the store's video";
    if (GetParam().reopenedFirst) {
        // The new store did not start the video, yet its row must already show the result: "1/3"
        // after one counted video.
        EXPECT_EQ(grade("reward_makeup"), std::to_string(GetParam().counted) + "/3");
        EXPECT_TRUE(map.heard.empty()) << "the open store holds the listener list";
    } else {
        EXPECT_EQ(map.heard, std::vector<std::string>{"rewarded freeShop"});
    }
    // The code is 1 here in each case, the skipped one included. The count must still not move, so
    // the first result ends the watch for the prize whether or not it was paid.
    javatest::callVoid(adsObject, "reportRewarded", "(Ljava/lang/String;IZ)V",
                       javatest::newString("freeShop"), 1,
                       JNI_FALSE);  // a second report of the same video
    deliverVideo();
    EXPECT_EQ(prizeCount("reward_makeup"), GetParam().counted) << "once";
    ZNRewardManager::getInstance()->removeDelegate(&unlocker);
    ads->removeDelegate(&map);
}

// With an empty prefix GoogleTest puts nothing before the suite's name in the full test names.
INSTANTIATE_TEST_SUITE_P(, FreeStoreLateVideo,
                         ::testing::Values(LateVideoCase{"StoreClosed", false, false, 1},
                                           LateVideoCase{"StoreOpenedAgain", true, false, 1},
                                           LateVideoCase{"Skipped", false, true, 0}),
                         engine::testing::CaseName());

struct CloseCase {
    const char* name;
    bool backKey;
    int interstitials;
};

class FreeStoreClosing : public FreeStoreScreen, public ::testing::WithParamInterface<CloseCase> {};

// Both ways of closing start "out" and keep the layer until it ends, so a test or caller must let
// time pass before it expects the store to be gone. They differ in the interstitial, which only
// the button asks for, with the placement "closeFree".
TEST_P(FreeStoreClosing, TheStorePlaysOutAndGoesOnlyTheCloseButtonShowsTheInterstitial) {
    AdsRewardLayer* layer = openStore();
    ASSERT_NE(layer, nullptr);
    if (GetParam().backKey) {
        engine.pressBack();
    } else {
        tapOn(layer->getRootNode()->findByName("btn_close"));
    }
    EXPECT_EQ(layer->getActionTimeLine()->getCurrentAnimationName(), "out");
    EXPECT_EQ(openedStore(), layer) << "still there while \"out\" plays";
    engine.advance(0.5);
    EXPECT_EQ(openedStore(), nullptr);
    EXPECT_EQ(script::count(ADS, "showInterstitialAds"), GetParam().interstitials);
    if (GetParam().interstitials > 0) {
        EXPECT_EQ(script::lastArgs(ADS, "showInterstitialAds"), std::vector<std::string>{"closeFree"});
        EXPECT_EQ(played(CLICK_SOUND), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, FreeStoreClosing,
                         ::testing::Values(CloseCase{"CloseButton", false, 1}, CloseCase{"BackKey", true, 0}),
                         engine::testing::CaseName());

// A null argument is enough to open the store. The nodes checked at the end belong to the layout
// but must start hidden, as no pause is running.
TEST_F(FreeStoreScreen, OpeningPopsTheStoreInWithItsSoundOverTheRunningScene) {
    AdsRewardLayer::show(nullptr);
    AdsRewardLayer* layer = openedStore();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), AdsRewardLayer::STORE_Z_ORDER);
    EXPECT_EQ(layer->getActionTimeLine()->getCurrentAnimationName(), "in");
    EXPECT_EQ(played("sound/ui/bt_pop.mp3"), 1u);
    for (const char* hidden : {"Panel_2", "Text_21_0", "Text_21"}) {
        EXPECT_FALSE(layer->getRootNode()->findByName(hidden)->isVisible()) << hidden;
    }
}

struct RowCase {
    const char* name;
    // The target is text, as setTarget takes it, so a case can also hold something that is not a
    // number.
    const char* target;
    int count;
    bool collectable;
    const char* grade;
    float percent;
};

// The reward items belong to a singleton that outlives the test, so a changed target would leak
// into later tests. The shipped target is read while the fixture is being constructed, before the
// test body changes it, and TearDown puts it back.
class FreeStoreRows : public FreeStoreScreen, public ::testing::WithParamInterface<RowCase> {
  protected:
    void TearDown() override {
        AdsRewardDataManager::getInstance()->getRewardItem("reward_dress")->setTarget(shippedTarget);
        FreeStoreScreen::TearDown();
    }
    const std::string shippedTarget =
        AdsRewardDataManager::getInstance()->getRewardItem("reward_dress")->getTarget();
};

TEST_P(FreeStoreRows, ARowShowsItsCountAgainstItsTargetAndTheButtonThatFits) {
    const RowCase& c = GetParam();
    // Target and count are set before the store opens, because the row is checked straight after
    // opening with nothing to refresh it.
    AdsRewardDataManager::getInstance()->getRewardItem("reward_dress")->setTarget(c.target);
    putPrizeCount("reward_dress", c.count);
    openStore();
    EXPECT_EQ(grade("reward_dress"), c.grade);
    EXPECT_EQ(getButton("reward_dress")->isVisible(), c.collectable);
    EXPECT_EQ(watchButton("reward_dress")->isVisible(), !c.collectable);
    EXPECT_NEAR(inRow<engine::ui::LoadingBar*>("reward_dress", "LoadingBar_1")->getPercent(), c.percent,
                0.01f);
}

// The percentage is count / target * 100 and is not capped: 2 of 5 gives 40, 5 of 3 gives 166.67.
// A target of 0 has no quotient and counts as reached, with a full bar. Text such as "many"
// behaves as 0, hence "0/0" and a visible collect button.
INSTANTIATE_TEST_SUITE_P(Targets, FreeStoreRows,
                         ::testing::Values(RowCase{"Counting", "5", 2, false, "2/5", 40.0f},
                                           RowCase{"Reached", "5", 5, true, "5/5", 100.0f},
                                           RowCase{"PastTheTarget", "3", 5, true, "5/3", 166.67f},
                                           RowCase{"TargetZero", "0", 0, true, "0/0", 100.0f},
                                           RowCase{"TargetNotANumber", "many", 0, true, "0/0", 100.0f}),
                         engine::testing::CaseName());

TEST_F(FreeStoreScreen, EachRowShowsTheIconOfItsItemFromTheFolderOfItsMode) {
    const std::string table = engine.writablePath() + "prizes.csv";
    // The stream is a temporary, so it is closed and the file complete at the end of this
    // statement, before initConfig reads it.
    std::ofstream(table) << "id,mode,sort,type,coin,icon_url,res\n"
                            "22001,2,eye,0,,,\n"
                            "906,2,eye,3,,,\n"
                            "1309,3,dress,3,,,\n"
                            "506,4,pure,3,,,\n";
    KVRManager::getInstance()->initConfig(table);
    openStore();
    // Each mode has a single item of type 3, so the draw has one possible result. The mode picks
    // the folder, the sort the subfolder and id % 100 the picture: 1309 gives dress/dress and
    // 9.png. Item 22001 has type 0 and is not drawn, or makeup could show 1.png. The jewel row
    // shares item 906 with makeup.
    const std::pair<const char*, const char*> icons[] = {{"reward_makeup", "content/makeup/eye/icon/6.png"},
                                                         {"reward_dress", "content/dress/dress/icon/9.png"},
                                                         {"reward_nail", "content/nail/pure/icon/6.png"},
                                                         {"reward_jewel", "content/makeup/eye/icon/6.png"}};
    for (const auto& icon : icons) {
        EXPECT_EQ(inRow<engine::Sprite*>(icon.first, "icon")->getTexture(), picture(icon.second))
            << icon.first;
    }
}

// Follows one collection from start to end: the drawn item is purchased, no stars are paid, the
// count returns to 0 and another item is drawn for the row. The id is read before the tap because
// the prize holds a different one afterwards.
TEST_F(FreeStoreScreen, CollectingUnlocksTheDrawnItemOnceAndOffersTheNextOne) {
    putPrizeCount("reward_dress", 5);
    openStore();
    const std::string id = AdsRewardDataManager::getInstance()->getRewardProductID("reward_dress");
    CSVItem* item = KVRManager::getInstance()->findCSVItem(id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getMode(), "3");
    EXPECT_FALSE(item->isPurchase());
    // A marker child under a tag of its own, there only to show that releasing the button removes
    // it.
    getButton("reward_dress")->addChild(Node::create(), 0, 5555);

    tapOn(getButton("reward_dress"));
    EXPECT_EQ(getButton("reward_dress")->getChildByTag(5555), nullptr) << "the marker goes at the release";
    EXPECT_TRUE(item->isPurchase());
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 0) << "an item, not stars";
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getLocalZOrder(), AdsRewardLayer::POPUP_Z_ORDER);
    EXPECT_FALSE(popup()->findByName("star")->isVisible());
    // Built from the id and sort of the collected item, so the popup must show that item although
    // the row has already moved on to the next.
    const std::string icon =
        "content/dress/" + item->getSort() + "/icon/" + std::to_string(std::stoi(id) % 100) + ".png";
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(popup()->findByName("dress_icon"))->getTexture(), picture(icon));
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(popup()->findByName("quantity"))->getString(), "1");

    EXPECT_EQ(prizeCount("reward_dress"), 0);
    EXPECT_EQ(grade("reward_dress"), "0/5");
    EXPECT_TRUE(watchButton("reward_dress")->isVisible());
    const std::string next = AdsRewardDataManager::getInstance()->getRewardProductID("reward_dress");
    EXPECT_NE(next, id);
    EXPECT_NE(inRow<engine::Sprite*>("reward_dress", "icon")->getTexture(), picture(icon));

    engine.advance(1.1);
    EXPECT_EQ(popup(), nullptr) << "the popup goes at the end of its \"in\"";
}

struct StarsCase {
    const char* name;
    bool counter;
};

class FreeStoreStars : public FreeStoreScreen, public ::testing::WithParamInterface<StarsCase> {};

// The stars must be paid at the tap, with or without a star counter on the scene. The total is
// read again after the star has landed: still 5, so the landing does not pay a second time.
TEST_P(FreeStoreStars, APrizeWithNothingToDrawPaysFiveStarsExactlyOnce) {
    CoinLayer* counter = nullptr;
    if (GetParam().counter) {
        counter = CoinLayer::create("res/star.csb");
        ASSERT_NE(counter, nullptr);
        scene->addChild(counter, 110);
    }
    unlockPool("4");
    putPrizeCount("reward_nail", 3);
    openStore();
    EXPECT_EQ(AdsRewardDataManager::getInstance()->getRewardProductID("reward_nail"), "");

    tapOn(getButton("reward_nail"));
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 5);
    engine.advance(2.0);  // the flying star lands
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 5);
    EXPECT_EQ(prizeCount("reward_nail"), 0);
    EXPECT_EQ(grade("reward_nail"), "0/3");
    if (counter) {
        auto* total = dynamic_cast<engine::ui::TextAtlas*>(counter->getRootNode()->findByName("star_digit"));
        EXPECT_EQ(total->getString(), "5");
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, FreeStoreStars,
                         ::testing::Values(StarsCase{"WithStarCounter", true},
                                           StarsCase{"WithoutStarCounter", false}),
                         engine::testing::CaseName());

TEST_F(FreeStoreScreen, WithoutItsLayoutTheStoreDoesNotOpen) {
    engine::FileUtils::getInstance()->setAssetRoot(engine.writablePath());
    EXPECT_EQ(AdsRewardLayer::create(), nullptr);
    AdsRewardLayer::show(nullptr);
    EXPECT_EQ(openedStore(), nullptr);
    EXPECT_TRUE(engine.logContains("The free store cannot be opened"));
}

// The layout written here has one row with just a grade and a watch button, and no animation. The
// store must still open, log what it lacks and count a video in the row that exists. The button
// has a size and a position so that a tap can hit it.
TEST_F(FreeStoreScreen, RowsAndNodesMissingFromTheLayoutAreLoggedAndSkipped) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(engine.writablePath());
    files->createDirectory(engine.writablePath() + "res");
    std::ofstream(engine.writablePath() + "res/freestore.json")
        << R"({"version": 1, "root": {"type": "Node", "name": "root", "size": [640, 960], "children": [
             {"type": "Node", "name": "bg_1", "children": [
               {"type": "Node", "name": "reward_makeup", "children": [
                 {"type": "Text", "name": "grade", "text": ""},
                 {"type": "Button", "name": "btn_watch", "size": [100, 60], "position": [320, 480]}]}]}]}})";
    AdsRewardLayer* layer = openStore();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(grade("reward_makeup"), "0/3");
    EXPECT_TRUE(engine.logContains("The free store's row \"reward_makeup\" has no \"LoadingBar_1\"."));
    EXPECT_TRUE(engine.logContains("The free store's layout has no row for the prize \"reward_dress\"."));
    watchVideo("reward_makeup");
    EXPECT_EQ(grade("reward_makeup"), "1/3");
    engine.pressBack();  // no "out" to play: the store goes at once
    EXPECT_EQ(openedStore(), nullptr);
}

// The checks here are few, as the pictures are the result. The steps depend on one another: the
// popup has to finish before the videos are watched, and the two videos have to be the first of
// their window for the second to start the pause.
TEST_F(FreeStoreScreen, PicturesOfTheOpenStore) {
    putPrizeCount("reward_makeup", 2);
    putPrizeCount("reward_dress", 5);
    putPrizeCount("reward_jewel", 1);
    openStore();
    writeScreen("free_store");

    tapOn(getButton("reward_dress"));
    engine.advance(0.2);
    writeScreen("free_store_collected");

    // Together with the 0.2 s above this makes 1.2 s, enough for the popup to have gone.
    engine.advance(1.0);
    watchVideo("reward_makeup");
    watchVideo("reward_jewel");  // the second video of the window starts a pause
    engine.advance(14.0);
    // 60 s of pause less the 14 s that have passed.
    EXPECT_EQ(countDown(), "0 0 46");
    writeScreen("free_store_pause");
}

}  // namespace

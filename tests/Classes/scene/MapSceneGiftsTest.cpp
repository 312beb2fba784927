// The map's free gift and offer wall through our Java ads and partner services: one gift button whatever
// offers it; a finished video opens the gift popup and uses one of the day's five gifts, a failed or skipped
// one only unlocks, stores and resumes; a gift video that ends after the map has gone pays the wallet once,
// and the free store's video that ends after the store has closed is no gift at all; the count comes back on
// a new day; the offer wall's reward is paid on the map through its star counter. Day stamps grow with time
// and fit their stored int.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "component/progress/KVRManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/freestore/AdsRewardDataManager.h"
#include "depends/component/freestore/AdsRewardLayer.h"
#include "engine/platform/Clock.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Text.h"
#include "scene/IntegralWallReward.h"
#include "scene/MapVideoRewardLayer.h"
#include "tests/Classes/scene/MapTest.h"

namespace {

namespace script = javatest::script;
using shelltest::ADS;

// The manual clock's start, 2026-01-01 12:00 UTC (the tests' zone), and the next day's start.
constexpr int64_t DAY_MILLIS = 86400000LL;
constexpr int64_t START_MILLIS = 1767268800000LL;

// The fields follow std::tm: years count from 1900 and months from 0, so at(2026, 1, 2) holds
// tm_year 126 and tm_mon 0. Nothing is normalised and the weekday and day of the year stay 0, so
// callers must pass a date that exists.
std::tm at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    date.tm_min = minute;
    date.tm_sec = second;
    return date;
}

class MapGiftsTest : public maptest::MapTest {
  protected:
    // Counts every gift bag root instead of stopping at the first, so a button added twice shows
    // up as 2 and not as success.
    int giftButtons() const {
        int buttons = 0;
        for (engine::Node* child : map->getUILayer()->getChildren()) {
            buttons += child->getName() == "gift_bag_root" ? 1 : 0;
        }
        return buttons;
    }
    // Looked up afresh at each call, because a tap takes the button away and a later offer puts
    // one back. Null when no gift bag is up.
    engine::Node* giftButton() const {
        for (engine::Node* child : map->getUILayer()->getChildren()) {
            if (child->getName() == "gift_bag_root") {
                return child->findByName("btn_gift");
            }
        }
        return nullptr;
    }
    // The phone's later deliveries after `seconds`, then a frame for what they posted and one for the
    // reward manager's own hand-over.
    void phoneAfter(double seconds) {
        javatest::later::advance(seconds);
        engine.step(2);
    }
    // The default of -1 tells a key that was never written from one that holds 0, which is itself
    // a possible day stamp.
    static int stored(const char* key) {
        return engine::UserDefault::getInstance()->getIntegerForKey(key, -1);
    }
    // This lock hangs on the map itself. The entered sequence locks the content layer and a tap on
    // a building locks the running scene, so neither of those is seen here.
    bool mapLocked() const { return map->getChildByTag(NodeHelper::LOCK_TAG) != nullptr; }
    // The clock starts at noon on 1 January 2026, so the stamp the map stores that day is midnight
    // of 2 January.
    static int tomorrowStamp() { return MapScene::dayStamp(at(2026, 1, 2)); }
};

// Four ways lead to the button: the map's entry, a collapse reported by the ads service, a direct
// state change and the closing of the gift popup. They run one after the other on the same map, so
// each later one meets a button that is already there.
TEST_F(MapGiftsTest, TheGiftButtonIsShownOnceWhateverOffersIt) {
    quietEntry();
    openMap();
    EXPECT_EQ(giftButtons(), 1);
    javatest::callVoid(adsObject, "reportCollapsed", "(I)V", 3571);
    // The report comes from the Java side and is handed over on later frames. Without this wait
    // the test would go on before the map had heard of the collapse.
    phoneAfter(0);
    map->onRewardAdsStateChanged();
    MapVideoRewardLayer::showInNode(map, [this] { map->onRewardAdsStateChanged(); });
    ASSERT_NE(MapVideoRewardLayer::getShown(), nullptr);
    MapVideoRewardLayer::getShown()->closeMapVideoRewardLayer();
    engine.step();
    EXPECT_EQ(giftButtons(), 1);
}

TEST_F(MapGiftsTest, AFinishedVideoOpensTheGiftPopupAndUsesOneGiftOfTheDay) {
    quietEntry();
    openMap();
    EXPECT_EQ(stored(MapScene::GIFT_COUNT_KEY), 5);
    // Drops what the entry recorded, so the pause and resume counts below belong to this one
    // video.
    engine::AudioEngine::getInstance()->clearRecord();
    tapOn(giftButton());
    // The button goes and the lock comes with the tap itself, before the phone has answered, so no
    // second video can be started from here while the first is running.
    EXPECT_EQ(giftButtons(), 0);
    EXPECT_TRUE(mapLocked());
    EXPECT_EQ(script::lastArgs("ZNAnalytics", "sendEvent"),
              (std::vector<std::string>{"ClickGiftBoxID", "clicked rewared gift ads", ""}));
    EXPECT_EQ(audio("pauseBackgroundMusic").size(), 1u);
    phoneAfter(1.0);  // the video plays for a second, then rewards and closes
    ASSERT_NE(MapVideoRewardLayer::getShown(), nullptr);
    EXPECT_EQ(MapVideoRewardLayer::getShown()->getParent(), map);
    EXPECT_FALSE(mapLocked());
    EXPECT_EQ(map->getFreeGiftCount(), 4);
    EXPECT_EQ(stored(MapScene::GIFT_COUNT_KEY), 4);
    // The stamp names the start of the next day, not the time of the gift: until that midnight the
    // current time has a smaller stamp, and the count is kept.
    EXPECT_EQ(stored(MapScene::LAST_DAY_KEY), tomorrowStamp());
    EXPECT_EQ(audio("resumeBackgroundMusic").size(), 2u) << "after the result and after the collapse";
    EXPECT_EQ(giftButtons(), 1) << "the collapse offers the next gift";
}

struct FailedVideoCase {
    const char* name;
    const char* service;
    const char* method;
    // Read only for the rows that script a service's answer. The Skipped row goes through its own
    // call with JNI_TRUE, so its value here has no effect.
    bool answer;
    friend void PrintTo(const FailedVideoCase& c, std::ostream* out) { *out << c.name; }
};

class FailedVideos : public MapGiftsTest, public ::testing::WithParamInterface<FailedVideoCase> {};

TEST_P(FailedVideos, AVideoWithoutItsRewardOnlyUnlocksStoresAndResumes) {
    quietEntry();
    openMap();
    // Skipping is a state set on the ads object, while the other two failures are answers that a
    // service gives when it is asked.
    if (std::string(GetParam().method) == "setVideosSkipped") {
        javatest::callVoid(adsObject, "setVideosSkipped", "(Z)V", JNI_TRUE);
    } else {
        script::answer(GetParam().service, GetParam().method, GetParam().answer);
    }
    // The entry has already stored tomorrow's stamp. Overwriting it with 0 makes the check below
    // prove that the failed video's result wrote it again.
    engine::UserDefault::getInstance()->setIntegerForKey(MapScene::LAST_DAY_KEY, 0);
    engine::AudioEngine::getInstance()->clearRecord();
    tapOn(giftButton());
    phoneAfter(1.0);
    EXPECT_EQ(MapVideoRewardLayer::getShown(), nullptr);
    EXPECT_FALSE(mapLocked());
    EXPECT_EQ(stored(MapScene::GIFT_COUNT_KEY), 5);
    EXPECT_EQ(stored(MapScene::LAST_DAY_KEY), tomorrowStamp());
    // A lower bound, unlike the exact 2 of a finished video: the rows need only agree that the
    // music comes back.
    EXPECT_GE(audio("resumeBackgroundMusic").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Results, FailedVideos,
                         ::testing::Values(FailedVideoCase{"Skipped", ADS, "setVideosSkipped", true},
                                           FailedVideoCase{"NotShown", ADS, "isRewardAdsAvailable", false},
                                           FailedVideoCase{"NoNetwork", shelltest::SYSTEM,
                                                           "checkNetworkAvailable", false}),
                         engine::testing::CaseName());

struct LeavingCase {
    const char* name;
    bool backKey;  // the map fades out to the title while the video ends; else it is gone already
    friend void PrintTo(const LeavingCase& c, std::ostream* out) { *out << c.name; }
};

class GiftAfterTheMap : public MapGiftsTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(GiftAfterTheMap, AGiftVideoThatEndsAfterTheMapHasGoneUsesOneGiftAndPaysTheWalletOnce) {
    quietEntry();
    openMap();
    // Read before the tap, so the difference at the end is what the video paid and nothing else.
    const int before = KVRManager::getInstance()->getTotalVGC();
    tapOn(giftButton());
    if (GetParam().backKey) {
        engine.pressBack();
        // One step starts the fade and leaves the map standing under it. The other branch takes
        // two steps, after which the new scene has replaced the map.
        engine.step();
        ASSERT_EQ(shelltest::shown(), "fade to LoadingScene");
    } else {
        engine::Director::getInstance()->replaceScene(shelltest::named("Elsewhere"));
        engine.step(2);
    }
    phoneAfter(1.0);
    EXPECT_EQ(MapVideoRewardLayer::getShown(), nullptr) << "no popup on a map that is going";
    // With no popup to collect the stars from, the wallet is paid directly: the 10 stars of the
    // log line below, while the day's count still drops from 5 to 4.
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), before + MapVideoRewardLayer::REWARD_STARS);
    EXPECT_EQ(stored(MapScene::GIFT_COUNT_KEY), 4);
    EXPECT_EQ(stored(MapScene::LAST_DAY_KEY), tomorrowStamp());
    EXPECT_TRUE(
        engine.logContains("The free gift's video ended after the map had gone: 10 stars go straight "
                           "to the wallet."));
    javatest::callVoid(adsObject, "reportRewarded", "(Ljava/lang/String;IZ)V",
                       javatest::newString("freeGift"), 1,
                       JNI_FALSE);  // a second report of the same video
    // Delivers the second report before the wallet is read. Without it the check would pass merely
    // because the report had not arrived; a second payment would show as 20 stars more instead of
    // 10.
    phoneAfter(0);
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), before + MapVideoRewardLayer::REWARD_STARS) << "once";
}

INSTANTIATE_TEST_SUITE_P(Leaving, GiftAfterTheMap,
                         ::testing::Values(LeavingCase{"WhileItFadesOut", true},
                                           LeavingCase{"AfterItHasGone", false}),
                         engine::testing::CaseName());

TEST_F(MapGiftsTest, TheFreeStoresVideoEndingAfterTheStoreClosedIsNoGiftAndCountsForTheStore) {
    quietEntry();
    openMap();
    AdsRewardLayer::show(nullptr);  // over the map, as its entry button opens it
    engine.advance(0.4);
    AdsRewardLayer* layer = nullptr;
    for (engine::Node* child : running()->getChildren()) {
        // Keeps the first store layer found; the cast gives null for the scene's other children.
        layer = layer != nullptr ? layer : dynamic_cast<AdsRewardLayer*>(child);
    }
    ASSERT_NE(layer, nullptr);
    // The button is searched for inside its own item, and that item's name is also the key under
    // which the watched video is counted at the end of the test.
    tapOn(layer->getRootNode()->findByName("bg_1")->findByName("reward_makeup")->findByName("btn_watch"));
    engine.pressBack();  // the store closes while its video plays
    engine.advance(0.5);
    phoneAfter(1.0);
    EXPECT_EQ(MapVideoRewardLayer::getShown(), nullptr);
    // Both the map's own count and the stored one must stay at 5: the reward belongs to the place
    // that asked for the video, even though the map is the only one of the two still on the
    // screen.
    EXPECT_EQ(map->getFreeGiftCount(), 5);
    EXPECT_EQ(stored(MapScene::GIFT_COUNT_KEY), 5);
    EXPECT_EQ(AdsRewardDataManager::getInstance()->getItemCurrentCount("reward_makeup"), 1);
}

TEST_F(MapGiftsTest, TheDaysLastGiftHidesTheButtonUntilANewDay) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Has to be written before the map opens. With an older stamp the entry would take this for a
    // new day and refill the count to 5, and the single gift set on the next line would be lost.
    store->setIntegerForKey(MapScene::LAST_DAY_KEY, tomorrowStamp());  // the map was seen today
    store->setIntegerForKey(MapScene::GIFT_COUNT_KEY, 1);
    quietEntry();
    openMap();
    ASSERT_EQ(giftButtons(), 1);
    tapOn(giftButton());
    phoneAfter(1.0);
    EXPECT_EQ(map->getFreeGiftCount(), 0);
    EXPECT_EQ(giftButtons(), 0) << "the collapse finds no gift left";
    // With the count at 0, a direct state change and the closing of the popup are tried again,
    // since each of them offers the button when a gift is left.
    map->onRewardAdsStateChanged();
    ASSERT_NE(MapVideoRewardLayer::getShown(), nullptr) << "the video's reward opened the gift popup";
    MapVideoRewardLayer::getShown()->closeMapVideoRewardLayer();
    engine.step();
    EXPECT_EQ(giftButtons(), 0);

    engine::Clock::setWallMillis(START_MILLIS + DAY_MILLIS);  // noon the next day
    // The clock now stands at 12:00 on 2 January, past the stored midnight, so the state change
    // alone refills the count from 0 to 5. The map need not be entered again.
    map->onRewardAdsStateChanged();
    EXPECT_EQ(map->getFreeGiftCount(), 5);
    EXPECT_EQ(giftButtons(), 1);
}

TEST_F(MapGiftsTest, AnotherAdsKindClosingNeitherOffersTheGiftNorResumesTheMusic) {
    quietEntry();
    openMap();
    // Makes sure there is a button to tap. The tap then removes it, so one that came back through
    // the other ads kind would be noticed.
    map->onAdsCollapsed(3571);
    tapOn(giftButton());  // gone now
    engine::AudioEngine::getInstance()->clearRecord();
    javatest::callVoid(adsObject, "reportCollapsed", "(I)V", 3569);
    engine.step();
    // No phone time passes here, so the tapped video's own end, due after a second, cannot bring
    // the button back or resume the music and blur the result.
    javatest::later::advance(0);
    engine.step();
    EXPECT_EQ(giftButtons(), 0);
    EXPECT_TRUE(audio("resumeBackgroundMusic").empty());
}

TEST_F(MapGiftsTest, TheOfferWallsRewardIsPaidOnTheMapThroughItsStarCounter) {
    quietEntry();
    openMap();
    const int before = KVRManager::getInstance()->getTotalVGC();
    engine::AudioEngine::getInstance()->clearRecord();
    tapOn(barNode("btn_freegifts"));
    EXPECT_EQ(script::count("QVMoreGame", "showIntegralWall"), 1);
    EXPECT_EQ(audio("pauseBackgroundMusic").size(), 1u);
    phoneAfter(0);  // our wall pays 10 a moment after it opens
    engine::Node* popup = map->getChildByName(IntegralWallReward::POPUP_NAME);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(popup->findByName("quantity"))->getString(), "+10");
    engine.advance(0.5);
    tapOn(popup->findByName("btn_get"));
    engine.advance(0.5);
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), before + 10);
    // A reward that is still waiting is shown when a map enters, so one that stayed pending after
    // its payment could be offered a second time.
    EXPECT_FALSE(IntegralWallReward::isRewardPending());
}

// The bar's "vedio_out", played at every tap on the wall, leaves its button where it was: the wall opens
// again from the same map.
TEST_F(MapGiftsTest, TheOfferWallOpensAgainFromTheSameMap) {
    quietEntry();
    openMap();
    engine::Node* button = barNode("btn_freegifts");
    tapOn(button);
    engine.advance(0.1);
    EXPECT_NE(button->getScale(), 1.0f) << "\"vedio_out\" plays";
    engine.advance(0.3);
    EXPECT_EQ(button->getScale(), 1.0f);
    tapOn(button);
    // Counts from the start of the test: one opening for each of the two taps.
    EXPECT_EQ(script::count("QVMoreGame", "showIntegralWall"), 2);
}

TEST_F(MapGiftsTest, ARewardThatCameWhileNoMapWasUpIsShownWhenTheMapEnters) {
    // Another scene is up when the reward arrives, so there is no map to hang the popup on and the
    // amount has to wait for the next entry.
    engine.runScene(shelltest::named("Activity"));
    IntegralWallReward::receiveReward(15);
    engine.step();
    quietEntry();
    openMap();
    engine::Node* popup = map->getChildByName(IntegralWallReward::POPUP_NAME);
    ASSERT_NE(popup, nullptr);
    // The 15 differs from the 10 that the scripted wall pays, so the text can only come from the
    // amount received above.
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(popup->findByName("quantity"))->getString(), "+15");
}

struct StampCase {
    const char* name;
    std::tm earlier;
    std::tm later;
    friend void PrintTo(const StampCase& c, std::ostream* out) { *out << c.name; }
};

class DayStamps : public ::testing::TestWithParam<StampCase> {};

// The comparison is strict, so two times that fall on the same stamp fail as well. The rows cross
// the places where a date carries over: a second, a month's end, a leap day and a year's end.
TEST_P(DayStamps, ALaterTimeHasALargerStamp) {
    EXPECT_LT(MapScene::dayStamp(GetParam().earlier), MapScene::dayStamp(GetParam().later));
}

INSTANTIATE_TEST_SUITE_P(
    Times, DayStamps,
    ::testing::Values(StampCase{"ASecond", at(2026, 5, 4, 10, 0, 0), at(2026, 5, 4, 10, 0, 1)},
                      StampCase{"MidnightOfAShortMonth", at(2026, 4, 30, 23, 59, 59), at(2026, 5, 1)},
                      StampCase{"NewYear", at(2026, 12, 31, 23, 59, 59), at(2027, 1, 1)},
                      StampCase{"LeapDay", at(2028, 2, 29, 12), at(2028, 3, 1)},
                      StampCase{"LastYearThatFits", at(2065, 12, 31, 23, 59, 58),
                                at(2065, 12, 31, 23, 59, 59)}),
    engine::testing::CaseName());

TEST(DayStampRange, StampsFitTheStoredIntAndStopAtItsLargestValue) {
    // The last second of 2065 stays below the limit, so stamps still differ throughout that year.
    EXPECT_LT(MapScene::dayStamp(at(2065, 12, 31, 23, 59, 59)), INT_MAX);
    // Stamps are for comparing, not for measuring time. From 2000 to this date 24472 days pass, or
    // 2114380800 seconds, which an int could still hold; yet the stamp is already at its limit, so
    // it is no plain count of the seconds since 2000.
    EXPECT_EQ(MapScene::dayStamp(at(2067, 1, 1)), INT_MAX);
    EXPECT_EQ(MapScene::dayStamp(at(1999, 12, 31)), 0);
}

TEST_F(MapGiftsTest, TheStoredDayIsTheNextDaysStartAlsoAtTheEndOfAMonth) {
    // Set before the map opens, because the entry is what stores the stamp. Thirty days after 1
    // January is the 31st, so the next day has to roll over into February.
    engine::Clock::setWallMillis(START_MILLIS + 30 * DAY_MILLIS);  // 2026-01-31 12:00
    quietEntry();
    openMap();
    EXPECT_EQ(stored(MapScene::LAST_DAY_KEY), MapScene::dayStamp(at(2026, 2, 1)));
}

}  // namespace

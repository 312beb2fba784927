// The free store's day window through real videos: watch taps start "freeShop" videos through the ads
// bridge, the Java phone reports their end from its own thread, and the store counts them against 21 videos
// per 86400 s with a 60 s pause after every even count, on the manual clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/freestore/FreeStoreTest.h"

namespace {

using freestoretest::ADS;
namespace script = javatest::script;

class FreeStoreWindow : public freestoretest::FreeStoreTest {};

// Opening with nothing stored writes a start time but counts nothing. The first counted video then
// adds one to both the prize and the window, and leaves the watch buttons enabled because 1 is
// odd.
TEST_F(FreeStoreWindow, TheFirstOpeningStartsAWindowAndTheFirstVideoCountsOne) {
    AdsRewardLayer* layer = openStore();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(windowStart(), std::to_string(nowSeconds())) << "nothing stored: replaced by now";
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(grade("reward_makeup"), "0/3");
    EXPECT_TRUE(watchButton("reward_makeup")->isEnabled());

    tapOn(watchButton("reward_makeup"));
    EXPECT_EQ(script::lastArgs(ADS, "showRewardedAds"), std::vector<std::string>{"freeShop"});
    EXPECT_TRUE(screenLocked());
    deliverVideo();
    EXPECT_FALSE(screenLocked()) << "the result unlocks the screen";
    EXPECT_EQ(grade("reward_makeup"), "1/3");
    EXPECT_EQ(prizeCount("reward_makeup"), 1);
    EXPECT_EQ(windowStart(), std::to_string(nowSeconds())) << "the window opens at the video";
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(lastPause(), "-") << "an odd count starts no pause";
    EXPECT_TRUE(AdsRewardDataManager::getInstance()->getInRewardAdsProgress());
    EXPECT_TRUE(watchButton("reward_makeup")->isEnabled());
    EXPECT_EQ(countDown(), "hidden");
}

// Measures the pause from the second video: 59 s remain after 1 s, 2 s after 58 s, and at 60 s the
// panel hides and the buttons work again. The pause holds for all four prizes, not just the two
// that were watched.
TEST_F(FreeStoreWindow, EverySecondVideoStartsASixtySecondPauseThatCountsDown) {
    openStore();
    watchVideo("reward_makeup");
    watchVideo("reward_nail");
    // Kept so that the check after the third video can prove that the stored pause time was not
    // moved.
    const int64_t second = nowSeconds();
    EXPECT_EQ(lastPause(), std::to_string(second));
    for (const char* prize : {"reward_makeup", "reward_dress", "reward_nail", "reward_jewel"}) {
        EXPECT_FALSE(watchButton(prize)->isEnabled()) << prize << ": disabled at once";
    }
    EXPECT_EQ(countDown(), "hidden") << "the panel shows at the first tick";
    engine.advance(1.0);
    EXPECT_EQ(countDown(), "0 0 59");
    engine.advance(57.0);
    EXPECT_EQ(countDown(), "0 0 2");
    EXPECT_FALSE(watchButton("reward_dress")->isEnabled());

    engine.advance(2.0);  // 60 s after the second video
    EXPECT_EQ(countDown(), "hidden");
    EXPECT_TRUE(watchButton("reward_dress")->isEnabled());

    watchVideo("reward_dress");  // the third starts no pause
    EXPECT_EQ(windowCount(), 3);
    EXPECT_EQ(lastPause(), std::to_string(second));
    EXPECT_TRUE(watchButton("reward_dress")->isEnabled());
    engine.advance(1.0);
    EXPECT_EQ(countDown(), "hidden");
}

// Starts one video short of the limit. The last pause lies 600 s back, so the watch button works,
// and since 21 is odd the video starts no pause of its own: what disables the buttons afterwards
// is the limit alone.
TEST_F(FreeStoreWindow, AfterTheTwentyFirstVideoTheStoreWaitsForTheNextWindow) {
    const int64_t start = nowSeconds() - 3600;
    putWindow(start, 20, nowSeconds() - 600);
    openStore();
    watchVideo("reward_dress");
    EXPECT_EQ(windowCount(), 21);
    EXPECT_FALSE(watchButton("reward_dress")->isEnabled());
    engine.advance(1.0);
    EXPECT_EQ(countDown(), "24 0 0");
    engine.advance(10.0);
    EXPECT_EQ(countDown(), "24 0 0") << "the full day is shown, not the time left";
    EXPECT_FALSE(AdsRewardLayer::isRewardAdsReady());

    // Reopened once the window's day has passed: a new window with no video.
    openedStore()->closeAdsRewardLayer();
    engine.advance(0.5);
    ASSERT_EQ(openedStore(), nullptr);
    // One second past the day, counted from the stored start and not from the last video, because
    // a video inside the window leaves its start alone. The clock takes milliseconds, hence the
    // factor of 1000.
    engine::Clock::setWallMillis((start + AdsRewardLayer::WINDOW_SECONDS + 1) * 1000);
    openStore();
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(windowStart(), std::to_string(nowSeconds()));
    EXPECT_TRUE(watchButton("reward_dress")->isEnabled());
    EXPECT_EQ(countDown(), "hidden");
}

struct WindowCase {
    const char* name;
    int64_t startAgo;  // seconds before now; negative: in the future (the clock was set back)
    int count;
    // One more than the stored count if the window still holds, or 1 if the video falls into a new
    // window.
    int countAfterVideo;
    bool newWindow;  // the video opens a window at its own time
};

class FreeStoreWindowAge : public FreeStoreWindow, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(FreeStoreWindowAge, AVideoCountsInTheWindowOnlyWhileItIsLessThanADayAway) {
    const WindowCase& c = GetParam();
    const int64_t start = nowSeconds() - c.startAgo;
    // A pause time of 0 lies so far back that no pause can block the tap; only the age of the
    // window matters.
    putWindow(start, c.count, 0);
    openStore();
    watchVideo("reward_makeup");
    EXPECT_EQ(windowCount(), c.countAfterVideo);
    EXPECT_EQ(windowStart(), std::to_string(c.newWindow ? nowSeconds() : start));
    EXPECT_EQ(prizeCount("reward_makeup"), 1);
}

// The distance to the start counts in both directions. 82800 s and 86398 s are below 86400, so 5
// becomes 6 and the start stays. 90000 s is beyond it, so the old count is dropped, even a used-up
// 21, and the video counts as 1. A start 90000 s ahead is treated the same way.
INSTANTIATE_TEST_SUITE_P(Ages, FreeStoreWindowAge,
                         ::testing::Values(WindowCase{"TwentyThreeHours", 23 * 3600, 5, 6, false},
                                           WindowCase{"JustUnderADay", 86400 - 2, 5, 6, false},
                                           WindowCase{"TwentyFiveHours", 25 * 3600, 5, 1, true},
                                           WindowCase{"UsedUpYesterday", 25 * 3600, 21, 1, true},
                                           WindowCase{"ClockSetBackADay", -25 * 3600, 5, 1, true}),
                         engine::testing::CaseName());

TEST_F(FreeStoreWindow, ASkippedVideoUnlocksTheScreenAndCountsNothing) {
    javatest::callVoid(adsObject, "setVideosSkipped", "(Z)V", JNI_TRUE);
    openStore();
    // Read after opening, which has already stored a start, so the comparison below shows that the
    // skipped video did not move it.
    const std::string start = windowStart();
    watchVideo("reward_nail");
    EXPECT_FALSE(screenLocked());
    EXPECT_EQ(prizeCount("reward_nail"), 0);
    EXPECT_EQ(grade("reward_nail"), "0/3");
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(windowStart(), start);
    EXPECT_FALSE(AdsRewardDataManager::getInstance()->getInRewardAdsProgress());
}

// The unlock after 1 s only frees the screen; it does not give up the video. The prize stays
// watched for until a result arrives, and that first result ends the watch, so a repeat finds no
// prize to count for.
TEST_F(FreeStoreWindow, AResultAfterTheOneSecondUnlockStillCountsButASecondOneDoesNot) {
    openStore();
    tapOn(watchButton("reward_jewel"));
    engine.advance(0.9);
    EXPECT_TRUE(screenLocked());
    engine.advance(0.2);
    EXPECT_FALSE(screenLocked()) << "unlocked 1 s after the tap";

    // Moves the phone's delayed work on, so that the report is made; the engine step after it lets
    // the store take the result.
    javatest::later::advance(3.0);  // the phone reports late
    engine.step();
    EXPECT_EQ(prizeCount("reward_jewel"), 1);
    EXPECT_EQ(windowCount(), 1);

    // The same video reported once more: no prize is being watched for, so nothing is counted.
    javatest::callVoid(adsObject, "reportRewarded", "(Ljava/lang/String;IZ)V",
                       javatest::newString("freeShop"), 1, JNI_FALSE);
    deliverVideo();
    EXPECT_EQ(prizeCount("reward_jewel"), 1);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_TRUE(engine.logContains("no free-store prize was being watched for"));
}

// The bridge answers false, so no result will come to unlock the screen and the 1 s limit has to
// do it. The 5 s on the phone's side then show that nothing arrives late either.
TEST_F(FreeStoreWindow, AVideoThatDoesNotStartCountsNothingAndTheScreenUnlocksAfterOneSecond) {
    script::answer(ADS, "showRewardedAds", false);
    openStore();
    tapOn(watchButton("reward_makeup"));
    engine.advance(1.1);
    EXPECT_FALSE(screenLocked());
    javatest::later::advance(5.0);
    engine.step();
    EXPECT_EQ(prizeCount("reward_makeup"), 0);
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(FreeStoreWindow, WithoutAVideoTheWatchButtonsWaitForTheNextLoadedAd) {
    script::answer(ADS, "isRewardAdsAvailable", false);
    openStore();
    EXPECT_FALSE(watchButton("reward_makeup")->isEnabled());
    script::answer(ADS, "isRewardAdsAvailable", true);
    // The bridge already answers that a video is available, yet the buttons stay disabled: the
    // store asks again only on a loaded report of a type it looks at, as with 3571 below.
    javatest::callVoid(adsObject, "reportLoaded", "(I)V", 3568);  // a banner: not looked at
    deliverVideo();
    EXPECT_FALSE(watchButton("reward_makeup")->isEnabled());
    javatest::callVoid(adsObject, "reportLoaded", "(I)V", 3571);
    deliverVideo();
    EXPECT_TRUE(watchButton("reward_makeup")->isEnabled());
}

struct ReadyCase {
    const char* name;
    int64_t startAgo;  // 0: nothing stored
    int count;
    int64_t pauseAgo;  // seconds since the last even video
    bool videoAvailable;
    bool ready;
    bool replaced;  // the expired window is stored as a new one, starting now with no video
};

class FreeStoreReady : public FreeStoreWindow, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(FreeStoreReady, TheEntryButtonAsksTheStoredWindowAndReplacesAnExpiredOne) {
    const ReadyCase& c = GetParam();
    // Leaves the store empty for a start of 0, which is how the first use is set up.
    if (c.startAgo != 0) {
        putWindow(nowSeconds() - c.startAgo, c.count, nowSeconds() - c.pauseAgo);
    }
    script::answer(ADS, "isRewardAdsAvailable", c.videoAvailable);
    EXPECT_EQ(AdsRewardLayer::isRewardAdsReady(), c.ready);
    if (c.replaced) {
        EXPECT_EQ(windowStart(), std::to_string(nowSeconds()));
        EXPECT_EQ(windowCount(), 0);
    } else {
        EXPECT_EQ(windowStart(), std::to_string(nowSeconds() - c.startAgo));
    }
}

// The window's age comes first: at 90000 s it is replaced and ready without a video being asked
// for. Next comes the limit of 21, then the pause: 10 s is too early, at exactly 60 s the answer
// follows the availability of a video, and at 61 s it is ready even with none available.
INSTANTIATE_TEST_SUITE_P(
    Windows, FreeStoreReady,
    ::testing::Values(ReadyCase{"FirstUse", 0, 0, 0, true, true, true},
                      ReadyCase{"UsedUp", 3600, 21, 3000, true, false, false},
                      ReadyCase{"UsedUpYesterday", 90000, 21, 3000, false, true, true},
                      ReadyCase{"Pausing", 3600, 4, 10, true, false, false},
                      ReadyCase{"PauseJustOver", 3600, 4, 60, true, true, false},
                      ReadyCase{"PauseJustOverNoVideo", 3600, 4, 60, false, false, false},
                      ReadyCase{"LongAfterThePauseNoVideoAsked", 3600, 4, 61, false, true, false}),
    engine::testing::CaseName());

struct StoredTimesCase {
    const char* name;
    // Null stands for a window that started an hour ago, so that only the pause is extreme.
    const char* start;  // stored "ONEDAY_CLICK_ADS_TIME_KEY"
    const char* pause;  // stored "LAST_CLICK_ADS_TIME_KEY"
    bool ready;
    bool replaced;
};

class FreeStoreStoredTimes : public FreeStoreWindow, public ::testing::WithParamInterface<StoredTimesCase> {};

// A stored time may hold any number: at either end of the 64-bit range (or past it) it is a time long ago or
// far ahead, measured against the clock without overflowing; the store then opens and counts down.
TEST_P(FreeStoreStoredTimes, AtEitherEndOfTheRangeAreMeasuredWithoutOverflow) {
    const StoredTimesCase& c = GetParam();
    const std::string start = c.start != nullptr ? c.start : std::to_string(nowSeconds() - 3600);
    // Written directly as text, since some cases lie outside what a 64-bit number can hold.
    store()->setStringForKey(AdsRewardLayer::WINDOW_START_KEY, start);
    // Well below the limit, so that only the two times decide whether the store is ready.
    store()->setIntegerForKey(AdsRewardLayer::WINDOW_COUNT_KEY, 4);
    store()->setStringForKey(AdsRewardLayer::LAST_PAUSE_KEY, c.pause);
    store()->flush();
    EXPECT_EQ(AdsRewardLayer::isRewardAdsReady(), c.ready);
    EXPECT_EQ(windowStart(), c.replaced ? std::to_string(nowSeconds()) : start);
    EXPECT_EQ(windowCount(), c.replaced ? 0 : 4);
    openStore();
    engine.advance(1.0);
    EXPECT_EQ(watchButton("reward_makeup")->isEnabled(), c.ready);
}

constexpr const char* LEAST = "-9223372036854775808";
constexpr const char* GREATEST = "9223372036854775807";

// A plain now - start would overflow for the least value, as the result exceeds the largest 64-bit
// number. Both extremes of the start are more than a day away and give a new window. A pause at
// the least is long over; one at the greatest still lies ahead and blocks. Text beyond the range
// acts like the nearer end.
INSTANTIATE_TEST_SUITE_P(
    Times, FreeStoreStoredTimes,
    ::testing::Values(StoredTimesCase{"WindowAtTheLeast", LEAST, "0", true, true},
                      StoredTimesCase{"WindowBelowTheRange", "-99999999999999999999", "0", true, true},
                      StoredTimesCase{"WindowAtTheGreatest", GREATEST, "0", true, true},
                      StoredTimesCase{"PauseAtTheLeast", nullptr, LEAST, true, false},
                      StoredTimesCase{"PauseAtTheGreatest", nullptr, GREATEST, false, false},
                      StoredTimesCase{"PauseAboveTheRange", nullptr, "99999999999999999999", false, false}),
    engine::testing::CaseName());

}  // namespace

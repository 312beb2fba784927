// The sign-in popup on the shipped "res/daliybonus.csb", on the star counter of a running scene, driven by
// real taps and the manual wall clock: the day's stars over the cycle and its stored texts, the UTC day
// edges whatever the local zone, the same-day visit that builds nothing, the single popup that closes once,
// a restart right after a claim, and what it asks of the phone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "component/progress/DailyBoundsLayer.h"
#include "component/progress/KVRManager.h"
#include "engine/platform/Clock.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"
#include "tests/Classes/component/progress/MapRewardTest.h"

using engine::Node;
using engine::Vec2;
using engine::testing::centreOf;

namespace {

constexpr const char* POP_SOUND = "sound/ui/bt_pop.mp3";
// 2026-01-01 00:00:00 UTC, in seconds.
constexpr int64_t NEW_YEAR = 1767225600;

// The wall clock at a UTC time of January 2026.
int64_t januaryMillis(int day, int hour, int minute, int second) {
    // Days count from 1, so one is taken off: januaryMillis(2, 0, 0, 0) gives 1767225600 + 86400 =
    // 1767312000 s, times 1000 for milliseconds. The LL factors keep the sum in 64 bits.
    return (NEW_YEAR + (day - 1) * 86400LL + hour * 3600LL + minute * 60LL + second) * 1000LL;
}

class DailyBonus : public maprewardtest::MapRewardTest {
  protected:
    // Builds the popup on the fixture's current counter and counts its callback in callbacks. The
    // lambda holds this, so the popup must not call back after the fixture is gone. With
    // onlyIfClaimable set, the result is null once today's stars are taken.
    DailyBoundsLayer* open(bool onlyIfClaimable) {
        return DailyBoundsLayer::showInNode(counter, onlyIfClaimable, [this] { ++callbacks; });
    }

    // The fallback text tells a key that was never written from one stored as an empty text.
    std::string stored(const char* key) const { return store()->getStringForKey(key, "(absent)"); }

    // Gives null both when no node has the name and when the node found is not a widget, so
    // callers assert on it before use where the name might fail.
    static engine::ui::Widget* widget(DailyBoundsLayer* popup, const std::string& name) {
        return dynamic_cast<engine::ui::Widget*>(popup->getRootNode()->findByName(name));
    }

    static std::string dayName(int day) { return "day_" + std::to_string(day); }

    // Claims through the popup's get button and lets it close.
    void claim() {
        DailyBoundsLayer* popup = open(false);
        ASSERT_NE(popup, nullptr);
        tapOn(popup->getRootNode(), "btn_get");
        // The popup needs 0.65 s and then a 0.45 s fade, 1.10 s together, so 1.2 s leaves it
        // closed and the next open() starts afresh.
        engine.advance(1.2);
    }

    std::vector<DailyBoundsLayer*> onCounter() const { return childrenOf<DailyBoundsLayer>(counter); }

    int callbacks = 0;
};

// One stored state and what a claim from it must give. The day paid is claimedDays + 1: with 3
// claimed days the fourth is paid, 8 stars.
struct ClaimCase {
    const char* name;
    const char* streak;  // stored "key_daily"; null: absent
    const char*
        lastDay;  // stored "key_last_get_day_bounds": "T-1" is yesterday, "T+3" in three days; null: absent
    int claimedDays;  // days shown as claimed in this cycle
    int stars;
    // The text stored after the claim: one more than the claimed days, except that the seventh day
    // stores "0" and so begins a new cycle.
    const char* streakAfter;
};

class DailyBonusClaim : public DailyBonus, public ::testing::WithParamInterface<ClaimCase> {
  protected:
    // A null field leaves its key unwritten, so the first launch runs against settings that truly
    // lack both keys.
    void putStored(const ClaimCase& c) {
        if (c.streak) {
            store()->setStringForKey(DailyBoundsLayer::STREAK_KEY, c.streak);
        }
        if (c.lastDay) {
            std::string text = c.lastDay;
            if (text[0] == 'T') {
                // The number after the T is an offset from today, sign included: if today is day
                // 100, "T-5" stores "95" and "T+3" stores "103". Texts without a leading T, such
                // as "xyz", are stored as they stand.
                text = std::to_string(DailyBoundsLayer::todayAwayFrom() + std::atoi(text.c_str() + 1));
            }
            store()->setStringForKey(DailyBoundsLayer::LAST_DAY_KEY, text);
        }
    }
};

TEST_P(DailyBonusClaim, PaysTheNextDayOnceAndStoresTheStreakAndToday) {
    const ClaimCase& c = GetParam();
    putStored(c);
    DailyBoundsLayer* popup = open(true);
    ASSERT_NE(popup, nullptr);
    // Comparing the whole list proves that the counter holds this one popup and no second one.
    EXPECT_EQ(onCounter(), std::vector<DailyBoundsLayer*>{popup});
    EXPECT_EQ(popup->getLocalZOrder(), 65534);
    EXPECT_EQ(played(POP_SOUND), 1u);
    for (int day = 1; day <= 7; ++day) {
        engine::ui::Widget* button = widget(popup, dayName(day));
        ASSERT_NE(button, nullptr) << day;
        // Claimed days are disabled and the rest stay enabled: with 3 claimed, days 1 to 3 are off
        // and 4 to 7 on.
        EXPECT_EQ(button->isEnabled(), day > c.claimedDays) << day;
        EXPECT_EQ(textOf(button, "quantity"), std::to_string(DailyBoundsLayer::getDayReward(day))) << day;
    }
    // The animation belongs to the day about to be claimed, so 3 claimed days play "day4_in".
    EXPECT_EQ(popup->getActionTimeLine()->getCurrentAnimationName(),
              "day" + std::to_string(c.claimedDays + 1) + "_in");
    EXPECT_TRUE(widget(popup, "btn_get")->isEnabled());

    tapOn(popup->getRootNode(), "btn_get");
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), c.stars) << "credited at once by the counter";
    EXPECT_EQ(amountPopups().size(), 1u) << "the counter shows the gain";
    EXPECT_EQ(stored(DailyBoundsLayer::STREAK_KEY), c.streakAfter);
    EXPECT_EQ(stored(DailyBoundsLayer::LAST_DAY_KEY), std::to_string(DailyBoundsLayer::todayAwayFrom()));
    EXPECT_FALSE(widget(popup, "btn_get")->isEnabled());
    tapOn(popup->getRootNode(), "btn_get");  // a second tap on the disabled button claims nothing

    // The two waits stand on either side of the 1.10 s close: at 1.0 s the callback must still be
    // waiting, at 1.15 s it must have run once.
    engine.advance(1.0);
    EXPECT_EQ(callbacks, 0) << "0.65 s, then a fade of 0.45 s";
    engine.advance(0.15);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(onCounter().empty());
    EXPECT_EQ(DailyBoundsLayer::getShown(), nullptr);
    // Asked again after the close, so that a second credit from the extra tap or from the end of
    // the animation would show.
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), c.stars);
    EXPECT_FALSE(DailyBoundsLayer::isBoundsTime());
}

// The stars follow the day paid, not the time since the last claim: five days away with streak "2"
// still pays the third day, 6 stars. A streak that is no number, or "9", which lies outside the
// cycle, starts over at the first day.
INSTANTIATE_TEST_SUITE_P(Days, DailyBonusClaim,
                         ::testing::Values(ClaimCase{"FirstLaunch", nullptr, nullptr, 0, 2, "1"},
                                           ClaimCase{"NextDay", "3", "T-1", 3, 8, "4"},
                                           ClaimCase{"SeventhDayStartsTheCycleAgain", "6", "T-1", 6, 20, "0"},
                                           ClaimCase{"ClockSetBackBeforeTheLastClaim", "2", "T+3", 2, 6, "3"},
                                           ClaimCase{"SkippedDaysGoOnWithTheCycle", "2", "T-5", 2, 6, "3"},
                                           ClaimCase{"StoredTextsThatAreNoNumbers", "abc", "xyz", 0, 2, "1"},
                                           ClaimCase{"StreakOutsideTheCycle", "9", "T-1", 0, 2, "1"}),
                         engine::testing::CaseName());

struct StoredDayCase {
    const char* name;
    const char* lastDay;  // stored "key_last_get_day_bounds"
    bool claimable;
    bool skipped;  // a day or more was skipped since
};

class DailyBonusStoredDay : public DailyBonus, public ::testing::WithParamInterface<StoredDayCase> {};

// A stored day may hold any number: one at either end of the 64-bit range (or past it) is compared with
// today without overflowing, as a day long ago or far ahead.
TEST_P(DailyBonusStoredDay, IsComparedWithTodayAtEitherEndOfTheRange) {
    const StoredDayCase& c = GetParam();
    // The streak is the same in all cases, so the outcome depends on the stored day alone.
    store()->setStringForKey(DailyBoundsLayer::STREAK_KEY, "2");
    store()->setStringForKey(DailyBoundsLayer::LAST_DAY_KEY, c.lastDay);
    EXPECT_EQ(DailyBoundsLayer::isBoundsTime(), c.claimable);
    EXPECT_EQ(DailyBoundsLayer::isStepOverDay(), c.skipped);
    // Opened without the claimable condition, so the popup is built whatever the case expects and
    // its button can be checked.
    DailyBoundsLayer* popup = open(false);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(widget(popup, "btn_get")->isEnabled(), c.claimable);
    EXPECT_TRUE(widget(popup, "day_3")->isEnabled()) << "the cycle goes on from the third day";
}

// A plain subtraction would overflow here: today minus the least value is today + 2^63, and one
// above the least still overflows for a today of 1 or more. The greatest values lie ahead of
// today, so they are claimable but no day counts as skipped.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyBonusStoredDay,
    ::testing::Values(StoredDayCase{"Least", "-9223372036854775808", true, true},
                      StoredDayCase{"OneAboveTheLeast", "-9223372036854775807", true, true},
                      StoredDayCase{"BelowTheRange", "-99999999999999999999", true, true},
                      StoredDayCase{"MinusOne", "-1", true, true},
                      StoredDayCase{"Greatest", "9223372036854775807", true, false},
                      StoredDayCase{"AboveTheRange", "99999999999999999999", true, false}),
    engine::testing::CaseName());

// Two moments in UTC milliseconds: the claim is made at claimAt, and askAt is when the bonus is
// asked for again.
struct DayEdgeCase {
    const char* name;
    int64_t claimAt;
    int64_t askAt;
    bool claimable;
};

// Runs the case in the zone UTC+8, so a day taken from the local date would show.
class DailyBonusDayEdge : public DailyBonus, public ::testing::WithParamInterface<DayEdgeCase> {
  protected:
    void SetUp() override {
        DailyBonus::SetUp();
        // In a POSIX zone text the sign is reversed, so "CST-8" lies eight hours east of UTC. The
        // C library takes up the new value at tzset().
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    void TearDown() override {
        // The zone belongs to the whole process, so leaving it would run later tests in UTC+8.
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

TEST_P(DailyBonusDayEdge, ADayEndsAtMidnightUtc) {
    const DayEdgeCase& c = GetParam();
    // The clock must be set before the claim, since the claim stores the day that the clock shows.
    engine::Clock::setWallMillis(c.claimAt);
    claim();
    engine::Clock::setWallMillis(c.askAt);
    EXPECT_EQ(DailyBoundsLayer::isBoundsTime(), c.claimable);
    EXPECT_EQ(open(true) != nullptr, c.claimable);
}

// The local midnight case claims at 15:30 UTC, 23:30 local time, and asks at 16:30 UTC, 00:30 on
// the next local day. The UTC day is the same, so nothing is claimable. A clock set back a day
// gives a different day from the stored one, which is claimable.
INSTANTIATE_TEST_SUITE_P(
    Clocks, DailyBonusDayEdge,
    ::testing::Values(DayEdgeCase{"LastSecondOfTheSameUtcDay", januaryMillis(1, 0, 0, 0),
                                  januaryMillis(1, 23, 59, 59), false},
                      DayEdgeCase{"FirstSecondOfTheNextUtcDay", januaryMillis(1, 23, 59, 59),
                                  januaryMillis(2, 0, 0, 0), true},
                      DayEdgeCase{"LocalMidnightInsideOneUtcDay", januaryMillis(1, 15, 30, 0),
                                  januaryMillis(1, 16, 30, 0), false},
                      DayEdgeCase{"ClockSetBackADay", januaryMillis(2, 10, 0, 0), januaryMillis(1, 10, 0, 0),
                                  true}),
    engine::testing::CaseName());

TEST_F(DailyBonus, ASecondVisitTheSameDayBuildsNothingAndTheButtonsPopupClosesOnce) {
    store()->setStringForKey(DailyBoundsLayer::STREAK_KEY, "3");
    store()->setStringForKey(DailyBoundsLayer::LAST_DAY_KEY,
                             std::to_string(DailyBoundsLayer::todayAwayFrom()));

    EXPECT_EQ(open(true), nullptr);
    EXPECT_EQ(callbacks, 1) << "the callback runs at once";
    EXPECT_TRUE(onCounter().empty());
    EXPECT_EQ(played(POP_SOUND), 0u);
    engine.step();  // the release pool drains: nothing may be left pointing at a freed popup
    EXPECT_EQ(DailyBoundsLayer::getShown(), nullptr);

    DailyBoundsLayer* popup = open(false);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(onCounter(), std::vector<DailyBoundsLayer*>{popup});
    EXPECT_FALSE(widget(popup, "btn_get")->isEnabled());
    for (int day = 1; day <= 7; ++day) {
        EXPECT_EQ(widget(popup, dayName(day))->isEnabled(), day > 3) << day;
    }
    // Three days are claimed and today is used up, so the fourth card reads "tomorrow" and the
    // fifth "day 5".
    EXPECT_EQ(textOf(widget(popup, "day_4"), "today"), "明天");
    EXPECT_EQ(textOf(widget(popup, "day_5"), "today"), "第5天");

    // The first tap starts the close and the others land while it is under way. The count must
    // rise from 1, left by the refused visit, to 2 and no further.
    for (int i = 0; i < 3; ++i) {
        engine.tap(Vec2(20, 20));  // outside the buttons
        engine.step();
    }
    engine.advance(0.5);
    EXPECT_EQ(callbacks, 2) << "closed once";
    EXPECT_TRUE(onCounter().empty());
    EXPECT_EQ(DailyBoundsLayer::getShown(), nullptr);
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 0);

    DailyBoundsLayer* again = open(false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(onCounter(), std::vector<DailyBoundsLayer*>{again});
}

TEST_F(DailyBonus, WhileAClaimIsPossibleATouchOutsideTheButtonsDoesNothing) {
    DailyBoundsLayer* popup = open(true);
    ASSERT_NE(popup, nullptr);
    // The same point closes the popup in the test above, where today was already claimed; here a
    // claim is still open, so it must not.
    engine.tap(Vec2(20, 20));
    engine.tap(centreOf(widget(popup, "day_3")));  // days take no action
    engine.advance(1.0);
    EXPECT_EQ(DailyBoundsLayer::getShown(), popup);
    EXPECT_FALSE(popup->isClosing());

    tapOn(popup->getRootNode(), "btn_close");
    engine.advance(0.5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(onCounter().empty());
    EXPECT_EQ(stored(DailyBoundsLayer::STREAK_KEY), "(absent)") << "closing claims nothing";
}

TEST_F(DailyBonus, ACallWhileOpenRefillsThePopupAndKeepsTheFirstCallback) {
    DailyBoundsLayer* popup = open(true);
    int second = 0;
    // The second call returns the popup already open and its own callback is dropped, so second
    // stays 0 after the close. No second popup is added and the sound is not played again.
    EXPECT_EQ(DailyBoundsLayer::showInNode(counter, true, [&second] { ++second; }), popup);
    EXPECT_EQ(onCounter().size(), 1u);
    EXPECT_EQ(played(POP_SOUND), 1u);

    tapOn(popup->getRootNode(), "btn_close");
    engine.advance(0.5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(DailyBonus, APopupTakenAwayWithItsCounterIsForgotten) {
    ASSERT_NE(open(true), nullptr);
    counter->removeFromParent();  // the scene goes, and the counter with it
    engine.step();
    EXPECT_EQ(DailyBoundsLayer::getShown(), nullptr);
    EXPECT_EQ(callbacks, 0);

    // open() uses the counter member, so it must point to the new counter before the next popup is
    // shown.
    counter = CoinLayer::create("res/star.csb");
    scene->addChild(counter, 110);
    DailyBoundsLayer* popup = open(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), counter);
}

TEST_F(DailyBonus, ARestartRightAfterTheClaimKeepsTheStarsAndTheDay) {
    DailyBoundsLayer* popup = open(true);
    ASSERT_NE(popup, nullptr);
    tapOn(popup->getRootNode(), "btn_get");
    // No time passes between the tap and this line, so the stars, streak and day read below must
    // have been saved by the tap itself.
    engine::UserDefault::destroyInstance();  // the process is killed before the star arrives

    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 2);
    EXPECT_EQ(stored(DailyBoundsLayer::STREAK_KEY), "1");
    EXPECT_EQ(stored(DailyBoundsLayer::LAST_DAY_KEY), std::to_string(DailyBoundsLayer::todayAwayFrom()));
    EXPECT_FALSE(DailyBoundsLayer::isBoundsTime());
}

TEST_F(DailyBonus, APictureOfThePopupOnTheFourthDay) {
    store()->setStringForKey(DailyBoundsLayer::STREAK_KEY, "3");
    // Day 1 is long past, so a claim is possible, and streak "3" makes the fourth day the next
    // one.
    store()->setStringForKey(DailyBoundsLayer::LAST_DAY_KEY, "1");
    DailyBoundsLayer* popup = open(true);
    ASSERT_NE(popup, nullptr);
    engine.advance(0.6);  // faded in, the fourth day's animation played
    engine::Image* image = writeScreen("daily_bonus");
    ASSERT_NE(image, nullptr);
    // The claimed cards are grey, the next one is pink.
    const Vec2 claimed = centreOf(widget(popup, "day_1"));
    const Vec2 next = centreOf(widget(popup, "day_4"));
    // Image rows count down from the top while node positions count up from the bottom, so y is
    // taken from 960: a centre at y = 600 is read at row 360. Both samples lie 40 pixels left of
    // the card's centre.
    const engine::Color4B grey = image->getPixel(int(claimed.x) - 40, 960 - int(claimed.y));
    const engine::Color4B pink = image->getPixel(int(next.x) - 40, 960 - int(next.y));
    EXPECT_LT(std::abs(int(grey.r) - int(grey.b)), 30) << engine::testing::describe(grey);
    EXPECT_GT(int(pink.r) - int(pink.g), 30) << engine::testing::describe(pink);
}

// Built on the phone fixture and not on DailyBonus, so open() and callbacks are not available and
// the test calls showInNode itself, with a null callback.
class DailyBonusPhone : public maprewardtest::MapRewardPhoneTest {};

TEST_F(DailyBonusPhone, ShowsTheNativeAdWhileOpenAndReportsTheClaimedDay) {
    DailyBoundsLayer* popup = DailyBoundsLayer::showInNode(counter, true, nullptr);
    ASSERT_NE(popup, nullptr);
    engine.step();
    EXPECT_EQ(
        callsOf("QVAdsManager.showNative"),
        std::vector<std::string>{"QVAdsManager.showNative(50, -20, 540, 210, \"daily\") on NativeThread"});

    tapOn(popup->getRootNode(), "btn_get");
    // The event name ends with the number of the day claimed, 1 on a first launch.
    EXPECT_EQ(callsOf("ZNAnalytics.sendEvent"),
              std::vector<std::string>{
                  "ZNAnalytics.sendEvent(\"DailyBounds\", \"DailyBounds1\", \"\") on NativeThread"});
    // The ad stays up through the claim and is hidden once the popup has closed, within the 1.2 s
    // that follow.
    EXPECT_TRUE(callsOf("QVAdsManager.hideNative").empty());
    engine.advance(1.2);
    EXPECT_EQ(callsOf("QVAdsManager.hideNative"),
              std::vector<std::string>{"QVAdsManager.hideNative() on NativeThread"});
}

}  // namespace

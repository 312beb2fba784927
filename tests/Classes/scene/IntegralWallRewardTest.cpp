// The offer wall's reward through the real partner service on the Java side: a report reaches the game on
// Java's event thread, is checked there, recorded and announced on the engine thread's next frame; the
// screens' popup pays the waiting number once, when "gift_click" has ended, and clears it.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <thread>

#include "depends/component/data/GameData.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/IntegralWallReward.h"
#include "tests/Classes/scene/ShellTest.h"

namespace {

using engine::testing::centreOf;
using shelltest::named;

// Checks the offer wall's reward from the Java report to the popup's payment. A test reports an
// amount, steps a frame so that the engine thread records it, then reads GameData, the count of
// announcements or the popup. GameData and the notification centre outlive a single test, so SetUp
// clears the waiting reward and TearDown takes the observer away. A check made before the step
// sees the old state.
class IntegralWallRewardTest : public shelltest::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A static local, so the natives are bound once per process although SetUp runs before
        // each test.
        static const bool bound = [] {
            gamenatives::bindPartnerGames();
            return true;
        }();
        (void)bound;
        partner = gamenatives::registered(gamenatives::PARTNER_GAMES_CLASS);
        engine.runScene(named("Screen"));
        IntegralWallReward::openWall();  // keeps the game's callback; the wall pays 10 at once
        // The opening's 10 stars must be through before the reset below: the flush delivers the
        // report and the step records it. Zeroed earlier, the number would start the test at 10.
        javatest::later::flush();
        engine.step();
        data()->setIntegralWallReward(false);
        data()->setIntegralWallRewardNumber(0);
        javatest::script::reset();
        // Added after the opening's reward has gone through, so `announced` starts at 0. The
        // lambda holds `this`, so the observer must not outlive the fixture.
        engine::NotificationCenter::getInstance()->addObserver(
            screen(), [this](engine::Ref*) { ++announced; }, IntegralWallReward::REWARD_NOTIFICATION);
        engine.clearLog();
    }
    void TearDown() override {
        // The observer is found by the running scene, so this comes before the base class ends the
        // test, and a test must not replace the scene.
        engine::NotificationCenter::getInstance()->removeObserver(screen(),
                                                                  IntegralWallReward::REWARD_NOTIFICATION);
        javatest::env()->DeleteLocalRef(partner);
        ShellTest::TearDown();
    }

    // The wall reports `amount` from the phone's event thread.
    void report(int amount) {
        // Only hands the amount over; the caller must still step a frame before it shows in
        // GameData.
        javatest::callVoid(partner, "reportReward", "(I)V", amount);
        javatest::later::advance(0);
    }

    static GameData* data() { return SingleTon<GameData>::getInstance(); }
    static engine::Node* screen() { return engine::Director::getInstance()->getRunningScene(); }

    void tapGet(engine::Node* popup) {
        engine::Node* get = popup->findByName("btn_get");
        // A failed ASSERT leaves only this helper; the calling test goes on without the tap.
        ASSERT_NE(get, nullptr);
        engine.tap(centreOf(get));
    }

    static std::string quantity(engine::Node* popup) {
        // A missing node or one of another type both give null here, so the comparison fails with
        // "(none)" instead of crashing.
        auto* text = dynamic_cast<engine::ui::Text*>(popup->findByName("quantity"));
        return text ? text->getString() : "(none)";
    }

    jobject partner = nullptr;
    int announced = 0;
};

TEST_F(IntegralWallRewardTest, TheWallsRewardIsRecordedOnTheEngineThreadAndAnnouncedOnce) {
    IntegralWallReward::openWall();  // our wall pays 10 a moment after it opens
    EXPECT_EQ(javatest::script::count("QVMoreGame", "showIntegralWall"), 1);
    javatest::later::advance(0);
    EXPECT_FALSE(IntegralWallReward::isRewardPending()) << "nothing written on Java's thread";
    EXPECT_EQ(announced, 0);
    engine.step();
    EXPECT_TRUE(IntegralWallReward::isRewardPending());
    EXPECT_EQ(data()->getIntegralWallRewardNumber(), 10);
    EXPECT_EQ(announced, 1);
}

struct AmountCase {
    const char* name;
    int reported;
    // What waits afterwards; 0 when the report is refused.
    int recorded;
    // Null when the amount is taken as it is and nothing may be logged.
    const char* logLine;
    friend void PrintTo(const AmountCase& c, std::ostream* out) { *out << c.name; }
};

class ReportedAmounts : public IntegralWallRewardTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(ReportedAmounts, AnAmountOutsideTheRangeIsRefusedOrCappedWithALogLine) {
    report(GetParam().reported);
    engine.step();
    // 1001 is recorded as 1000, so it is pending and announced once; -3 is recorded as 0, so
    // neither happens.
    EXPECT_EQ(IntegralWallReward::isRewardPending(), GetParam().recorded > 0);
    EXPECT_EQ(data()->getIntegralWallRewardNumber(), GetParam().recorded);
    EXPECT_EQ(announced, GetParam().recorded > 0 ? 1 : 0);
    if (GetParam().logLine != nullptr) {
        EXPECT_TRUE(engine.logContains(GetParam().logLine)) << GetParam().logLine;
    } else {
        // Counts the beginning shared by the capped and the refused line, so either one fails an
        // ordinary amount.
        EXPECT_EQ(engine.logCount("The offer wall reported"), 0u);
    }
}

// The values sit on both sides of each limit: 1000 passes unchanged and 1001 is capped, while 0 is
// already refused.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ReportedAmounts,
    ::testing::Values(
        AmountCase{"Ordinary", 25, 25, nullptr}, AmountCase{"AtTheCap", 1000, 1000, nullptr},
        AmountCase{"AboveTheCap", 1001, 1000, "The offer wall reported 1001 stars: capped at 1000."},
        AmountCase{"Largest", INT_MAX, 1000, "The offer wall reported 2147483647 stars: capped at 1000."},
        AmountCase{"Zero", 0, 0, "The offer wall reported 0 stars: refused, a reward must be above 0."},
        AmountCase{"Negative", -3, 0,
                   "The offer wall reported -3 stars: refused, a reward must be above 0."}),
    engine::testing::CaseName());

TEST_F(IntegralWallRewardTest, ThePopupPaysTheWaitingNumberOnceWhenItsClickAnimationEnds) {
    report(40);
    engine.step();
    int paid = 0;
    int payments = 0;
    engine::Node* popup = IntegralWallReward::showRewardPopup(screen(), [&](int stars) {
        paid += stars;
        ++payments;
    });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(quantity(popup), "+40");
    engine.advance(0.5);  // "gift_in" has ended
    tapGet(popup);
    // Five frames are far shorter than the click animation, so the second tap lands while it still
    // runs.
    engine.step(5);
    EXPECT_EQ(payments, 0) << "not before the click animation ends";
    tapGet(popup);  // starts the animation again
    engine.advance(0.5);
    // Two taps, one payment: the restarted animation must not pay for each tap.
    EXPECT_EQ(payments, 1);
    EXPECT_EQ(paid, 40);
    EXPECT_EQ(screen()->getChildByName(IntegralWallReward::POPUP_NAME), nullptr);
    EXPECT_FALSE(IntegralWallReward::isRewardPending());
    EXPECT_EQ(data()->getIntegralWallRewardNumber(), 0);
}

TEST_F(IntegralWallRewardTest, RewardsBeforeThePaymentAddUpInTheOnePopup) {
    report(30);
    engine.step();
    int paid = 0;
    engine::Node* popup =
        IntegralWallReward::showRewardPopup(screen(), [&paid](int stars) { paid += stars; });
    report(12);
    engine.step();
    // The second call brings no callback, yet the first one is still paid the whole 30 + 12 = 42.
    EXPECT_EQ(IntegralWallReward::showRewardPopup(screen(), nullptr), popup) << "one popup";
    EXPECT_EQ(quantity(popup), "+42");
    engine.advance(0.5);
    tapGet(popup);
    engine.advance(0.5);
    EXPECT_EQ(paid, 42);
}

// Rewards from several Java threads meet the engine thread stepping frames: each is counted once.
TEST_F(IntegralWallRewardTest, RewardsFromManyJavaThreadsAreAllRecorded) {
    // A JNI local reference is valid only on its own thread, so the Java thread needs a global
    // one.
    jobject shared = javatest::env()->NewGlobalRef(partner);
    std::thread java([shared] {
        javatest::callStatic("com/quorva/testing/BridgeCallers", "wallRewards",
                             "(Lcom/quorva/libvarnik/moregame/QVMoreGame;II)V", shared, 4, 25);
    });
    for (int i = 0; i < 20; ++i) {
        engine.step();
    }
    // Joined before the global reference is deleted, as the thread still uses it.
    java.join();
    javatest::env()->DeleteGlobalRef(shared);
    // Records what arrived after the loop's last frame.
    engine.step();
    EXPECT_EQ(data()->getIntegralWallRewardNumber(), 4 * 25 * 5);
    // 4 * 25 = 100 reports give 100 announcements, even when several reach the same frame.
    EXPECT_EQ(announced, 4 * 25);
}

}  // namespace

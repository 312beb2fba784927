// More games and the offer wall through the real Java more-games objects: the icon's arguments in Java's
// order, the facade's own answers, the partner registration stopped by a missing method, and rewards that
// Java reports reaching the kept callback on Java's thread, exactly as reported.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "depends/znlibrary/moregame/ZNMGManager.h"
#include "depends/znlibrary/moregame/android/QVMoreGameVarnikJNI.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"
#include "tests/support/jvm/JavaEngineTest.h"

namespace {

namespace script = javatest::script;

constexpr const char* PARTNER = "QVMoreGame";
constexpr const char* OWN = "MoreGamesJni";
// The dollar sign is Java's binary name for a nested class; JNI finds PartnerGames inside
// IncompleteServices only when it is spelled this way.
constexpr const char* INCOMPLETE_CLASS = "com/quorva/testing/IncompleteServices$PartnerGames";

class ZNMGManagerTest : public gamenatives::ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // A function-local static runs its initialiser once per process, so the natives are bound
        // by the first test's set-up and every later test reuses them. The lines after it run
        // again for each test.
        static const bool bound = [] {
            gamenatives::bindPartnerGames();
            gamenatives::bindPartnerGamesInit(INCOMPLETE_CLASS);
            gamenatives::bindOwnGames();
            gamenatives::bindSystem();  // a bridge that hands the virtual machine over, as a phone registers
                                        // it
            return true;
        }();
        (void)bound;
        systemObject = gamenatives::registered(gamenatives::SYSTEM_CLASS);
        partnerObject = gamenatives::registered(gamenatives::PARTNER_GAMES_CLASS);
        ownObject = gamenatives::registered(gamenatives::OWN_GAMES_CLASS);
        // Clearing comes last, after the three objects have been fetched, so that anything
        // recorded or logged during set-up stays out of the exact transcripts and line counts the
        // tests compare.
        script::reset();
        engine.clearLog();
    }
    // Local references are freed automatically only when a native method returns to Java or its
    // thread detaches. Test code does neither between tests, so each reference is deleted by hand.
    void TearDown() override {
        JNIEnv* env = javatest::env();
        env->DeleteLocalRef(systemObject);
        env->DeleteLocalRef(partnerObject);
        env->DeleteLocalRef(ownObject);
    }

    ZNMGManager* games = ZNMGManager::getInstance();
    jobject systemObject = nullptr;
    jobject partnerObject = nullptr;
    jobject ownObject = nullptr;
};

TEST_F(ZNMGManagerTest, ThePartnersIconTakesItsSizeFirstInJava) {
    // C++ gives the position first and the size second, while Java expects width, height, x, y:
    // (23, 675, 50, 50) must arrive as (50, 50, 23, 675). Because the two pairs differ, forwarding
    // the arguments unswapped would fail the comparison.
    games->showMoreIconVarnik(23, 675, 50, 50);
    games->hideMoreIconVarnik();
    games->showMoreGameVarnik();
    EXPECT_EQ(script::transcript(),
              (std::vector<std::string>{"QVMoreGame.showMoreIcon(50, 50, 23, 675) on NativeThread",
                                        "QVMoreGame.hideMoreIcon() on NativeThread",
                                        "QVMoreGame.showMoreGame() on NativeThread"}));
    EXPECT_EQ(fromJni("JNI call showMoreGame() ---->!"), 1u);
}

TEST_F(ZNMGManagerTest, TheFacadeAnswersNoMoreGamesWithoutAskingJava) {
    EXPECT_FALSE(games->hasMoreGame());
    EXPECT_FALSE(games->hasIntegralWall());
    // The transcript has to be checked before the bridge is used below, because the bridge does go
    // to Java. Java's answer is true here, so the facade's false cannot have come from it.
    EXPECT_TRUE(script::transcript().empty());
    EXPECT_TRUE(QVMoreGameVarnikJNI::getInstance()->hasMoreGame()) << "the bridge itself asks";
    EXPECT_TRUE(QVMoreGameVarnikJNI::getInstance()->hasIntegralWall());
}

TEST_F(ZNMGManagerTest, TheOwnServicePassesItsNumbersUnchanged) {
    games->showMoreGameButton(static_cast<ZNMGManager::MGType>(3));
    games->hideMoreGameButton(static_cast<ZNMGManager::MGType>(3));
    games->showMoreGame(static_cast<ZNMGManager::MGType>(2), static_cast<ZNMGManager::ShownType>(1));
    // The extremes of int show that neither number is clamped, narrowed or checked against the
    // enum's named values on its way to Java.
    games->showMoreGame(static_cast<ZNMGManager::MGType>(INT_MAX),
                        static_cast<ZNMGManager::ShownType>(INT_MIN));
    games->hideMoreGame();
    EXPECT_EQ(script::transcript(),
              (std::vector<std::string>{"MoreGamesJni.showMoreGameButton(3) on NativeThread",
                                        "MoreGamesJni.hideMoreGameButton(3) on NativeThread",
                                        "MoreGamesJni.showMoreGame(2, 1) on NativeThread",
                                        "MoreGamesJni.showMoreGame(2147483647, -2147483648) on NativeThread",
                                        "MoreGamesJni.hideMoreGame() on NativeThread"}));
    EXPECT_EQ(script::count(OWN, "hideMoreGame"), 1);
}

TEST_F(ZNMGManagerTest, EachRewardReachesTheKeptCallbackOnJavasThreadAsReported) {
    std::vector<int> rewards;
    std::vector<std::thread::id> threads;
    games->showIntegralWall([&](int reward) {
        rewards.push_back(reward);
        threads.push_back(std::this_thread::get_id());
    });
    EXPECT_EQ(script::count(PARTNER, "showIntegralWall"), 1);
    javatest::callVoid(partnerObject, "reportReward", "(I)V", -3);
    // Both rewards wait until the phone's clock is advanced: opening the wall has queued its own
    // 10, and reportReward queues -3 behind it. One callback hears both, so it stays kept after
    // the first reward, and a negative number is passed on as it is.
    javatest::later::advance(0);  // the wall's own reward, then the reported one
    EXPECT_EQ(rewards, (std::vector<int>{10, -3}));
    // The engine is not stepped before these checks, so a callback posted to the engine's queue
    // would not have been heard at all.
    for (std::thread::id thread : threads) {
        EXPECT_NE(thread, std::this_thread::get_id()) << "not posted";
    }
    EXPECT_EQ(fromJni("JNI onIntegralWallReward in"), 2u);
}

TEST_F(ZNMGManagerTest, ARewardWithNoCallbackIsLoggedAndDropped) {
    javatest::callVoid(partnerObject, "reportReward", "(I)V", 4);
    javatest::later::advance(0);
    EXPECT_EQ(fromJni("JNI onIntegralWallReward"), 1u);
}

TEST_F(ZNMGManagerTest, RewardsFromManyJavaThreadsWhileTheEngineReopensTheWall) {
    std::atomic<int> total{0};
    games->showIntegralWall([&total](int reward) { total += reward; });
    jobject shared = javatest::env()->NewGlobalRef(partnerObject);  // a local reference is one thread's only
    std::thread java([shared] {
        javatest::callStatic("com/quorva/testing/BridgeCallers", "wallRewards",
                             "(Lcom/quorva/libvarnik/moregame/QVMoreGame;II)V", shared, 4, 50);
    });
    // Each pass replaces the kept callback while Java's threads may be calling it. All the
    // callbacks add to the same total, so it doesn't matter which one a reward meets, only that
    // none is lost or run twice.
    for (int i = 0; i < 50; ++i) {
        games->showIntegralWall([&total](int reward) { total += reward; });
    }
    java.join();
    // The reference may go only after the join, since the other thread uses it until its Java call
    // returns.
    javatest::env()->DeleteGlobalRef(shared);
    // 200 rewards of 5 make 1000. The reward of 10 that each opened wall queues for itself is not
    // in the sum, because this test never advances the clock.
    EXPECT_EQ(total.load(), 4 * 50 * 5);
}

TEST_F(ZNMGManagerTest, APartnerWithoutTheIconFailsToRegisterAndEveryCallThenLogsItsFailure) {
    jobject incomplete = javatest::newObject(INCOMPLETE_CLASS);
    // Registering this object puts it in place of the complete one from set-up. One missing method
    // fails the whole partner registration, so even calls whose own methods were not reported
    // missing fail below.
    EXPECT_FALSE(javatest::callBoolean(incomplete, "register", "()Z"));
    EXPECT_EQ(fromJni("JNI get Java method showMoreIcon(int width, int height, int x, int y) Failed!"), 1u);
    script::reset();
    int rewards = 0;
    games->showMoreGameVarnik();
    games->showMoreIconVarnik(23, 675, 50, 50);
    games->hideMoreIconVarnik();
    games->showIntegralWall([&rewards](int) { ++rewards; });
    EXPECT_FALSE(QVMoreGameVarnikJNI::getInstance()->hasMoreGame());
    EXPECT_TRUE(script::transcript().empty());
    // The texts are matched literally, including the space before the comma in "int x , int y",
    // which the registration's message above does not have.
    for (const char* line : {"JNI call showMoreGame() Failed!",
                             "JNI call showMoreIcon(int width, int height, int x , int y) Failed!",
                             "JNI call hideMoreIcon() Failed!", "JNI call showIntegralWall() Failed!",
                             "JNI call hasMoreGame() Failed!"}) {
        EXPECT_EQ(fromJni(line), 1u) << line;
    }
    // The callback stays kept all the same.
    javatest::callVoid(partnerObject, "reportReward", "(I)V", 2);
    javatest::later::advance(0);
    // The failed showIntegralWall never reached Java, so no wall queued a reward of its own; the
    // reported 2 is the only one, and the count is 1.
    EXPECT_EQ(rewards, 1);
    javatest::env()->DeleteLocalRef(incomplete);
}

}  // namespace

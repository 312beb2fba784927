// Analytics through the real Java analytics object: the event texts as Java receives them, the map form, the
// one shared visit timer on the engine's manual clock, and a registration stopped by a missing method.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "depends/znlibrary/analytics/ZNAnalysis.h"
#include "engine/platform/Clock.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"
#include "tests/support/jvm/JavaEngineTest.h"

namespace {

namespace script = javatest::script;

constexpr const char* ANALYTICS = "ZNAnalytics";
constexpr const char* INCOMPLETE_CLASS = "com/quorva/testing/IncompleteServices$Analytics";
// The analytics code prints this line once for each begin and each end of a visit, even for an end
// that sends nothing.
constexpr const char* STARS = "***************************\n";

class ZNAnalysisTest : public gamenatives::ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // A local static is initialised once per process, so the natives are bound a single time
        // although SetUp runs before every test.
        static const bool bound = [] {
            gamenatives::bindAnalytics();
            gamenatives::bindAnalytics(INCOMPLETE_CLASS);
            return true;
        }();
        (void)bound;
        analyticsObject = gamenatives::registeredAnalytics();
        // Registering the object leaves calls and log lines of its own; both are cleared so that
        // counts and transcripts start with the test.
        script::reset();
        engine.clearLog();
    }
    void TearDown() override { javatest::env()->DeleteLocalRef(analyticsObject); }

    // One instance serves the whole program, so the start time of a visit carries over from test
    // to test.
    ZNAnalysis* analysis = ZNAnalysis::getInstance();
    jobject analyticsObject = nullptr;
};

// First in the program: the visit timer belongs to the process, and no test before this one has begun a
// visit.
TEST_F(ZNAnalysisTest, AVisitEndedBeforeAnyBeganSendsNothing) {
    testing::internal::CaptureStdout();
    analysis->endEvent("CompetingID");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), STARS);
    EXPECT_EQ(script::count(ANALYTICS, "sendEvent"), 0);
}

TEST_F(ZNAnalysisTest, AnEventReachesJavaAsThreeTextsTheLastEmpty) {
    analysis->sendEvent("SharePhotoID", "success");
    analysis->sendEvent("Entered", "地图");
    EXPECT_EQ(script::transcript(),
              (std::vector<std::string>{
                  "ZNAnalytics.sendEvent(\"SharePhotoID\", \"success\", \"\") on NativeThread",
                  "ZNAnalytics.sendEvent(\"Entered\", \"地图\", \"\") on NativeThread"}));
}

TEST_F(ZNAnalysisTest, TheMapFormReachesJavaAsAMapOfTexts) {
    // The keys are given as b, a and arrive sorted. The map fills the third text, which the plain
    // form leaves empty.
    analysis->sendEvent("ClickIntegralWallID", "title", {{"b", "2"}, {"a", "一"}});
    EXPECT_EQ(script::lastArgs(ANALYTICS, "sendEvent"),
              (std::vector<std::string>{"ClickIntegralWallID", "title", "{a=一, b=2}"}));
    EXPECT_EQ(fromJni("AnalyticsJNI::sendEvent(std::string eventName, std::string value)2"), 1u);
}

// 100900 ms is cut to 100 s and 160200 ms to 160 s, which gives 60. Subtracting first would give
// 59300 ms and so 59.
TEST_F(ZNAnalysisTest, AVisitIsTimedInWholeSecondsCutBeforeSubtracting) {
    testing::internal::CaptureStdout();
    engine::Clock::setManual(100900);
    analysis->beginEvent("MakeupID");
    engine::Clock::setManual(160200);
    analysis->endEvent("MakeupID");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(STARS) + STARS);
    EXPECT_EQ(script::lastArgs(ANALYTICS, "sendEvent"), (std::vector<std::string>{"MakeupID", "60", ""}));
}

// The begin at 15 s overwrites the one at 10 s, so ending "SPAID" at 20 s reports 5 and not 10.
// The name given at the end only labels the event; it is not matched with the name that began the
// visit.
TEST_F(ZNAnalysisTest, TwoVisitsShareOneStartTimeAndTheLaterBeginWins) {
    engine::Clock::setManual(10000);
    analysis->beginEvent("SPAID");
    engine::Clock::setManual(15000);
    analysis->beginEvent("NailDesignID");
    engine::Clock::setManual(20000);
    analysis->endEvent("SPAID");
    EXPECT_EQ(script::lastArgs(ANALYTICS, "sendEvent"), (std::vector<std::string>{"SPAID", "5", ""}));
}

TEST_F(ZNAnalysisTest, TheDebugSwitchAndTheSessionReachJava) {
    analysis->setDebugMode(true);
    EXPECT_TRUE(analysis->getDebugMode());
    analysis->endSession();
    EXPECT_EQ(script::count(ANALYTICS, "endSession"), 1);
}

// The lookup stops at the first method it cannot find. sendEvent was found before that and keeps
// working, while getDebugMode and endSession stay unset and their calls do nothing. The expected
// log text has to match the logged spelling letter for letter.
TEST_F(ZNAnalysisTest, AMissingMethodLeavesTheObjectForTheOthers) {
    jobject incomplete = javatest::newObject(INCOMPLETE_CLASS);
    // This replaces the object that SetUp registered; the next test's SetUp registers a complete
    // one again.
    javatest::callVoid(incomplete, "register", "()V");
    EXPECT_EQ(engine.androidLogCount(engine::ANDROID_LOG_ERROR, "from jni",
                                     "JNI get Java method setDubugMode Failed!"),
              1u);
    script::reset();
    analysis->sendEvent("DressUpID", "3");
    analysis->setDebugMode(true);  // missing: nothing
    EXPECT_FALSE(analysis->getDebugMode()) << "looked up after the missing one: not asked";
    analysis->endSession();
    EXPECT_EQ(script::transcript(),
              std::vector<std::string>{"ZNAnalytics.sendEvent(\"DressUpID\", \"3\", \"\") on NativeThread"});
    javatest::env()->DeleteLocalRef(incomplete);
}

}  // namespace

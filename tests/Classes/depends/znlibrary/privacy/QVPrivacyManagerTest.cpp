// Privacy consent and pages through the real Java privacy object: the four pages, the dialog's answer, and
// the acceptance that Java reports from its own thread running the kept function once, on that thread.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "depends/znlibrary/privacy/QVPrivacyManager.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"
#include "tests/support/jvm/JavaEngineTest.h"

namespace {

constexpr const char* INCOMPLETE_CLASS = "com/quorva/testing/IncompleteServices$Privacy";
constexpr const char* PRIVACY = "QVPrivacyManager";
namespace script = javatest::script;

class QVPrivacyManagerTest : public gamenatives::ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // Both Java classes are bound to the same native code, once per process, so the incomplete
        // object can register and report acceptance just as the complete one does.
        static const bool bound = [] {
            gamenatives::bindPrivacy();
            gamenatives::bindPrivacy(INCOMPLETE_CLASS);
            return true;
        }();
        (void)bound;
        privacyObject = gamenatives::registered(gamenatives::PRIVACY_CLASS);
        // The transcript and log are emptied after the object is fetched, so the exact counts
        // below start with the test's own calls.
        script::reset();
        engine.clearLog();
    }
    void TearDown() override { javatest::env()->DeleteLocalRef(privacyObject); }

    QVPrivacyManager* privacy = QVPrivacyManager::getInstance();
    jobject privacyObject = nullptr;
};

TEST_F(QVPrivacyManagerTest, TheFourPagesReachJava) {
    privacy->showPrivacyDetail();
    privacy->showUserProtocolDetail();
    privacy->showKidsPrivacyDetail();
    privacy->showKidsUserProtocolDetail();
    EXPECT_EQ(script::transcript(),
              (std::vector<std::string>{"QVPrivacyManager.showPrivacyDetail() on NativeThread",
                                        "QVPrivacyManager.showUserProtocolDetail() on NativeThread",
                                        "QVPrivacyManager.showKidsPrivacyDetail() on NativeThread",
                                        "QVPrivacyManager.showKidsUserProtocolDetail() on NativeThread"}));
    EXPECT_TRUE(privacy->canPriacyPolicy());
}

TEST_F(QVPrivacyManagerTest, TheAcceptanceRunsTheKeptFunctionOnceOnTheJavaThreadThatReportsIt) {
    std::vector<std::thread::id> ranOn;
    EXPECT_TRUE(privacy->showLoginPrivacyDialog([&ranOn] { ranOn.push_back(std::this_thread::get_id()); }));
    javatest::callVoid(privacyObject, "reportAccepted", "()V");  // a second acceptance for the same dialog
    // Two acceptances are due here: the one the dialog queued itself, as the player accepts unless
    // told otherwise, and the one reported above. The first uses up the kept function and the
    // second finds none, so it runs once.
    javatest::later::advance(0);
    // This has to be an ASSERT: the next line reads ranOn[0], which does not exist if nothing ran.
    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_NE(ranOn[0], std::this_thread::get_id()) << "not posted: it runs on Java's thread";
    // Stepping the engine gives anything wrongly posted to its thread a chance to run, which would
    // raise the count to 2.
    engine.step(2);
    EXPECT_EQ(ranOn.size(), 1u);
}

TEST_F(QVPrivacyManagerTest, ADialogAskedWithAnEmptyFunctionKeepsTheOneGivenBefore) {
    int accepted = 0;
    // With the player not accepting, neither dialog queues an acceptance, so the one reported
    // below is the only one and shows which function was kept.
    javatest::callVoid(privacyObject, "setPlayerAccepts", "(Z)V", JNI_FALSE);
    privacy->showLoginPrivacyDialog([&accepted] { ++accepted; });
    // A null pointer becomes an empty std::function. It must not replace the kept one, or the
    // acceptance would run nothing and the count would stay 0.
    privacy->showLoginPrivacyDialog(nullptr);
    javatest::callVoid(privacyObject, "reportAccepted", "()V");
    javatest::later::advance(0);
    EXPECT_EQ(accepted, 1);
}

TEST_F(QVPrivacyManagerTest, TheDialogAnswersWhatJavaAnswers) {
    // Java's usual answer is true, so a scripted false proves that the result is passed back and
    // not fixed in C++.
    script::answer(PRIVACY, "showLoginPrivacyDialog", false);
    EXPECT_FALSE(privacy->showLoginPrivacyDialog(nullptr));
}

TEST_F(QVPrivacyManagerTest, AcceptancesFromManyJavaThreadsAtOnceRunTheFunctionOnce) {
    std::atomic<int> accepted{0};
    javatest::callVoid(privacyObject, "setPlayerAccepts", "(Z)V", JNI_FALSE);
    privacy->showLoginPrivacyDialog([&accepted] { ++accepted; });
    // The arguments 8 and 10 make 80 acceptances for one dialog. Taking the kept function and
    // clearing it must be a single indivisible step; otherwise two threads could both find it set
    // and the count would pass 1.
    javatest::callStatic("com/quorva/testing/BridgeCallers", "acceptances",
                         "(Lcom/quorva/privacy/QVPrivacyManager;II)V", privacyObject, 8, 10);
    EXPECT_EQ(accepted.load(), 1);
}

TEST_F(QVPrivacyManagerTest, ARegistrationWithAMissingMethodKeepsTheObjectAndTheMethodsBeforeIt) {
    jobject incomplete = javatest::newObject(INCOMPLETE_CLASS);
    // Unlike the partner games' registration, this one keeps what it found before the missing
    // method. The incomplete object therefore becomes the current one, and the dialog and the
    // kids' privacy page still reach it.
    EXPECT_FALSE(javatest::callBoolean(incomplete, "register", "()Z"));
    EXPECT_EQ(fromJni("JNI get Java method _methodShowKidsUserProtocolDetail Failed!"), 1u);
    EXPECT_EQ(fromJni("QVPrivacyManagerJNI::init"), 1u);
    script::reset();
    int accepted = 0;
    EXPECT_TRUE(privacy->showLoginPrivacyDialog([&accepted] { ++accepted; }));
    privacy->showKidsPrivacyDetail();
    privacy->showKidsUserProtocolDetail();  // the missing one: nothing
    EXPECT_EQ(script::transcript(),
              (std::vector<std::string>{"QVPrivacyManager.showLoginPrivacyDialog() on NativeThread",
                                        "QVPrivacyManager.showKidsPrivacyDetail() on NativeThread"}));
    javatest::callVoid(incomplete, "onAcceptPrivacy", "()V");  // Java accepts on this thread
    // No clock advance is needed: onAcceptPrivacy is called directly, so the kept function has
    // already run on this thread when the call returns.
    EXPECT_EQ(accepted, 1);
    javatest::env()->DeleteLocalRef(incomplete);
}

}  // namespace

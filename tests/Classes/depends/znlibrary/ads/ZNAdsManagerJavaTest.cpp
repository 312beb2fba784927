// The ads facade and its bridge through the real Java ads object: the banner count, every request and
// question with its arguments, a registration stopped by a missing method, Java exceptions, and the events
// that Java threads report reaching the listeners on the engine thread.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/Classes/depends/znlibrary/ads/AdsJavaFixture.h"

namespace {

using adstest::ADS;
namespace script = javatest::script;

class ZNAdsManagerJava : public adstest::AdsJavaTest {};

// The facade counts banner requests and asks Java to remove the banner when the count is at 0
// after a withdrawal: two shows give 2, the first removal leaves 1 and stays silent, the second
// reaches 0 and calls Java.
TEST_F(ZNAdsManagerJava, TheBannerGoesOnlyWhenItsLastRequestIsWithdrawn) {
    ads->showBannerAds();
    ads->showBannerAds();
    ads->removeBannerAds();
    EXPECT_EQ(script::count(ADS, "removeBannerAds"), 0);
    ads->removeBannerAds();
    EXPECT_EQ(script::count(ADS, "removeBannerAds"), 1);
    ads->removeBannerAds();  // the count stays at 0 and Java is asked again
    EXPECT_EQ(script::count(ADS, "removeBannerAds"), 2);
    ads->showBannerAds();
    ads->removeBannerAds();
    EXPECT_EQ(script::count(ADS, "removeBannerAds"), 3);
    // The fixture resets the transcript at the end of its SetUp, so its first lines come from this
    // test's first showBannerAds(), which makes two Java calls: the show, then the visibility.
    EXPECT_EQ(script::transcript().front(), "QVAdsManager.showBannerAds(\"main\") on NativeThread");
    EXPECT_EQ(script::transcript()[1], "QVAdsManager.setBannerAdsVisibility(true) on NativeThread");
}

TEST_F(ZNAdsManagerJava, ShowingTheBannerKeepsItsRequestsAndHidingItForgetsThem) {
    ads->showBannerAds();
    ads->showBannerAds();
    // Were the count reset here, the next removal would reach Java. It stays at 2, so that removal
    // only brings it to 1.
    ads->setBannerVisibility(true);
    ads->removeBannerAds();
    EXPECT_EQ(script::count(ADS, "removeBannerAds"), 0);
    ads->setBannerVisibility(false);
    ads->removeBannerAds();
    EXPECT_EQ(script::count(ADS, "removeBannerAds"), 1);
    // Only the latest call's arguments are compared, since showBannerAds() has also set the
    // visibility, to true.
    EXPECT_EQ(script::lastArgs(ADS, "setBannerAdsVisibility"), std::vector<std::string>{"false"});
}

// One facade call and the transcript line it must produce, written without the thread suffix that
// the test appends.
struct RequestCase {
    const char* name;
    std::function<void(ZNAdsManager*)> request;
    const char* line;
};

class ZNAdsManagerRequests : public ZNAdsManagerJava, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(ZNAdsManagerRequests, ReachJavaWithTheirArgumentsFromTheEngineThread) {
    GetParam().request(ads);
    // The whole transcript is compared, so a request that makes a second Java call fails as surely
    // as one with wrong arguments.
    EXPECT_EQ(script::transcript(),
              std::vector<std::string>{std::string(GetParam().line) + " on NativeThread"});
}

// The case names become the test names, so they must be unique and made of letters and digits. The
// layout case expects 1 because the enumerator reaches Java as a plain integer.
INSTANTIATE_TEST_SUITE_P(
    , ZNAdsManagerRequests,
    ::testing::Values(
        RequestCase{"Interstitial", [](ZNAdsManager* a) { a->showFullAds("grade"); },
                    "QVAdsManager.showInterstitialAds(\"grade\")"},
        RequestCase{"Native", [](ZNAdsManager* a) { a->showNativeAds(20, 320, 600, 640, "main"); },
                    "QVAdsManager.showNative(20, 320, 600, 640, \"main\")"},
        RequestCase{"HideNative", [](ZNAdsManager* a) { a->hideNativeAds(); }, "QVAdsManager.hideNative()"},
        RequestCase{"Crosspromo", [](ZNAdsManager* a) { a->showCrosspromoAds(); },
                    "QVAdsManager.showCrosspromoAds()"},
        RequestCase{"LoadingPage", [](ZNAdsManager* a) { a->showLoadingPageInterstitialAds(); },
                    "QVAdsManager.showLoadingPageInterstitialAds()"},
        RequestCase{"Layout", [](ZNAdsManager* a) { a->setLayout(LAYOUT_TYPE_BOTTOM); },
                    "QVAdsManager.setLayout(1)"},
        RequestCase{"Active", [](ZNAdsManager* a) { a->setAdsActive(false); },
                    "QVAdsManager.setAdsActive(false)"},
        RequestCase{"Debug", [](ZNAdsManager* a) { a->setDebugMode(true); },
                    "QVAdsManager.setDebugMode(true)"},
        RequestCase{"Preload", [](ZNAdsManager* a) { a->preload(); }, "QVAdsManager.preloadAllAds()"},
        RequestCase{"RewardedVideo", [](ZNAdsManager* a) { a->showRewardAds("freeShop"); },
                    "QVAdsManager.showRewardedAds(\"freeShop\")"}),
    [](const ::testing::TestParamInfo<RequestCase>& param) { return std::string(param.param.name); });

// One facade question and the Java method whose scripted answer it must return. The two names
// often differ, as with isRewardAvailable and isRewardAdsAvailable.
struct QuestionCase {
    const char* name;
    std::function<bool(ZNAdsManager*)> ask;
    const char* method;
};

class ZNAdsManagerQuestions : public ZNAdsManagerJava, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(ZNAdsManagerQuestions, AnswerWhatJavaAnswers) {
    // Both answers are tried so that a fixed result cannot pass, and the count of 2 below shows
    // that Java is asked again and not answered from a remembered value.
    script::answer(ADS, GetParam().method, true);
    EXPECT_TRUE(GetParam().ask(ads));
    script::answer(ADS, GetParam().method, false);
    EXPECT_FALSE(GetParam().ask(ads));
    EXPECT_EQ(script::count(ADS, GetParam().method), 2);
}

INSTANTIATE_TEST_SUITE_P(
    , ZNAdsManagerQuestions,
    ::testing::Values(
        QuestionCase{"RewardAvailable", [](ZNAdsManager* a) { return a->isRewardAvailable("freeGift"); },
                     "isRewardAdsAvailable"},
        QuestionCase{"RewardStarted", [](ZNAdsManager* a) { return a->showRewardAds("freeShop"); },
                     "showRewardedAds"},
        QuestionCase{"AdsEdition", [](ZNAdsManager* a) { return a->isAdsVersionPack(); }, "isAdsVersionPack"},
        QuestionCase{"Tips", [](ZNAdsManager* a) { return a->needShowAdsTips(); }, "needShowAdsTips"},
        QuestionCase{"InterstitialShowing", [](ZNAdsManager* a) { return a->isInterstitialShowing(); },
                     "isInterstitialShowing"}),
    [](const ::testing::TestParamInfo<QuestionCase>& param) { return std::string(param.param.name); });

TEST_F(ZNAdsManagerJava, PreloadLogsBothLinesWithTheJavaObject) {
    ads->preload();
    // The facade's own line is looked up in the whole log, while fromJni() counts just the error
    // lines tagged "from jni".
    EXPECT_TRUE(engine.logContains(" ZNAdsManager --------------------> preload"));
    EXPECT_EQ(fromJni("ZNAdsManagerJNI------------------->call preload!"), 1u);
    // The second line is the first without its "!".
    EXPECT_EQ(fromJni("ZNAdsManagerJNI------------------->call preload"), 2u);
}

TEST_F(ZNAdsManagerJava, AJavaExceptionIsClearedAndTheQuestionAnswersFalse) {
    // The Java method now throws. The bridge has to clear the exception, since a pending one makes
    // most further JNI calls invalid; the true answer after restore() shows that the bridge still
    // works.
    script::fail(ADS, "isRewardAdsAvailable", "no ad network");
    EXPECT_FALSE(ads->isRewardAvailable("freeGift"));
    EXPECT_TRUE(engine.logContains("no ad network"));
    script::restore(ADS, "isRewardAdsAvailable");
    EXPECT_TRUE(ads->isRewardAvailable("freeGift"));
}

TEST_F(ZNAdsManagerJava, ARegistrationWithAMissingMethodKeepsTheMethodsFoundBeforeIt) {
    // Only the registration is bound, because binding a native method that the class does not
    // declare fails.
    gamenatives::bindAdsInit("com/quorva/testing/IncompleteServices$Ads");
    jobject incomplete = javatest::newObject("com/quorva/testing/IncompleteServices$Ads");
    // The fixture has already registered a complete object. This second registration takes its
    // place, and it stops at the first method it cannot find: the later lookups are not made, and
    // the complete object's methods are not used in their stead.
    EXPECT_FALSE(javatest::callBoolean(incomplete, "register", "()Z"));
    EXPECT_EQ(fromJni("JNI get Java method showRewardedAds Failed!"), 1u);
    // Clears what was recorded so far, so the transcript compared below holds just the four calls
    // that follow.
    script::reset();
    ads->showFullAds("main");                          // looked up before the missing one: works
    EXPECT_FALSE(ads->showRewardAds("freeShop"));      // the missing one: nothing
    EXPECT_FALSE(ads->isRewardAvailable("freeShop"));  // after it: nothing, although Java has it
    ads->setBannerVisibility(true);                    // after it too
    EXPECT_EQ(script::transcript(),
              std::vector<std::string>{"QVAdsManager.showInterstitialAds(\"main\") on NativeThread"});
    // The test body is native code that does not return to Java after each test, so its local
    // references are not freed by themselves.
    javatest::env()->DeleteLocalRef(incomplete);
}

// Records each ads event with the thread it arrived on.
struct ThreadRecorder : QVAdsDelegate {
    ThreadRecorder() = default;
    virtual ~ThreadRecorder() = default;
    ThreadRecorder(const ThreadRecorder&) = delete;
    ThreadRecorder& operator=(const ThreadRecorder&) = delete;
    void onAdsLoaded(int type) override { note("loaded " + std::to_string(type)); }
    void onAdsLoadFailed(int type, std::string message) override {
        note("failed " + std::to_string(type) + " " + message);
    }
    void onAdsClicked(int type) override { note("clicked " + std::to_string(type)); }
    // The skipped flag is written as a number, so a skipped reward ends in "1" and a watched one
    // in "0".
    void onAdsRewarded(int type, std::string placement, int amount, bool skipped) override {
        note("rewarded " + std::to_string(type) + " " + placement + " " + std::to_string(amount) + " " +
             std::to_string(skipped));
    }
    // The two lists grow together, so an index names the same event in both. They have no lock,
    // which relies on delivery from a single thread, the very thing these tests check.
    void note(const std::string& text) {
        events.push_back(text);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
};

class ZNAdsManagerJavaEvents : public ZNAdsManagerJava {
  protected:
    // The base set-up comes first because it registers the Java object and marks the engine as
    // prepared; the recorder joins once that is done.
    void SetUp() override {
        ZNAdsManagerJava::SetUp();
        ads->addDelegate(&recorder);
    }
    // The reverse order of SetUp: the recorder is a fixture member, and the facade that holds it
    // lives on after the fixture.
    void TearDown() override {
        ads->removeDelegate(&recorder);
        ZNAdsManagerJava::TearDown();
    }
    ThreadRecorder recorder;
};

TEST_F(ZNAdsManagerJavaEvents, AnEventFromAJavaThreadReachesTheListenersOnTheEngineThreadAtTheNextFrame) {
    // The scripting call only schedules the report on the phone's event thread. Two steps bring it
    // here: advancing the phone's time makes Java report, and the next engine frame delivers.
    report("reportLoaded", 3568);
    // The message is not ASCII, so it also checks that the text survives the conversion from a
    // Java string.
    javatest::callVoid(adsObject, "reportFailed", "(ILjava/lang/String;)V", 3569,
                       javatest::newString("无广告"));
    javatest::later::advance(0);  // Java reports now, from its event thread
    EXPECT_TRUE(recorder.events.empty()) << "never during the Java side's call";
    engine.step();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded 3568", "failed 3569 无广告"}));
    // The test steps the engine itself, so its own thread is the engine thread.
    for (std::thread::id thread : recorder.threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

TEST_F(ZNAdsManagerJavaEvents, ANullTextFromJavaArrivesEmpty) {
    javatest::callVoid(adsObject, "reportFailed", "(ILjava/lang/String;)V", 3568, nullptr);
    javatest::callVoid(adsObject, "reportRewarded", "(Ljava/lang/String;IZ)V", nullptr, 2, JNI_TRUE);
    deliver(0, 1);
    // An empty text leaves its separators behind: "failed 3568 " ends in a space, and "rewarded
    // 3571  2 1" has two spaces where the placement would stand. Java passes no type for a reward,
    // so 3571 comes from the native side.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"failed 3568 ", "rewarded 3571  2 1"}));
}

TEST_F(ZNAdsManagerJavaEvents, EventsBeforeTheEngineIsReadyAreLostEvenAfterItIs) {
    ads->setEnginePrepared(false);
    report("reportClicked", 3570);
    // Java must report while the flag is still down. If time moved on only after the flag was
    // raised, the event would be accepted.
    javatest::later::advance(0);
    ads->setEnginePrepared(true);
    engine.step(2);
    EXPECT_TRUE(recorder.events.empty());
    // The same report with the engine prepared arrives, so the silence above came from the flag
    // and not from a broken path.
    report("reportClicked", 3570);
    deliver(0, 1);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"clicked 3570"});
}

TEST_F(ZNAdsManagerJavaEvents, EventsFromManyJavaThreadsAtOnceAllArriveOnTheEngineThread) {
    constexpr int THREADS = 8;
    constexpr int TIMES = 25;
    // The Java helper's calls are complete when it returns, so no phone time has to pass before
    // the frame. Each round reports two events, which gives 2 * 8 * 25 = 400.
    javatest::callStatic("com/quorva/testing/BridgeCallers", "adsEvents",
                         "(Lcom/quorva/library/tolm/ads/QVAdsManager;II)V", adsObject, THREADS, TIMES);
    engine.step();
    // An assertion that stops the test, because the loop below would pass without checking
    // anything if no event had arrived.
    ASSERT_EQ(recorder.events.size(), static_cast<size_t>(2 * THREADS * TIMES));
    for (std::thread::id thread : recorder.threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

}  // namespace

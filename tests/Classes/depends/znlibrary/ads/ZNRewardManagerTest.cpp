// The rewarded-video manager through the real ads facade, its bridge and the Java ads and system-functions
// objects, on the engine's frame loop: which outcome comes for each request, on which frame and to whom; a
// video nobody asked for gives none, and a reward whose requester has gone is paid without it, once.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "tests/Classes/depends/znlibrary/ads/AdsJavaFixture.h"

namespace {

using adstest::ADS;
using adstest::SYSTEM;
namespace script = javatest::script;

// The members stand in the argument order of onRewardAdsPlayed, so a braced list reads like the
// call itself. Code 1 comes with a video that played, 2 when none is available or none starts, and
// 3 without a network. The failures answered by the manager also carry an empty placement and
// skipped set to true.
struct Outcome {
    std::string placement;
    int code;
    bool skipped;
    std::string name;
    int index;
    bool operator==(const Outcome& other) const {
        return placement == other.placement && code == other.code && skipped == other.skipped &&
               name == other.name && index == other.index;
    }
};

// googletest finds this through the argument's namespace and prints mismatched outcomes with it;
// without it a failed comparison would show raw bytes. The skipped flag prints as 0 or 1.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "(" << o.placement << ", " << o.code << ", " << o.skipped << ", " << o.name << ", "
               << o.index << ")";
}

// The manager is given this object's address, so copying is deleted: a copy would hold old
// outcomes and never be registered itself.
struct RewardListener : QVRewardAdsDelegate {
    RewardListener() = default;
    virtual ~RewardListener() = default;
    RewardListener(const RewardListener&) = delete;
    RewardListener& operator=(const RewardListener&) = delete;
    void onRewardAdsPlayed(const std::string& placement, int code, bool skipped, const std::string& name,
                           int index) override {
        outcomes.push_back({placement, code, skipped, name, index});
    }
    // The callback carries no value, so a test that counts changes here has to ask the manager for
    // the new state.
    void onRewardAdsStateChanged() override { ++stateChanges; }
    std::vector<Outcome> outcomes;
    int stateChanges = 0;
};

struct AdsListener : QVAdsDelegate {
    AdsListener() = default;
    virtual ~AdsListener() = default;
    AdsListener(const AdsListener&) = delete;
    AdsListener& operator=(const AdsListener&) = delete;
    // Only the type and the placement are kept, joined as in "3571 freeGift"; the two unnamed
    // arguments are not checked here.
    void onAdsRewarded(int type, std::string placement, int, bool) override {
        heard.push_back(std::to_string(type) + " " + placement);
    }
    std::vector<std::string> heard;
};

class ZNRewardManagerTest : public adstest::AdsJavaTest {
  protected:
    // The base has to come first because it provides the ads facade used below. The script is
    // reset last: building the manager already asks Java whether a video is available, and that
    // call must not be taken for one made by the test.
    void SetUp() override {
        AdsJavaTest::SetUp();
        manager = std::make_unique<ZNRewardManager>();
        manager->addDelegate(&listener);
        ads->addDelegate(&adsListener);
        script::reset();
    }
    // The manager has to be destroyed here and not left to the fixture's destructor. Members die
    // in reverse order of declaration, so it would otherwise outlive the listener whose address it
    // holds, and also the engine state that the base takes down.
    void TearDown() override {
        ads->removeDelegate(&adsListener);
        manager.reset();
        AdsJavaTest::TearDown();
    }

    std::unique_ptr<ZNRewardManager> manager;
    RewardListener listener;
    AdsListener adsListener;
};

TEST_F(ZNRewardManagerTest,
       AWatchedVideoReachesTheAdsListenersOneFrameAndTheRewardListenersTwoFramesAfterJava) {
    manager->showRewardAd("freeGift", 0);
    EXPECT_EQ(script::lastArgs(ADS, "showRewardedAds"), std::vector<std::string>{"freeGift"});
    javatest::later::advance(1.0);  // the video plays, then Java reports from its own thread
    EXPECT_TRUE(adsListener.heard.empty()) << "never during the Java side's call";
    engine.step();
    EXPECT_EQ(adsListener.heard, std::vector<std::string>{"3571 freeGift"});
    EXPECT_TRUE(listener.outcomes.empty()) << "one frame later still";
    // The manager is itself one of the ads listeners, so its own answer comes one step behind the
    // event that adsListener has just recorded.
    engine.step();
    EXPECT_EQ(listener.outcomes, (std::vector<Outcome>{{"freeGift", 1, false, "freeGift", 0}}));
}

TEST_F(ZNRewardManagerTest, ASkippedVideoIsPlayedButCarriesTheSkippedFlag) {
    // This setting stays on for every later video, unlike skipNextVideo in the next test, which is
    // used up by one.
    javatest::callVoid(adsObject, "setVideosSkipped", "(Z)V", JNI_TRUE);
    manager->showRewardAd("dress_4", 4);
    // One second lets the video finish and two frames carry the report through, the same path the
    // first test walks by hand.
    deliver(1.0, 2);
    // A skipped video still has code 1, so code that pays rewards must look at the flag as well.
    // The placement is the shared "freeElement", while the name and index still say which item was
    // asked for.
    EXPECT_EQ(listener.outcomes, (std::vector<Outcome>{{"freeElement", 1, true, "dress_4", 4}}));
}

// The host's "skip video" step: the next video that plays reports that the player skipped it, the one after
// it does not.
TEST_F(ZNRewardManagerTest, OnlyTheNextVideoIsSkippedAfterSkipNextVideo) {
    javatest::callVoid(adsObject, "skipNextVideo", "()V");
    manager->showRewardAd("dress_4", 4);
    deliver(1.0, 2);
    manager->showRewardAd("dress_5", 5);
    deliver(1.0, 2);
    EXPECT_EQ(listener.outcomes, (std::vector<Outcome>{{"freeElement", 1, true, "dress_4", 4},
                                                       {"freeElement", 1, false, "dress_5", 5}}));
}

// The request is what the game passes in; the placement is what Java must be asked for in its
// place. The name only labels the test case.
struct PlacementCase {
    const char* name;
    const char* request;
    const char* placement;
};

class ZNRewardManagerPlacements : public ZNRewardManagerTest,
                                  public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ZNRewardManagerPlacements, OnlyTheGiftAndTheDoubleRewardPlayUnderTheirOwnNames) {
    // No frame is stepped here: both Java calls are made before showRewardAd returns. They must
    // name the same placement, or the manager would check one video and play another.
    manager->showRewardAd(GetParam().request, 1);
    EXPECT_EQ(script::lastArgs(ADS, "isRewardAdsAvailable"), std::vector<std::string>{GetParam().placement});
    EXPECT_EQ(script::lastArgs(ADS, "showRewardedAds"), std::vector<std::string>{GetParam().placement});
}

// Three different requests, the empty one included, end at "freeElement", which shows that it is
// the fallback and not a list of known items.
INSTANTIATE_TEST_SUITE_P(, ZNRewardManagerPlacements,
                         ::testing::Values(PlacementCase{"Gift", "freeGift", "freeGift"},
                                           PlacementCase{"Double", "freeDouble", "freeDouble"},
                                           PlacementCase{"Shop", "freeShop", "freeElement"},
                                           PlacementCase{"Item", "makeup_12", "freeElement"},
                                           PlacementCase{"Empty", "", "freeElement"}),
                         [](const ::testing::TestParamInfo<PlacementCase>& param) {
                             return std::string(param.param.name);
                         });

// Each case makes a single Java method answer false and leaves the others at their usual answers,
// so exactly one step of the request fails.
struct FailureCase {
    const char* name;
    const char* service;
    const char* method;  // answers false
    int code;
    const char* alert;  // "" when none is shown
};

class ZNRewardManagerFailures : public ZNRewardManagerTest,
                                public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ZNRewardManagerFailures, AnswerOnTheNextFrameWithTheRequestAndTheRightAlert) {
    script::answer(GetParam().service, GetParam().method, false);
    manager->showRewardAd("nail_3", 3);
    // The answer is put off to the next frame even though the failure is known at once, so a
    // requester is never called back from inside its own request.
    EXPECT_TRUE(listener.outcomes.empty()) << "never during the request";
    engine.step();
    EXPECT_EQ(listener.outcomes, (std::vector<Outcome>{{"", GetParam().code, true, "nail_3", 3}}));
    // An empty alert text means that no dialog may appear at all, so the number of dialogs is
    // checked instead of its arguments.
    if (GetParam().alert[0] == '\0') {
        EXPECT_EQ(script::count(SYSTEM, "popAlertDialog"), 0);
    } else {
        EXPECT_EQ(script::lastArgs(SYSTEM, "popAlertDialog"),
                  (std::vector<std::string>{GetParam().alert, ""}));
    }
}

// "NoVideo" and "NotStarted" give listeners the same code 2; only the alert tells them apart,
// since a video that fails to start shows none.
INSTANTIATE_TEST_SUITE_P(, ZNRewardManagerFailures,
                         ::testing::Values(FailureCase{"NoNetwork", SYSTEM, "checkNetworkAvailable", 3,
                                                       "对不起，网络连接失败，请检查你的网络设置！"},
                                           FailureCase{"NoVideo", ADS, "isRewardAdsAvailable", 2,
                                                       "视频暂时无法播放，请稍后再试！"},
                                           FailureCase{"NotStarted", ADS, "showRewardedAds", 2, ""}),
                         [](const ::testing::TestParamInfo<FailureCase>& param) {
                             return std::string(param.param.name);
                         });

// Both requests fail before a frame passes, while the manager stores only the latest one. Each
// queued outcome therefore needs its own copy of the name and index, or both would say
// "freeDouble". Where long has 64 bits, LONG_MAX has its low 32 bits all set and becomes -1 as an
// int.
TEST_F(ZNRewardManagerTest, EveryOutcomeCarriesItsOwnRequestWithItsIndexCutToAnInt) {
    script::answer(ADS, "isRewardAdsAvailable", false);
    manager->showRewardAd("dress_3", 3);
    manager->showRewardAd("freeDouble", LONG_MAX);
    engine.step();
    EXPECT_EQ(listener.outcomes,
              (std::vector<Outcome>{{"", 2, true, "dress_3", 3},
                                    {"", 2, true, "freeDouble", static_cast<int>(LONG_MAX)}}));
    EXPECT_EQ(manager->getRewardName(), "freeDouble") << "the last request stays stored";
}

TEST_F(ZNRewardManagerTest, OnlyTheVideoOfTheWaitingRequestGivesAnOutcomeAndOnlyOnce) {
    javatest::callVoid(adsObject, "setVideosReport", "(Z)V", JNI_FALSE);  // the test reports for the phone
    // No Java time needs to pass because the report is made directly; the two frames are enough
    // for an answer to reach the reward listeners if there is one.
    auto reportRewarded = [this](const char* placement) {
        javatest::callVoid(adsObject, "reportRewarded", "(Ljava/lang/String;IZ)V",
                           javatest::newString(placement), 1, JNI_FALSE);
        deliver(0, 2);
    };
    reportRewarded("freeGift");  // no request waits
    EXPECT_TRUE(listener.outcomes.empty());

    manager->showRewardAd("freeGift", 0);
    EXPECT_TRUE(manager->hasPendingRequest());
    // A report under another placement must leave the request waiting, or the real "freeGift"
    // report below would find nothing to answer.
    reportRewarded("freeShop");  // the free store's video, played through the facade itself
    EXPECT_TRUE(listener.outcomes.empty());
    reportRewarded("freeGift");
    // The first report has used up the request, so this one meets the same state as the report
    // made before any request.
    reportRewarded("freeGift");  // a second report of the same video
    EXPECT_EQ(listener.outcomes, (std::vector<Outcome>{{"freeGift", 1, false, "freeGift", 0}}));
    EXPECT_FALSE(manager->hasPendingRequest());
    // The four are "freeGift" with nothing waiting, "freeShop", and "freeGift" twice; the
    // manager's filter does not affect the other ads listeners.
    EXPECT_EQ(adsListener.heard.size(), 4u) << "the ads listeners still hear every report";
}

// A requester that counts what it hears and what was paid for it after it had gone.
struct Requester : RewardListener {
    explicit Requester(ZNRewardManager* m) : manager(m) { manager->addDelegate(this); }
    // The destructor calls the manager, so the manager must outlive every requester.
    ~Requester() override { manager->removeDelegate(this); }
    Requester(const Requester&) = delete;
    Requester& operator=(const Requester&) = delete;
    // The counter belongs to the caller and the lambda captures only its address, never this,
    // because it may run after the requester has been destroyed. The int must therefore live until
    // the video has ended.
    void ask(const char* name, int* lostRewards) {
        manager->showRewardAd(name, 7, this, [lostRewards] { ++*lostRewards; });
    }
    ZNRewardManager* manager;
};

TEST_F(ZNRewardManagerTest, ARequestWithItsRequesterIsAnsweredToItAlone) {
    // As a local it is destroyed before TearDown resets the manager, which its destructor still
    // needs.
    Requester requester(manager.get());
    int lost = 0;
    requester.ask("nail_7", &lost);
    deliver(1.0, 2);
    EXPECT_EQ(requester.outcomes, (std::vector<Outcome>{{"freeElement", 1, false, "nail_7", 7}}));
    EXPECT_TRUE(listener.outcomes.empty()) << "another listener hears nothing of it";

    // Failures follow the same rule as played videos: the answer goes to the requester alone. The
    // callback for a lost reward stays unused as long as the requester is still registered.
    script::answer(SYSTEM, "checkNetworkAvailable", false);
    requester.ask("nail_8", &lost);
    engine.step();
    EXPECT_EQ(requester.outcomes.back(), (Outcome{"", 3, true, "nail_8", 7}));
    EXPECT_TRUE(listener.outcomes.empty());
    EXPECT_EQ(lost, 0);
}

// lostRewards is how often the callback must run in total, and it is checked twice to catch a
// second payment.
struct GoneCase {
    const char* name;
    bool destroyed;  // else it only leaves the listeners
    bool skipped;
    int lostRewards;
    // googletest prints the parameter with this; otherwise it would dump the bytes of the struct,
    // pointers included.
    friend void PrintTo(const GoneCase& c, std::ostream* out) { *out << c.name; }
};

class ZNRewardManagerGoneRequester : public ZNRewardManagerTest,
                                     public ::testing::WithParamInterface<GoneCase> {};

TEST_P(ZNRewardManagerGoneRequester, AVideoThatEndsAfterItsRequesterHasGonePaysItsRewardWithoutIt) {
    javatest::callVoid(adsObject, "setVideosSkipped", "(Z)V", GetParam().skipped ? JNI_TRUE : JNI_FALSE);
    auto requester = std::make_unique<Requester>(manager.get());
    int lost = 0;
    requester->ask("freeGift", &lost);
    // This pointer dangles once the requester is reset, so it is read only in the cases that keep
    // the object alive.
    Requester* left = requester.get();
    if (GetParam().destroyed) {
        requester.reset();
    } else {
        // The object stays alive but is no longer a listener. Its destructor removes it a second
        // time when the test ends, so removing an absent listener has to be harmless.
        manager->removeDelegate(left);
    }
    deliver(1.0, 2);
    EXPECT_EQ(lost, GetParam().lostRewards);
    if (!GetParam().destroyed) {
        EXPECT_TRUE(left->outcomes.empty());
    }
    EXPECT_TRUE(listener.outcomes.empty());
    deliver(1.0, 2);
    EXPECT_EQ(lost, GetParam().lostRewards) << "once";
}

// A skipped video earns nothing, so "LeftAndSkipped" expects no callback although its requester
// has gone too.
INSTANTIATE_TEST_SUITE_P(, ZNRewardManagerGoneRequester,
                         ::testing::Values(GoneCase{"Left", false, false, 1},
                                           GoneCase{"Destroyed", true, false, 1},
                                           GoneCase{"LeftAndSkipped", false, true, 0}),
                         [](const ::testing::TestParamInfo<GoneCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ZNRewardManagerTest, AVideoJavaNeverReportsHasNoOutcome) {
    javatest::callVoid(adsObject, "setVideosReport", "(Z)V", JNI_FALSE);
    manager->showRewardAd("freeGift", 0);
    // A whole minute and ten frames go by without an answer: the manager does not make up an
    // outcome for a silent video.
    deliver(60.0, 10);
    EXPECT_TRUE(listener.outcomes.empty());
}

TEST_F(ZNRewardManagerTest, TheItemVideoAvailabilityIsReportedOnlyWhenARewardedEventFlipsIt) {
    // The manager read "available" when it was built; Java now has none.
    script::answer(ADS, "isRewardAdsAvailable", false);
    report("reportLoaded", 3569);  // not a rewarded video: not asked
    deliver(0, 1);
    EXPECT_EQ(listener.stateChanges, 0);
    // This event makes the manager ask Java again. The answer goes from true to false, which is
    // the first change.
    report("reportLoaded", 3571);
    deliver(0, 1);
    EXPECT_EQ(listener.stateChanges, 1);
    EXPECT_FALSE(manager->getRewardAvailable());
    // Asked again, Java still says false. Listeners are told of changes and not of events, so the
    // count stays at 1 until the answer becomes true below.
    javatest::callVoid(adsObject, "reportFailed", "(ILjava/lang/String;)V", 3571,
                       javatest::newString("no fill"));
    deliver(0, 1);
    EXPECT_EQ(listener.stateChanges, 1) << "unchanged";
    script::answer(ADS, "isRewardAdsAvailable", true);
    javatest::callVoid(adsObject, "reportFailed", "(ILjava/lang/String;)V", 3571,
                       javatest::newString("retry"));
    deliver(0, 1);
    EXPECT_EQ(listener.stateChanges, 2);
    EXPECT_EQ(script::lastArgs(ADS, "isRewardAdsAvailable"), std::vector<std::string>{"freeElement"});
}

TEST_F(ZNRewardManagerTest, WhileTheListIsTakenOverTheManagerHearsNoRewardedEvent) {
    // The list is saved before it is cleared and handed back only after the frames have run, so
    // the event passes while nobody is registered, and TearDown finds the listeners in place
    // again.
    const ZNAdsManager::StoredDelegates saved = ads->getStoredDelegates();
    ads->clearDelegates();
    javatest::callVoid(adsObject, "reportRewarded", "(Ljava/lang/String;IZ)V",
                       javatest::newString("freeShop"), 1, JNI_FALSE);
    deliver(0, 2);
    ads->addDelegates(saved);
    EXPECT_TRUE(listener.outcomes.empty());
}

TEST_F(ZNRewardManagerTest, AnOutcomeForAManagerGoneBeforeItsFrameReachesNoOne) {
    // Declared outside the block so that it outlives the manager: a late answer would be recorded
    // here instead of touching a dead listener.
    RewardListener other;
    {
        ZNRewardManager shortLived;
        shortLived.addDelegate(&other);
        script::answer(ADS, "isRewardAdsAvailable", false);
        shortLived.showRewardAd("freeGift", 0);
    }
    // The failed request put its answer off to this frame, but its manager was destroyed at the
    // end of the block above.
    engine.step();
    EXPECT_TRUE(other.outcomes.empty());
}

}  // namespace

// The rewarded-video manager through the real ads facade and bridge, the engine's frame loop and its
// engine-thread queue: which outcome comes, and on which frame.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/ads/android/ZNAdsManagerJNI.h"
#include "engine/testing/EngineTest.h"

namespace {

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

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "(" << o.placement << ", " << o.code << ", " << o.skipped << ", " << o.name << ", "
               << o.index << ")";
}

struct RewardListener : QVRewardAdsDelegate {
    RewardListener() = default;
    virtual ~RewardListener() = default;
    RewardListener(const RewardListener&) = delete;
    RewardListener& operator=(const RewardListener&) = delete;
    void onRewardAdsPlayed(const std::string& placement, int code, bool skipped, const std::string& name,
                           int index) override {
        outcomes.push_back({placement, code, skipped, name, index});
    }
    void onRewardAdsStateChanged() override { ++stateChanges; }
    std::vector<Outcome> outcomes;
    int stateChanges = 0;
};

struct AdsListener : QVAdsDelegate {
    AdsListener() = default;
    virtual ~AdsListener() = default;
    AdsListener(const AdsListener&) = delete;
    AdsListener& operator=(const AdsListener&) = delete;
    void onAdsRewarded(int type, std::string placement, int, bool) override {
        heard.push_back(std::to_string(type) + " " + placement);
    }
    std::vector<std::string> heard;
};

class ZNRewardManagerTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        manager.addDelegate(&listener);
        ZNAdsManager::getInstance()->addDelegate(&adsListener);
    }
    void TearDown() override {
        ZNAdsManager::getInstance()->removeDelegate(&adsListener);
        ZNAdsManager::getInstance()->setEnginePrepared(false);
    }

    // What the Java side does when a video ends: it calls the bridge's event entry from a thread of its own.
    static void reportRewardFromAnotherThread(const std::string& placement, bool skipped) {
        std::thread java([&] { ZNAdsManagerJNI::getInstance()->onAdsRewarded(placement, 10, skipped); });
        java.join();
    }

    ZNRewardManager manager;
    RewardListener listener;
    AdsListener adsListener;
};

TEST_F(ZNRewardManagerTest, WithoutAVideoTheOutcomeComesOnTheNextFrameWithTheRequest) {
    manager.showRewardAd("freeGift", 7);
    EXPECT_TRUE(listener.outcomes.empty()) << "never during the request";
    engine.step();
    EXPECT_EQ(listener.outcomes, (std::vector<Outcome>{{"", 2, true, "freeGift", 7}}));
    // The player is told that no video can be shown.
    EXPECT_TRUE(engine.logContains("SystemFunctionManager::popAlertDialog() failed!"));
}

TEST_F(ZNRewardManagerTest, EveryOutcomeCarriesTheLastRequest) {
    manager.showRewardAd("dress_3", 3);
    manager.showRewardAd("freeDouble", LONG_MAX);
    engine.step();
    const Outcome second{"", 2, true, "freeDouble", static_cast<int>(LONG_MAX)};
    EXPECT_EQ(listener.outcomes, (std::vector<Outcome>{second, second}));
}

TEST_F(ZNRewardManagerTest, ARewardedEventReachesTheAdsListenersOneFrameAndTheRewardListenersTwoFramesLater) {
    ZNAdsManager::getInstance()->setEnginePrepared(true);
    manager.setRewardName("nail_2");
    manager.setRewardIndex(2);
    reportRewardFromAnotherThread("freeElement", false);
    EXPECT_TRUE(adsListener.heard.empty()) << "never during the Java side's call";
    engine.step();
    EXPECT_EQ(adsListener.heard, (std::vector<std::string>{"3571 freeElement"}));
    EXPECT_TRUE(listener.outcomes.empty());
    engine.step();
    EXPECT_EQ(listener.outcomes, (std::vector<Outcome>{{"freeElement", 1, false, "nail_2", 2}}));
}

TEST_F(ZNRewardManagerTest, ASkippedVideoIsPlayedButCarriesTheSkippedFlag) {
    ZNAdsManager::getInstance()->setEnginePrepared(true);
    reportRewardFromAnotherThread("freeGift", true);
    engine.step(2);
    ASSERT_EQ(listener.outcomes.size(), 1u);
    EXPECT_EQ(listener.outcomes[0].code, SceneManager::REWARD_PLAYED);
    EXPECT_TRUE(listener.outcomes[0].skipped);
}

TEST_F(ZNRewardManagerTest, EventsBeforeTheEngineIsReadyAreDroppedNotQueued) {
    reportRewardFromAnotherThread("freeElement", false);
    ZNAdsManager::getInstance()->setEnginePrepared(true);
    engine.step(3);
    EXPECT_TRUE(adsListener.heard.empty());
    EXPECT_TRUE(listener.outcomes.empty());
}

TEST_F(ZNRewardManagerTest, AnOutcomeForAManagerGoneBeforeItsFrameReachesNoOne) {
    RewardListener other;
    {
        ZNRewardManager shortLived;
        shortLived.addDelegate(&other);
        shortLived.showRewardAd("freeGift", 0);
    }
    engine.step();
    EXPECT_TRUE(other.outcomes.empty());
}

}  // namespace

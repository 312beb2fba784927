// The end-of-module reward popup on the shipped "res/award.csb", with rewarded videos from our Java side on
// the real JVM: when the doubling offer shows, the 3 s reveal of the plain collect button and its cancel,
// the doubled, skipped, refused and offline video outcomes, one credit and one finish call per popup, the
// one popup at a time, the listener list it takes over, and the back key passing through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/helper/NodeHelper.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/ModuleSettlementLayer.h"
#include "depends/component/ui/DGLayer.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "tests/Classes/component/progress/RewardScreenTest.h"

using engine::Node;
using engine::Vec2;

namespace {

namespace script = javatest::script;

// A listener of the scene below the popup.
class SceneListener final : public QVRewardAdsDelegate {
  public:
    // Ignores the arguments and only counts, so an outcome that reaches the list it is on shows up
    // whatever the video was for or how it ended.
    void onRewardAdsPlayed(const std::string&, int, bool, const std::string&, int) override { ++heard; }
    int heard = 0;
};

// Each test calls show() itself, because what the phone answers and who listens must be set up
// before the popup appears. The helpers that read the popup need show() to have run.
class ModuleReward : public rewardtest::RewardScreenTest {
  protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        usePhone();
        // The manager is a singleton, so listeners registered by an earlier test would still be on
        // its list and could take part in this one.
        ZNRewardManager::getInstance()->clearDelegates();
    }
    void TearDown() override {
        // The manager outlives the fixture while `below` is a member of it, so a pointer left on
        // the list would dangle once the test object is destroyed.
        ZNRewardManager::getInstance()->removeDelegate(&below);
        RewardScreenTest::TearDown();
    }

    ModuleSettlementLayer* show() {
        // The finish function captures the fixture and adds to `finished`, which lets a test see
        // both that the popup finished and how often.
        popup = ModuleSettlementLayer::showInNode(scene, [this] { ++finished; });
        EXPECT_NE(popup, nullptr);
        return popup;
    }

    // A name the layout doesn't have reads as hidden, so a misspelt name satisfies an
    // EXPECT_FALSE.
    bool shown(const std::string& name) const {
        Node* node = popup->getRootNode()->findByName(name);
        return node && node->isVisible();
    }
    // The stars offered, read from the popup.
    int stars() const {
        // The label holds one leading character before the number, which substr(1) drops: a sign
        // followed by 3 gives 3. The -1 for a missing label can't be mistaken for an offer.
        auto* text = dynamic_cast<engine::ui::Text*>(popup->getRootNode()->findByName("Text_1"));
        return text ? std::stoi(text->getString().substr(1)) : -1;
    }
    // The tests compare this total directly with the stars offered, so they count on the wallet
    // being empty when a test begins.
    static int wallet() { return KVRManager::getInstance()->getTotalVGC(); }
    bool locked() const { return popup->getChildByTag(NodeHelper::LOCK_TAG) != nullptr; }
    // Counts by operation whatever the path, unlike played(), which counts one effect; pausing and
    // resuming the music are operations of their own in the record.
    static size_t audio(const std::string& operation) {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            count += call.operation == operation;
        }
        return count;
    }

    ModuleSettlementLayer* popup = nullptr;
    int finished = 0;
    SceneListener below;
};

struct OfferCase {
    const char* name;
    const char* service;  // the service and method scripted to answer false ("" for none)
    const char* method;
    bool offered;
};

class ModuleRewardOffer : public ModuleReward, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ModuleRewardOffer, ShowsTheDoublingOfferOnlyWhenAVideoMayBeOffered) {
    const OfferCase& c = GetParam();
    // The answer has to be scripted before show(), since the buttons are checked straight after
    // it, with no frame in between.
    if (*c.service != '\0') {
        script::answer(c.service, c.method, false);
    }
    show();
    EXPECT_EQ(shown("btn_get_1"), !c.offered);
    EXPECT_EQ(shown("btn_getfree"), c.offered);
    EXPECT_FALSE(shown("btn_get_2"));
    EXPECT_FALSE(shown("award_2"));
    // The two steps bracket the 3 s delay: nothing at 2.9 s, the button at 3.1 s. Where there is
    // no offer, it must stay hidden at both points.
    engine.advance(2.9);
    EXPECT_FALSE(shown("btn_get_2"));
    engine.advance(0.2);
    EXPECT_EQ(shown("btn_get_2"), c.offered) << "revealed after 3 s";
    EXPECT_EQ(script::lastArgs("QVAdsManager", "showNative"),
              (std::vector<std::string>{"50", "-20", "540", "300", "balance"}));
}

// Every case but the first turns exactly one answer to false, which proves that each condition
// alone is enough to withhold the offer.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ModuleRewardOffer,
    ::testing::Values(OfferCase{"AllHold", "", "", true},
                      OfferCase{"NoVideoReady", "QVAdsManager", "isRewardAdsAvailable", false},
                      OfferCase{"NotTheAdsEdition", "QVAdsManager", "isAdsVersionPack", false},
                      OfferCase{"SwitchOff", "QVTolm", "getSwitchState", false}),
    engine::testing::CaseName());

// One way a requested video can end. `doubled` and `offerAgain` are never both true; when both are
// false, the video never started and the offer does not return.
struct VideoCase {
    const char* name;
    const char* scriptedMethod;  // scripted to answer false: "" for none
    bool skipped;
    bool doubled;
    bool offerAgain;
};

class ModuleRewardVideo : public ModuleReward, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ModuleRewardVideo, AWatchedVideoDoublesTheStarsAndNothingElseChangesThem) {
    const VideoCase& c = GetParam();
    const std::string method = c.scriptedMethod;
    // The network question is answered by the system functions and the others by the ads service,
    // so the method name decides which service is scripted. Neither method withholds the offer, so
    // the video button is still there to tap.
    if (method == "checkNetworkAvailable") {
        script::answer("ZNSystemFunction", method, false);
    } else if (!method.empty()) {
        script::answer("QVAdsManager", method, false);
    }
    // phone[0] is the ads service, the first one usePhone() registers.
    javatest::callVoid(phone[0], "setVideosSkipped", "(Z)V", c.skipped ? JNI_TRUE : JNI_FALSE);
    // Has to be on the list before show(), so that the popup finds a listener there to take over
    // from.
    ZNRewardManager::getInstance()->addDelegate(&below);
    show();
    const int offered = stars();
    ASSERT_TRUE(offered == 2 || offered == 3);
    // One second is well inside the 3 s delay, so the tap comes while the reveal is still pending
    // and has to cancel it.
    engine.advance(1.0);
    tapOn(popup->getRootNode(), "btn_getfree");
    EXPECT_TRUE(locked());
    EXPECT_EQ(audio("pauseBackgroundMusic"), 1u);
    deliver(1.0, 3);  // the video, its report, the outcome a frame later
    EXPECT_FALSE(locked()) << "the outcome unlocks the popup";
    EXPECT_EQ(audio("resumeBackgroundMusic"), 1u);
    EXPECT_EQ(below.heard, 0) << "the scene below hears no outcome";
    // More than 4 s have now passed since show(), so a reveal that had not been cancelled would
    // have brought the button up in every case.
    engine.advance(3.0);
    EXPECT_EQ(shown("btn_get_2"), c.offerAgain) << "the cancelled reveal comes back only with the offer";
    EXPECT_EQ(shown("btn"), !c.doubled);

    // How the stars are collected depends on what the outcome left on screen; with neither the
    // doubled award nor a new offer, getCoin() is called directly.
    if (c.doubled) {
        EXPECT_EQ(popup->getActionTimeLine()->getCurrentAnimationName(), "award_double_standby");
        EXPECT_TRUE(shown("award_2"));
        tapOn(popup->getRootNode(), "bg");
    } else if (c.offerAgain) {
        tapOn(popup->getRootNode(), "btn_get_2");
    } else {
        popup->getCoin(false);
    }
    // Read with no frame in between, as the credit is immediate. An offer of 3 pays 6 after a
    // watched video and 3 in the other cases.
    EXPECT_EQ(wallet(), c.doubled ? offered * 2 : offered);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ModuleRewardVideo,
                         ::testing::Values(VideoCase{"Watched", "", false, true, false},
                                           VideoCase{"Skipped", "", true, false, true},
                                           VideoCase{"NotShown", "showRewardedAds", false, false, false},
                                           VideoCase{"NoNetwork", "checkNetworkAvailable", false, false,
                                                     false}),
                         engine::testing::CaseName());

TEST_F(ModuleReward, AnotherRequestsVideoDoublesNothing) {
    show();
    const int offered = stars();
    engine.advance(1.0);
    // The popup is already listening when this outcome arrives, so it must tell its own request
    // from others: with 3 stars offered, the wallet must end at 3, not 6.
    ZNRewardManager::getInstance()->showRewardAd("makeup_3", 3);  // an item video asked for the whole scene
    deliver(1.0, 3);
    engine.advance(3.0);
    EXPECT_TRUE(shown("btn")) << "the offer stays";
    popup->getCoin(false);
    EXPECT_EQ(wallet(), offered);
}

TEST_F(ModuleReward, WithoutAnOutcomeTheLockLiftsAfterOneSecond) {
    // With the report switched off no outcome can unlock the popup, which leaves only its own time
    // limit, bracketed here at 0.95 s and 1.05 s.
    javatest::callVoid(phone[0], "setVideosReport", "(Z)V", JNI_FALSE);
    show();
    tapOn(popup->getRootNode(), "btn_getfree");
    engine.advance(0.95);
    EXPECT_TRUE(locked());
    engine.advance(0.1);
    EXPECT_FALSE(locked());
}

TEST_F(ModuleReward, ACollectTapTwiceCreditsOnceAndFinishesOnceHalfASecondLater) {
    CoinLayer* counter = CoinLayer::create("res/star.csb");
    scene->addChild(counter, 110);
    // Without a video ready the plain collect button is there from the start, so the test need not
    // wait for the reveal.
    script::answer("QVAdsManager", "isRewardAdsAvailable", false);
    show();
    engine.advance(0.5);
    // Taken while the popup is alive, because the raw pointer cannot tell whether the popup has
    // since been destroyed.
    engine::WeakPtr<ModuleSettlementLayer> alive(popup);
    tapOn(popup->getRootNode(), "btn_get_1");
    tapOn(popup->getRootNode(), "btn_get_1");
    EXPECT_EQ(wallet(), stars()) << "credited at once, once";
    engine.advance(0.45);
    EXPECT_EQ(finished, 0);
    engine.advance(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(alive.expired()) << "removed";
    // Runs well past the half second, so that a second finish call started by the second tap would
    // be caught.
    engine.advance(1.0);
    EXPECT_EQ(finished, 1);

    ModuleSettlementLayer* next = ModuleSettlementLayer::showInNode(scene, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getParent(), scene) << "a new popup: the closed one is no longer the one shown";
}

TEST_F(ModuleReward, ASecondShowKeepsTheFirstPopupAndItsFinishFunction) {
    show();
    int second = 0;
    EXPECT_EQ(ModuleSettlementLayer::showInNode(scene, [&second] { ++second; }), popup);
    // The sound plays on both calls, even though the second creates no popup and its finish
    // function is dropped.
    EXPECT_EQ(played("sound/ui/bt_pop.mp3"), 2u);
    popup->getCoin(false);
    engine.advance(0.6);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(ModuleReward, APopupRemovedWithoutCollectingLeavesRoomForTheNext) {
    show();
    popup->removeFromParent();
    engine.step();
    int next = 0;
    ModuleSettlementLayer* another = ModuleSettlementLayer::showInNode(scene, [&next] { ++next; });
    ASSERT_NE(another, nullptr);
    // A removed popup has no parent, so this would fail if showInNode merely handed back the old
    // one.
    EXPECT_EQ(another->getParent(), scene) << "the removed popup no longer counts as shown";
}

TEST_F(ModuleReward, TheBackKeyPassesToTheScreenBelow) {
    auto* screen = DGLayer::create();
    int backs = 0;
    // Counts the press and answers true in one expression, since the count is above 0 after the
    // first increment.
    screen->setBackFunc([&backs] { return ++backs > 0; });
    scene->addChild(screen);
    engine.step();
    show();
    engine.step();
    engine.pressBack();
    EXPECT_EQ(backs, 1);
}

TEST_F(ModuleReward, DrawsTheOfferOverTheScene) {
    scene->addChild(engine::LayerColor::create(engine::Color4B(175, 215, 245, 255)), 0);
    show();
    // Past the 3 s reveal, so the picture includes the plain collect button. The test checks only
    // that a picture was made; its look is for a person to judge.
    engine.advance(3.5);
    ASSERT_NE(writeScreen("module-reward"), nullptr);
}

}  // namespace

// The rate-us popup on the shipped "res/reputation.csb": when it is offered (the stored flag, closed in this
// run), the back key passing through it, and the rating reported by our Java phone on its own thread: paid
// once on the engine thread into the counter, and nothing for a report that finds the popup gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/progress/KVRManager.h"
#include "component/progress/RatingGuideLayer.h"
#include "depends/component/ui/DGLayer.h"
#include "engine/ui/Timeline.h"
#include "tests/Classes/component/progress/MapRewardTest.h"

using engine::Node;

namespace {

constexpr const char* POP_SOUND = "sound/ui/bt_pop.mp3";

class RateUs : public maprewardtest::MapRewardTest {
  protected:
    void SetUp() override {
        MapRewardTest::SetUp();
        RatingGuideLayer::forgetClosedThisRun();
    }

    std::vector<RatingGuideLayer*> popups() const { return childrenOf<RatingGuideLayer>(scene); }

    // Whether showInNode shows a popup; when it does not, it writes the two lines with these values.
    bool offered(const char* rated, const char* closed) {
        const bool shown = RatingGuideLayer::showInNode(scene, 0) != nullptr;
        EXPECT_EQ(engine.logCount(std::string("--------------------<shouldShowRating>------ ") + rated),
                  shown ? 0u : 1u);
        EXPECT_EQ(engine.logCount(std::string("--------------------<ShouldHiddenRating>------ ") + closed),
                  shown ? 0u : 1u);
        engine.clearLog();
        return shown;
    }
};

TEST_F(RateUs, OfferedUntilClosedInThisRunAndAgainInTheNextRun) {
    RatingGuideLayer* popup = RatingGuideLayer::showInNode(scene, 0);
    ASSERT_NE(popup, nullptr) << "never asked: the flag reads true";
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    EXPECT_EQ(played(POP_SOUND), 1u);
    EXPECT_EQ(popup->getActionTimeLine()->getCurrentAnimationName(), "in");
    engine.advance(0.5);
    EXPECT_EQ(popups().size(), 1u) << "it rests after \"in\"";

    tapOn(popup->getRootNode(), "btn_close");
    EXPECT_TRUE(RatingGuideLayer::isClosedThisRun());
    EXPECT_EQ(popup->getActionTimeLine()->getCurrentAnimationName(), "out");
    engine.advance(0.4);
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(offered("1", "1"));

    RatingGuideLayer::forgetClosedThisRun();  // the next run
    EXPECT_TRUE(offered("1", "0"));
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 0);
}

TEST_F(RateUs, NeverOfferedAfterARatingAndTwoCallsAddTwoPopups) {
    EXPECT_TRUE(offered("1", "0"));
    EXPECT_TRUE(offered("1", "0"));
    EXPECT_EQ(popups().size(), 2u);

    store()->setBoolForKey(RatingGuideLayer::RATED_FLAG_KEY, false);
    EXPECT_FALSE(offered("0", "0"));
}

TEST_F(RateUs, TheBackKeyReachesTheScreenBelow) {
    DGLayer* map = DGLayer::create();
    int backs = 0;
    map->setBackFunc([&backs] {
        ++backs;
        return true;
    });
    scene->addChild(map);
    ASSERT_NE(RatingGuideLayer::showInNode(map, 0), nullptr);
    engine.step();
    engine.pressBack();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(childrenOf<RatingGuideLayer>(map).size(), 1u);
}

TEST_F(RateUs, WithoutACounterTheStarsGoToTheWalletAndThePopupLeaves) {
    RatingGuideLayer* popup = RatingGuideLayer::showInNode(scene, 0);
    counter->removeFromParent();
    popup->getRatingReward();
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 0) << "the reward waits for the next frame";
    engine.step();
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 20);
    EXPECT_TRUE(engine.logContains(
        "No star counter is shown in the running scene: 20 stars go straight to the wallet."));
    EXPECT_FALSE(store()->getBoolForKey(RatingGuideLayer::RATED_FLAG_KEY, true));
    engine.advance(0.4);
    EXPECT_TRUE(popups().empty());
}

TEST_F(RateUs, APictureOfThePopup) {
    ASSERT_NE(RatingGuideLayer::showInNode(scene, 0), nullptr);
    engine.advance(0.5);
    ASSERT_NE(writeScreen("rate_us"), nullptr);
}

class RateUsPhone : public maprewardtest::MapRewardPhoneTest {
  protected:
    void SetUp() override {
        MapRewardPhoneTest::SetUp();
        RatingGuideLayer::forgetClosedThisRun();
    }

    // The phone reports the rating done `times` times from its event thread, with any report still due.
    void reportRating(int times) {
        for (int i = 0; i < times; ++i) {
            javatest::callVoid(phone[1], "reportRatingResult", "()V");  // the system functions
        }
        javatest::later::advance(0);
    }

    std::vector<RatingGuideLayer*> popups() const { return childrenOf<RatingGuideLayer>(scene); }
};

TEST_F(RateUsPhone, ARatingFromThePhonePaysOnceOnTheEngineThreadAndThePopupLeaves) {
    RatingGuideLayer* popup = RatingGuideLayer::showInNode(scene, 0);
    ASSERT_NE(popup, nullptr);
    engine.advance(0.5);
    tapOn(popup->getRootNode(), "btn_reputation");
    EXPECT_EQ(callsOf("ZNSystemFunction.go2MarketDetail"),
              std::vector<std::string>{"ZNSystemFunction.go2MarketDetail() on NativeThread"});
    EXPECT_EQ(popups().size(), 1u) << "the store page opens; the popup stays";

    reportRating(1);  // the store page's own report and one more, both before the engine's next frame
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 0) << "nothing is paid on the phone's thread";
    EXPECT_TRUE(store()->getBoolForKey(RatingGuideLayer::RATED_FLAG_KEY, true));
    engine.step();
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 20) << "paid once";
    EXPECT_FALSE(store()->getBoolForKey(RatingGuideLayer::RATED_FLAG_KEY, true));
    ASSERT_EQ(amountPopups().size(), 1u);
    EXPECT_EQ(textOf(amountPopups()[0], "quantity"), "20");
    EXPECT_EQ(popup->getActionTimeLine()->getCurrentAnimationName(), "out");
    engine.advance(0.4);
    EXPECT_TRUE(popups().empty());

    reportRating(1);  // the phone keeps the function and reports again after the popup has gone
    engine.step();
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 20);
    engine::UserDefault::destroyInstance();  // a restart
    EXPECT_EQ(RatingGuideLayer::showInNode(scene, 0), nullptr) << "never offered again";
}

}  // namespace

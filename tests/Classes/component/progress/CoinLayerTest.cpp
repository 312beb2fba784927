// The star counter on the shipped "res/star.csb" and "res/get.csb": the reward credited at once and shown
// when the flying star arrives, the amount popup and the price hint with their texts and sounds, the touch
// area laid on the star when "star_in" ends, and the lookup every reward giver uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/helper/NodeHelper.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Timeline.h"
#include "tests/Classes/component/progress/RewardScreenTest.h"

using engine::Node;
using engine::Vec2;
using engine::testing::centreOf;

namespace {

// FLASH sounds when a star sets off, GET_STAR when it arrives or when the counter is tapped, and
// PAY when a negative amount is shown.
constexpr const char* FLASH = "sound/ui/the stars flash.mp3";
constexpr const char* GET_STAR = "sound/ui/get_star.mp3";
constexpr const char* PAY = "sound/ui/pay_to_unlock.mp3";

// The counter hangs in the scene at depth 110 and starts its "star_in" entry there. Tests that
// need the touch area or the real fly target advance 0.5 s first; those that test the time before
// the entry ends do not.
class StarCounter : public rewardtest::RewardScreenTest {
  protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        counter = CoinLayer::create("res/star.csb");
        ASSERT_NE(counter, nullptr);
        scene->addChild(counter, 110);
    }

    // Reads the label and not the wallet, because the two differ while a star is flying.
    std::string total() const {
        auto* label = dynamic_cast<engine::ui::TextAtlas*>(counter->getRootNode()->findByName("star_digit"));
        return label ? label->getString() : "(no label)";
    }

    // The flying star: the scene's sprite above everything.
    engine::Sprite* flyingStar() const {
        // The depth 65534 is what tells the flying star from other sprites. With two in flight the
        // first child found is returned, so a test must let one star go before it looks for the
        // next.
        for (engine::Sprite* sprite : childrenOf<engine::Sprite>(scene)) {
            if (sprite->getLocalZOrder() == 65534) {
                return sprite;
            }
        }
        return nullptr;
    }

    // The amount popup's text, or "" when no popup is shown.
    std::string popupQuantity() const {
        // The popup is a direct child of the scene named "get_root". It disappears with its
        // animation, so "" also means that it has finished.
        for (Node* child : scene->getChildren()) {
            if (child->getName() == "get_root") {
                auto* text = dynamic_cast<engine::ui::Text*>(child->findByName("quantity"));
                return text ? text->getString() : "(no text)";
            }
        }
        return "";
    }

    // Worked out anew on each call, because the star moves during the entry and the value follows
    // where it is now.
    Vec2 starCentre() const { return centreOf(counter->getRootNode()->findByName("star")); }

    CoinLayer* counter = nullptr;
};

// `alreadyCredited` tells the counter that the caller has paid the stars into the wallet. No test
// caller does so here, which is why that row expects the wallet to stay at 0.
struct CreditCase {
    const char* name;
    bool alreadyCredited;
    int walletAfter;
};

class StarCounterCredit : public StarCounter, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(StarCounterCredit, TheWalletChangesAtOnceAndTheLabelWhenTheStarArrivesAfterOneSecond) {
    const CreditCase& c = GetParam();
    engine.advance(0.5);  // "star_in" has ended
    counter->addCoinWithAction(5, Vec2(320, 480), c.alreadyCredited);
    // Read without advancing the clock: a player who leaves during the flight keeps the stars.
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), c.walletAfter);
    EXPECT_EQ(popupQuantity(), "5");
    EXPECT_EQ(played(FLASH), 1u);
    ASSERT_NE(flyingStar(), nullptr);
    EXPECT_FLOAT_EQ(flyingStar()->getScale(), 1.5f);

    // 0.95 s and then 0.1 s lie on either side of the one-second arrival, so a star that is early
    // or late fails one of the two checks.
    engine.advance(0.95);
    EXPECT_EQ(total(), "0") << "the star is still on its way";
    EXPECT_EQ(played(GET_STAR), 0u);
    engine.advance(0.1);
    // The label takes the wallet's total and does not add the amount itself: in the
    // AlreadyCredited row it still reads "0" after a star worth 5 has landed.
    EXPECT_EQ(total(), std::to_string(c.walletAfter));
    EXPECT_EQ(played(GET_STAR), 1u);
    EXPECT_EQ(counter->getActionTimeLine()->getCurrentAnimationName(), "star");
    engine.advance(0.5);
    EXPECT_EQ(flyingStar(), nullptr) << "the star removes itself";
    EXPECT_EQ(popupQuantity(), "") << "the popup goes at the end of its animation";
}

INSTANTIATE_TEST_SUITE_P(Rewards, StarCounterCredit,
                         ::testing::Values(CreditCase{"Credited", false, 5},
                                           CreditCase{"AlreadyCredited", true, 0}),
                         engine::testing::CaseName());

TEST_F(StarCounter, ARewardOfZeroOrLessDoesNothingAtAll) {
    // Neither a popup nor a star may be added, and comparing the number of children catches both,
    // along with any other helper node.
    const size_t children = scene->getChildrenCount();
    for (int n : {0, -3}) {
        counter->addCoinWithAction(n, Vec2(320, 480), false);
    }
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_TRUE(engine::AudioEngine::getInstance()->getRecord().empty());
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 0);
}

TEST_F(StarCounter, TheStarFliesToTheStarsCentreOnceTheEntryHasEndedAndToTheOriginBefore) {
    counter->addCoinWithAction(2, Vec2(320, 480), false);
    // At 0.77 s the star has already reached its target, although the label changes only after a
    // full second; it still exists and its position can be read.
    engine.advance(0.77);
    ASSERT_NE(flyingStar(), nullptr);
    EXPECT_EQ(flyingStar()->getPosition(), Vec2(0, 0)) << "granted before \"star_in\" ended";

    // This carries the clock past the end of "star_in", which is when the fly target is set to the
    // star's centre.
    engine.advance(0.5);
    EXPECT_EQ(counter->getFlyTarget(), starCentre());
    counter->addCoinWithAction(2, Vec2(100, 100), false);
    // The first star set off about 2 s ago and has removed itself, so flyingStar() finds the
    // second one.
    engine.advance(0.77);
    ASSERT_NE(flyingStar(), nullptr);
    // The end of a move is computed in floating point, so a small distance is allowed where the
    // origin could be compared exactly.
    EXPECT_LT(flyingStar()->getPosition().distance(starCentre()), 0.01f);
}

// The sign decides both fields: -8 keeps its minus and plays the payment sound once, 8 is shown
// bare and plays none.
struct TextCase {
    const char* name;
    int amount;
    const char* shown;
    size_t paySounds;
};

class StarCounterText : public StarCounter, public ::testing::WithParamInterface<TextCase> {};

TEST_P(StarCounterText, ShowsTheAmountWithoutAPlusSignAndSoundsOnlyAPayment) {
    const TextCase& c = GetParam();
    counter->showText(c.amount, Vec2(50, 50));
    EXPECT_EQ(popupQuantity(), c.shown);
    EXPECT_EQ(played(PAY), c.paySounds);
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 0) << "the popup pays nothing";
}

INSTANTIATE_TEST_SUITE_P(Amounts, StarCounterText,
                         ::testing::Values(TextCase{"Payment", -8, "-8", 1}, TextCase{"Reward", 8, "8", 0}),
                         engine::testing::CaseName());

struct HintCase {
    const char* name;
    int wallet;
    const char* text;
};

class StarCounterHint : public StarCounter, public ::testing::WithParamInterface<HintCase> {};

// The price comes in as a negative amount, as for a payment: -8 needs 8 stars. A wallet of 7 gets
// the text about collecting more, and exactly 8 is already enough.
TEST_P(StarCounterHint, TellsThePlayerToTapAgainOnlyWhenTheWalletHoldsThePrice) {
    const HintCase& c = GetParam();
    KVRManager::getInstance()->addVGC(c.wallet);
    counter->showConfirmText(-8, Vec2(400, 300));
    std::vector<engine::Label*> labels = childrenOf<engine::Label>(scene);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), c.text);
    // The anchor is the middle of the right edge, so the text runs to the left from x = 400.
    EXPECT_EQ(labels[0]->getAnchorPoint(), Vec2(1.0f, 0.5f));
    // After 1 s the label has risen from y = 300 but not yet by 150 points; after 2.1 s it must be
    // gone.
    engine.advance(1.0);
    EXPECT_GT(labels[0]->getPositionY(), 300);
    EXPECT_LT(labels[0]->getPositionY(), 450);
    engine.advance(1.1);
    EXPECT_TRUE(childrenOf<engine::Label>(scene).empty());
}

INSTANTIATE_TEST_SUITE_P(Wallets, StarCounterHint,
                         ::testing::Values(HintCase{"OneShort", 7, "去搜集更多星星吧!"},
                                           HintCase{"JustEnough", 8, "再次点击购买!"}),
                         engine::testing::CaseName());

// What a tap at a point reaches: the counter (its sound) or a full-screen layer below it.
class StarCounterTouch : public StarCounter {
  protected:
    void SetUp() override {
        StarCounter::SetUp();
        // Transparent and at depth 0, below the counter's 110, so it receives only what the
        // counter lets through.
        auto* below = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
        scene->addChild(below, 0);
        // A bool is added, so each finished touch counts as 1 and its other events as 0.
        NodeHelper::getInstance()->addNodeEvent(
            below, [this](NodeHelper::_EventParams params) { belowTouches += params.isTouchEnded(); });
    }

    int belowTouches = 0;
};

TEST_F(StarCounterTouch, BeforeTheEntryEndsTheStarTakesNoTouch) {
    // The touch area is laid only when the entry ends; until then a tap on the star itself goes to
    // the layer below.
    engine.tap(starCentre());
    EXPECT_EQ(played(GET_STAR), 0u);
    EXPECT_EQ(belowTouches, 1);
}

TEST_F(StarCounterTouch, ATapInsideTheAreaPulsesTheStarAndReachesNothingBelow) {
    engine.advance(0.5);
    const Vec2 star = starCentre();
    engine.tap(star + Vec2(100, 0));  // the area runs 150 points right from the star's left edge
    EXPECT_EQ(played(GET_STAR), 1u);
    EXPECT_EQ(counter->getActionTimeLine()->getCurrentAnimationName(), "star");
    EXPECT_EQ(belowTouches, 0);

    // 60 points below the centre is outside the area. The sound count staying at 1 shows that the
    // counter did not react as well as letting the touch pass.
    engine.tap(star + Vec2(0, -60));
    EXPECT_EQ(played(GET_STAR), 1u);
    EXPECT_EQ(belowTouches, 1) << "a tap outside passes through";
}

TEST_F(StarCounterTouch, AHiddenCounterOrOneUnderAHiddenParentLetsTouchesThrough) {
    engine.advance(0.5);
    auto* holder = Node::create();
    scene->addChild(holder, 120);
    // The parent's reference may be the only one, so removing the counter without this retain
    // could delete it before the holder takes it over; the release then leaves the holder as
    // owner.
    counter->retain();
    counter->removeFromParent();
    holder->addChild(counter);
    counter->release();
    engine.step();

    // The first tap has a visible counter under a hidden parent, the second a hidden counter under
    // a visible parent. Each must reach the layer below, which makes 2.
    holder->setVisible(false);
    engine.tap(starCentre());
    holder->setVisible(true);
    counter->setVisible(false);
    engine.tap(starCentre());
    EXPECT_EQ(played(GET_STAR), 0u);
    EXPECT_EQ(belowTouches, 2);
}

TEST_F(StarCounter, TheLookupSkipsHiddenCountersAndARewardWithoutOneGoesToTheWallet) {
    // At depth 0 this counter comes before the shown one at 110, so a search that ignored
    // visibility would return it and fail the check.
    auto* hidden = CoinLayer::create("res/star.csb");
    hidden->setVisible(false);
    scene->addChild(hidden, 0);  // first in depth-first order
    EXPECT_EQ(CoinLayer::findInRunningScene(), counter);

    CoinLayer::rewardInRunningScene(3, Vec2(320, 480));
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 3);
    EXPECT_EQ(popupQuantity(), "3") << "the shown counter plays the reward";

    // Now both counters are hidden and the lookup finds none. The 4 stars are still paid: 3 + 4 =
    // 7 in the wallet, with a log line in place of the animation.
    counter->setVisible(false);
    EXPECT_EQ(CoinLayer::findInRunningScene(), nullptr);
    CoinLayer::rewardInRunningScene(4, Vec2(320, 480));
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 7);
    EXPECT_TRUE(engine.logContains(
        "No star counter is shown in the running scene: 4 stars go straight to the wallet."));
}

}  // namespace

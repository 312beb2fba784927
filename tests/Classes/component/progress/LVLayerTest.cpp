// The level badge against the game's level model and the shipped task table: what it shows when built and
// when it enters the stage, the fly-in of a finished module on the manual clock, the refresh after a
// level-up, the diamond page opened from the portrait, and the level-up popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/helper/NodeHelper.h"
#include "component/progress/AchievementLayer.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/LVLayer.h"
#include "component/progress/LVManager.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Timeline.h"
#include "tests/Classes/component/progress/RewardScreenTest.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using engine::testing::centreOf;

namespace {

constexpr const char* GIFT = "res/assets_ld/pk/popup/victory/v_gift.png";
constexpr const char* STAR = "res/assets_ld/pk/popup/victory/v_star.png";

// A test that needs a given level calls putLevel before makeBadge, because the badge already takes
// its label and marks from the model while it is being built.
class LevelBadge : public rewardtest::RewardScreenTest {
  protected:
    LVLayer* makeBadge() {
        LVLayer* made = LVLayer::create();
        EXPECT_NE(made, nullptr);
        made->setPosition(Vec2(30, 820));
        return made;
    }

    // The marks count the finished modules and do not tell which ones they are: with NECK_DES and
    // NAIL finished, item_1 and item_2 are lit, not item_5. A missing mark reads as hidden.
    std::vector<bool> marks() const {
        std::vector<bool> shown;
        for (int i = 1; i <= 7; ++i) {
            Node* mark = badge->getModuleBg()->getChildByName("item_" + std::to_string(i));
            shown.push_back(mark && mark->isVisible());
        }
        return shown;
    }

    // The fly-in sprite of that picture on the badge's UI layer; null when there is none.
    Sprite* flying(const std::string& picture) const {
        // The fly-in sprites are told apart by their texture. This relies on the cache returning
        // the same texture object for the same path, so comparing pointers is enough.
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture);
        for (Node* child : badge->getUILayer()->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            if (sprite && sprite->getTexture() == texture) {
                return sprite;
            }
        }
        return nullptr;
    }

    // Both middles are in the badge's own coordinates, the space in which the tests compare the
    // sprite positions. The badge stands away from the scene's origin, so a screen point has to be
    // converted first.
    Vec2 screenMiddle() const { return badge->convertToNodeSpace(Vec2(320, 480)); }
    Vec2 badgeMiddle() const {
        return Vec2(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    }

    // Searches the whole subtree, the node itself included, so a counter hidden deep inside the
    // badge would be found too.
    static size_t countersIn(Node* node) {
        size_t count = dynamic_cast<CoinLayer*>(node) != nullptr;
        for (Node* child : node->getChildren()) {
            count += countersIn(child);
        }
        return count;
    }

    LVLayer* badge = nullptr;
};

TEST_F(LevelBadge, BuiltAtLevelThreeItShowsItsMarksAndMovesTheTimerOnlyOnceOnStage) {
    putLevel(3, {LVManager::NECK_DES, LVManager::SPA});
    LVManager::getInstance()->resetOperating(LVManager::MAKE);
    LVManager::getInstance()->commitOperating();  // 1 of the 5 operations: 20 %
    badge = makeBadge();
    EXPECT_EQ(badge->getLvLbl()->getString(), "等级3");
    EXPECT_EQ(marks(), (std::vector<bool>{true, true, false, false, false, false, false}));
    EXPECT_FALSE(badge->getModuleBg()->isVisible()) << "the ring shows on the map only";
    EXPECT_TRUE(badge->getModuleTimer()->isVisible());
    EXPECT_FLOAT_EQ(badge->getModuleTimer()->getPercentage(), 0.0f);

    scene->addChild(badge);
    engine.advance(1.0);
    // The timer fills evenly over 2 s from the moment the badge enters the stage: after 1.0 s it
    // is halfway to 20, and the next 1.1 s carry it past the end.
    EXPECT_NEAR(badge->getModuleTimer()->getPercentage(), 10.0f, 0.5f);
    engine.advance(1.1);
    EXPECT_FLOAT_EQ(badge->getModuleTimer()->getPercentage(), 20.0f);
    EXPECT_EQ(badge->getUILayer()->getChildrenCount(), 0u) << "entering shows no fly-in";

    badge->setState(true);
    EXPECT_TRUE(badge->getModuleBg()->isVisible());
    EXPECT_FALSE(badge->getModuleTimer()->isVisible());
}

TEST_F(LevelBadge, AModuleFinishedBeforeTheSceneOpensIsNotFlownInAgain) {
    putLevel(1, {LVManager::MAKE});
    // Making a finished module current again keeps it at 100 percent, so the timer still fills up
    // on entry although no operation is committed here.
    LVManager::getInstance()->resetOperating(LVManager::MAKE);
    badge = makeBadge();
    scene->addChild(badge);
    engine.advance(2.1);
    EXPECT_EQ(badge->getUILayer()->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(badge->getModuleTimer()->getPercentage(), 100.0f);
}

struct FinishCase {
    const char* name;
    LVManager::Module module;
    const char* diamond;  // "" when nothing flies in
};

class LevelBadgeFinish : public LevelBadge, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(LevelBadgeFinish, TheOperationThatFinishesAModuleFliesItsDiamondGiftAndStarIn) {
    const FinishCase& c = GetParam();
    // One module is finished beforehand, so a new mark shows as a second one next to the first.
    putLevel(1, {LVManager::NECK_DES});
    LVManager::getInstance()->resetOperating(c.module);
    CoinLayer* counter = CoinLayer::create("res/star.csb");
    scene->addChild(counter, 110);
    badge = makeBadge();
    scene->addChild(badge, 100);
    engine.advance(0.5);  // the counter's entry has ended, so its star is the target
    // The number of operations comes from the task table, so the loop stops exactly at the one
    // that finishes the module. The badge must already be on stage by then, since a module
    // finished earlier is not flown in.
    const int task = LVManager::getInstance()->getModuleTask(c.module);
    for (int i = 0; i < task; ++i) {
        LVManager::getInstance()->commitOperating();
    }
    EXPECT_EQ(countersIn(scene), 1u) << "the badge makes no counter of its own";
    EXPECT_EQ(CoinLayer::findInRunningScene(), counter);
    if (*c.diamond == '\0') {
        EXPECT_EQ(badge->getUILayer()->getChildrenCount(), 0u);
        EXPECT_EQ(marks(), (std::vector<bool>{true, false, false, false, false, false, false}))
            << "a finished contest leaves the marks alone";
        engine.advance(2.1);
        EXPECT_FLOAT_EQ(badge->getModuleTimer()->getPercentage(), 100.0f);
        return;
    }
    Sprite* diamond = flying(c.diamond);
    Sprite* gift = flying(GIFT);
    Sprite* star = flying(STAR);
    ASSERT_TRUE(diamond && gift && star);
    EXPECT_FLOAT_EQ(diamond->getScale(), 0.5f);
    EXPECT_EQ(diamond->getPosition(), screenMiddle());
    // The second mark is lit at once, while the diamond is still waiting in the middle.
    EXPECT_EQ(marks(), (std::vector<bool>{true, true, false, false, false, false, false}));

    const Vec2 starTarget = badge->convertToNodeSpace(counter->getFlyTarget());
    engine.advance(0.45);
    EXPECT_EQ(diamond->getPosition(), screenMiddle()) << "the diamond waits 0.5 s";
    engine.advance(0.5);
    EXPECT_EQ(gift->getPosition(), screenMiddle()) << "the gift waits 1.0 s";
    // 0.95 s have passed, of which the diamond spent 0.5 waiting, so it has done 0.45 of its
    // one-second way.
    EXPECT_LT(diamond->getPosition().distance(screenMiddle().lerp(badgeMiddle(), 0.45f)), 1.0f);
    engine.advance(0.5);
    EXPECT_EQ(star->getPosition(), screenMiddle()) << "the star waits 1.5 s";
    engine.advance(0.07);
    // Looked up again by picture, because the sprite has been removed and the old diamond pointer
    // must not be followed any more.
    EXPECT_EQ(flying(c.diamond), nullptr) << "at the badge after 1.5 s, and gone";
    EXPECT_EQ(flying(GIFT), gift);
    engine.advance(0.93);  // 2.45 s: the star has done 95 % of its way to the counter's star
    EXPECT_LT(star->getPosition().distance(screenMiddle().lerp(starTarget, 0.95f)), 1.0f);
    EXPECT_EQ(flying(GIFT), nullptr);
    engine.advance(0.1);
    EXPECT_EQ(badge->getUILayer()->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(badge->getModuleTimer()->getPercentage(), 100.0f);
}

// The number in a picture's name is not the module's place in the enum: NAIL is the fifth module
// but flies 6_f.png. A new case has to name its picture and cannot compute it.
INSTANTIATE_TEST_SUITE_P(
    Modules, LevelBadgeFinish,
    ::testing::Values(FinishCase{"MakeUp", LVManager::MAKE, "res/assets_ld/grade/diamond/3_f.png"},
                      FinishCase{"Nail", LVManager::NAIL, "res/assets_ld/grade/diamond/6_f.png"},
                      FinishCase{"Contest", LVManager::PK, ""}),
    engine::testing::CaseName());

TEST_F(LevelBadge, WithoutAStarCounterTheStarFliesToWhereTheScenesCounterStands) {
    putLevel(1, {});
    LVManager::getInstance()->resetOperating(LVManager::HOME_DECO);
    badge = makeBadge();
    scene->addChild(badge);
    LVManager::getInstance()->commitOperating();
    LVManager::getInstance()->commitOperating();  // the dormitory's task at level 1 is 2
    Sprite* star = flying(STAR);
    ASSERT_NE(star, nullptr);
    CoinLayer* counter = CoinLayer::create("res/star.csb");  // comes after the star set off
    scene->addChild(counter);
    // The wait also lets the late counter finish its entry, so getFlyTarget below gives its
    // resting place, which the star must have been aiming at from the start.
    engine.advance(2.45);  // the star has done 95 % of its way
    const Vec2 target = badge->convertToNodeSpace(counter->getFlyTarget());
    EXPECT_LT(star->getPosition().distance(screenMiddle().lerp(target, 0.95f)), 1.0f);
}

TEST_F(LevelBadge, AfterTheMapAppliesALevelUpTheLabelTimerAndMarksShowTheNewLevel) {
    putLevel(2, {LVManager::NECK_DES, LVManager::SPA, LVManager::MAKE, LVManager::DRESS, LVManager::NAIL,
                 LVManager::HOME_DECO, LVManager::PK});
    badge = makeBadge();
    scene->addChild(badge);
    badge->setState(true);
    engine.advance(2.1);
    EXPECT_EQ(marks(), std::vector<bool>(7, true));
    // The check itself moves the model from level 2 to 3; the badge shows that only after the
    // notification, which is called by hand here. The clock is not advanced in between, so the
    // refresh has to be immediate.
    ASSERT_TRUE(LVManager::getInstance()->checkLevelUp());
    badge->levelUpNotification(nullptr);
    EXPECT_EQ(badge->getLvLbl()->getString(), "等级3");
    EXPECT_FLOAT_EQ(badge->getModuleTimer()->getPercentage(), 0.0f);
    EXPECT_EQ(marks(), std::vector<bool>(7, false));
}

TEST_F(LevelBadge, OnlyATapEndedOnThePortraitOpensTheDiamondPageAndTheSceneIsLockedHalfASecond) {
    badge = makeBadge();
    scene->addChild(badge);
    engine.step();
    // Counts only pages at this z-order, so a page added at another depth would fail the test as
    // well.
    auto pages = [this] {
        size_t count = 0;
        for (Node* child : scene->getChildren()) {
            count += dynamic_cast<AchievementLayer*>(child) != nullptr && child->getLocalZOrder() == 65534;
        }
        return count;
    };
    const Vec2 portrait = centreOf(badge->getRole());
    engine.touchBegan(portrait);
    // The touch starts on the portrait but is released 200 to the right and 200 below it, which
    // must count as no tap.
    engine.touchMoved(portrait + Vec2(200, -200));
    engine.touchEnded(portrait + Vec2(200, -200));
    EXPECT_EQ(pages(), 0u);

    engine.tap(portrait);
    EXPECT_EQ(pages(), 1u);
    EXPECT_NE(scene->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
    // 0.45 s and 0.55 s after the tap lie on either side of the half second that the lock lasts.
    engine.advance(0.45);
    EXPECT_NE(scene->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
    engine.advance(0.1);
    EXPECT_EQ(scene->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
}

TEST_F(LevelBadge, TheLevelUpPopupClosesOnATapOnceItsEntryHasPlayed) {
    badge = makeBadge();
    scene->addChild(badge);
    badge->showLevelUpAnimation();
    StudioLayer* popup = nullptr;
    for (Node* child : scene->getChildren()) {
        // The badge is a StudioLayer in the same scene too, so it has to be left out to find the
        // popup.
        if (auto* layer = dynamic_cast<StudioLayer*>(child); layer && layer != badge) {
            popup = layer;
        }
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getActionTimeLine()->getCurrentAnimationName(), "upgrade_in");
    engine.advance(0.6);
    EXPECT_EQ(popup->getActionTimeLine()->getCurrentAnimationName(), "upgrade_standby");
    engine.advance(2.0);  // the unicorn of the level has joined the popup
    // The tap destroys the popup, so its raw pointer cannot be asked afterwards. The weak pointer
    // keeps nothing alive and expires only if the layer is really gone, not just hidden.
    engine::WeakPtr<StudioLayer> alive(popup);
    tapOn(popup->getRootNode(), "upgrade_bg");
    EXPECT_TRUE(alive.expired()) << "removed";
}

}  // namespace

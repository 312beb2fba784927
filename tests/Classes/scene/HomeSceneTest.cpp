// The title screen through real taps on the shipped layout: the play road (the story first, the map later,
// a second tap swallowed by the lock), the more-games switch, the privacy page, the quit question on the
// back key, the age advice popup (one at a time), the sparkles that clear themselves, and the offer wall's
// reward paid once into the wallet.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "component/helper/NodeHelper.h"
#include "component/progress/KVRManager.h"
#include "depends/component/ui/DGLayer.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "scene/IntegralWallReward.h"
#include "tests/Classes/scene/TitleTest.h"

using engine::Node;
using engine::Vec2;
using engine::testing::centreOf;

namespace {

// Drives the title screen with taps, key presses and a manual clock, then reads the outcome from
// counters of sounds, platform calls and map requests and from the nodes in the tree. Stored
// flags, scripted platform answers and early rewards are put in place before the title enters,
// because the tests look at what it makes of them on entry or at the first tap. Where a button is
// hidden or covered, its handler is called directly, which checks the handler's own guard apart
// from touch delivery. Waits are exact: 30 frames are half a second.
constexpr const char* PLAY_SOUND = "sound/ui/bt_play.mp3";

class Title : public titletest::TitleTest {
  protected:
    // Particle systems under the node (the node included).
    static int particlesUnder(Node* node) {
        // The recursion reaches nested nodes too, so a burst counts however deep below the node it
        // hangs.
        int count = dynamic_cast<engine::ParticleSystem*>(node) != nullptr ? 1 : 0;
        for (Node* child : node->getChildren()) {
            count += particlesUnder(child);
        }
        return count;
    }
};

// One row for each road out of the play button. `story` and `mapRequests` exclude each other: a
// tap leads either to the story or straight to one map request.
struct PlayCase {
    const char* name;
    bool storySeen;  // "KEY_SHOW_GUIDANCE" before the tap
    bool story;
    size_t mapRequests;
    // GoogleTest finds this through argument-dependent lookup and prints the case name in its
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.name; }
};

class PlayRoad : public Title, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayRoad, HalfASecondAfterPlayTheStoryComesFirstAndTheMapAfterwards) {
    storeGuidance(GetParam().storySeen);
    showTitle();
    tapTitle("btn_play");
    EXPECT_EQ(played(PLAY_SOUND), 1u);
    EXPECT_NE(scene->getChildByTag(NodeHelper::LOCK_TAG), nullptr) << "locked while it waits";
    // The wait is 30 frames, so after 29 neither road may have begun; the single step further down
    // is the one that acts.
    engine.step(29);
    EXPECT_EQ(skipButtons(), 0);
    EXPECT_EQ(mapRequests(), 0u);
    engine.step();
    EXPECT_EQ(skipButtons(), GetParam().story ? 1 : 0);
    EXPECT_EQ(mapRequests(), GetParam().mapRequests);
    EXPECT_EQ(guidanceStored(), GetParam().storySeen) << "the story sets the flag only when it leaves";
    EXPECT_EQ(scene->getChildByTag(NodeHelper::LOCK_TAG), nullptr) << "unlocked again";
}

INSTANTIATE_TEST_SUITE_P(Plays, PlayRoad,
                         ::testing::Values(PlayCase{"FirstPlay", false, true, 0},
                                           PlayCase{"LaterPlay", true, false, 1}),
                         engine::testing::CaseName());

TEST_F(Title, ASecondTapOnPlayWhileItWaitsIsSwallowedByTheLock) {
    showTitle();
    tapTitle("btn_play");
    // The second tap lands 12 frames into the wait. If it were accepted, its own wait would end at
    // frame 42, inside the 60 frames advanced afterwards, and a second sound or story would show
    // in the counts.
    engine.step(12);
    tapTitle("btn_play");
    engine.advance(1.0);
    EXPECT_EQ(played(PLAY_SOUND), 1u);
    EXPECT_EQ(skipButtons(), 1) << "one story";
}

struct SwitchCase {
    const char* name;
    bool mutualPush;
    int pagesOpened;
    friend void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }
};

class MoreGames : public Title, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MoreGames, TheButtonShowsAndOpensThePageOnlyWhileItsRemoteSwitchIsOn) {
    // Scripted before the title enters, since the button's visibility is checked as soon as the
    // title is up.
    javatest::script::answer("QVTolm", "getSwitchState", GetParam().mutualPush);
    showTitle();
    auto* button = dynamic_cast<engine::ui::Button*>(title->findByName("btn_moregame"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isVisible(), GetParam().mutualPush);
    // A hidden button takes no taps; its handler still refuses when it is reached.
    title->onButtonClick(button, engine::ui::TouchEventType::ENDED);
    // The handler ran in both cases, so a count of 0 with the switch off comes from its own check
    // and not from the button being hidden.
    EXPECT_EQ(asked("QVTolm", "showOppoMoreGame"), GetParam().pagesOpened);
}

INSTANTIATE_TEST_SUITE_P(Switches, MoreGames,
                         ::testing::Values(SwitchCase{"On", true, 1}, SwitchCase{"Off", false, 0}),
                         engine::testing::CaseName());

TEST_F(Title, ThePrivacyButtonOpensThePlatformsPrivacyPage) {
    showTitle();
    tapTitle("btn_privacy");
    EXPECT_EQ(asked("ZNSystemFunction", "showPrivacy"), 1);
}

TEST_F(Title, TheBackKeyAsksWhetherToQuitAndGoesNoFurther) {
    // A layer that entered before the title would be asked next.
    engine::Scene* next = engine::Scene::create();
    DGLayer* below = DGLayer::create();
    int askedBelow = 0;
    // Counts each time this layer is asked about the back key; a key that the title passed on
    // would leave askedBelow at 1.
    below->setBackFunc([&askedBelow] { return ++askedBelow > 0; });
    next->addChild(below);
    // Added after `below`, so the title enters later and is asked about the back key first. The
    // scene is built by hand here to get that order.
    next->addChild(HomeScene::create());
    engine::Director::getInstance()->replaceScene(next);
    // Lets the scene change take effect, so that the title is running when the key is pressed.
    engine.step();
    engine.pressBack();
    EXPECT_EQ(asked("ZNSystemFunction", "popAlertDialog"), 1);
    EXPECT_EQ(javatest::script::lastArgs("ZNSystemFunction", "popAlertDialog"),
              (std::vector<std::string>{"确认退出游戏吗？", "取消"}));
    EXPECT_EQ(askedBelow, 0);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), next) << "the title stays";
}

TEST_F(Title, TheAgeBadgeOpensOneAdvicePopupWhichItsOkButtonCloses) {
    showTitle();
    tapTitle("_Age");
    Node* popup = title->getAgePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(played("sound/ui/bt_pop.mp3"), 1u);
    auto* text = dynamic_cast<engine::ui::Text*>(popup->findByName("Text"));
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->isIgnoreContentAdaptWithSize()) << "the text wraps in its box";
    engine.advance(0.5);  // "in" has ended
    // The popup covers the badge: a press reaches it only from code. It opens no second popup, which would
    // leave the first with no way to close.
    title->onButtonClick(title->getAgeButton(), engine::ui::TouchEventType::ENDED);
    EXPECT_EQ(title->getAgePopup(), popup);
    EXPECT_EQ(played("sound/ui/bt_pop.mp3"), 1u);

    tapOn(popup, "btn_ok");
    // Five frames in, the closing animation is still playing, so the popup must still have its
    // parent. The half second that follows lets it finish, and only then does getAgePopup() return
    // null.
    engine.step(5);
    EXPECT_EQ(popup->getParent(), title->getUILayer()) << "it plays \"out\" first";
    engine.advance(0.5);
    EXPECT_EQ(title->getAgePopup(), nullptr);
    tapTitle("_Age");
    EXPECT_NE(title->getAgePopup(), nullptr) << "a new one opens once the first has gone";
}

TEST_F(Title, AFreeTouchSparklesAndTheSparkleAndPlayBurstClearThemselves) {
    showTitle();
    engine.tap(Vec2(320, 560));  // open sky, no button there
    EXPECT_EQ(particlesUnder(title->getContentLayer()), 1);
    engine.tap(centreOf(title->getPlayButton()));
    // This is still the sparkle from the sky tap; 2 here would mean that the press on the button
    // had started another one.
    EXPECT_EQ(particlesUnder(title->getContentLayer()), 1) << "the button took that touch";
    EXPECT_EQ(particlesUnder(title->getPlayButton()), 1) << "the play burst";
    engine.advance(3.0);
    EXPECT_EQ(particlesUnder(title->getContentLayer()), 0);
    EXPECT_EQ(particlesUnder(title->getPlayButton()), 0);
}

TEST_F(Title, EnteringStartsTheMusicRaisesTheForegroundAndBringsTheLogoIn) {
    showTitle();
    EXPECT_EQ(musicPlayed("sound/bg/home.mp3"), 1u);
    EXPECT_EQ(played("sound/model/home.mp3"), 1u);
    EXPECT_EQ(asked("QVTolm", "setPromotionVisible"), 1);
    // Kept as the base, so the later check measures the 200 units of travel and does not depend on
    // where the layout puts the table.
    const float start = title->getTable()->getPositionY();
    engine::ui::Timeline* timeline = title->getActionTimeLine();
    // Frames 28 and 30 bracket the change of animation, half a second in; 30 frames later the
    // table has finished its rise.
    engine.step(28);
    EXPECT_EQ(timeline->getCurrentAnimationName(), "logo_default");
    engine.step(2);
    EXPECT_EQ(timeline->getCurrentAnimationName(), "logo_in");
    engine.step(30);
    EXPECT_FLOAT_EQ(title->getTable()->getPositionY(), start + 200);
    engine.advance(1.0);
    EXPECT_EQ(timeline->getCurrentAnimationName(), "logo_standby");
    EXPECT_TRUE(timeline->isLooping());
}

TEST_F(Title, TheOfferWallsRewardIsShownOnTheTitleAndPaidIntoTheWalletOnce) {
    showTitle();
    // The wallet is compared with its balance before the reward, so the amount it starts with does
    // not matter.
    const int before = KVRManager::getInstance()->getTotalVGC();
    tapTitle("btn_freegifts");
    EXPECT_EQ(asked("ZNAnalytics", "sendEvent"), 1);
    EXPECT_EQ(javatest::script::lastArgs("ZNAnalytics", "sendEvent")[0], "ClickIntegralWallID");
    EXPECT_EQ(asked("QVMoreGame", "showIntegralWall"), 1);
    deliver(0);  // our wall pays 10 a moment after it opens
    Node* popup = title->getChildByName(IntegralWallReward::POPUP_NAME);
    ASSERT_NE(popup, nullptr) << "on the title layer itself";
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(popup->findByName("quantity"))->getString(), "+10");
    engine.advance(0.5);
    tapOn(popup, "btn_get");
    // A quick second tap, three frames after the first and before the popup has had time to finish
    // closing. Paying on both would give before + 20.
    engine.step(3);
    tapOn(popup, "btn_get");
    engine.advance(1.0);
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), before + 10);
    EXPECT_EQ(title->getChildByName(IntegralWallReward::POPUP_NAME), nullptr);
}

TEST_F(Title, ARewardThatCameWhileNoTitleWasUpIsShownWhenTheTitleEnters) {
    IntegralWallReward::openWall();  // pays 10
    // "(I)V" is the JNI signature of a method that takes one int and returns nothing. This 25
    // joins the wall's 10 while no title can show either, so one popup carries the sum, 35.
    javatest::callVoid(partner, "reportReward", "(I)V", 25);
    deliver(0);
    showTitle();
    Node* popup = title->getChildByName(IntegralWallReward::POPUP_NAME);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(popup->findByName("quantity"))->getString(), "+35");
}

}  // namespace

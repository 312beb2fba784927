// The button bar on the shipped layouts, driven by real taps: the button table (first matching row, its
// sound, the delegate after every ended touch and never for other phases), the phone's pages the rows open
// through our Java side, the buttons shown per release platform, the fold and music check boxes, the level
// badge on "btn_lv", the back key passing through, and which bar hears the share results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/config/GamePlatform.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVLayer.h"
#include "depends/component/ui/DGLayer.h"
#include "depends/component/ui/PopDialog.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Clock.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Timeline.h"
#include "scene/LoadingScene.h"
#include "scene/SceneEnter.h"
#include "tests/Classes/depends/component/ui/ButtonBarTest.h"

using engine::Color4B;
using engine::Node;
using engine::Vec2;
using engine::testing::centreOf;
using engine::ui::Button;
using engine::ui::CheckBox;
using engine::ui::TouchEventType;

namespace {

constexpr const char* CLICK = "sound/ui/bt_common.mp3";
constexpr const char* CAMERA = "sound/ui/bt_camera.mp3";

class ButtonBar : public bartest::ButtonBarTest {};

// The two counts are exact, so a row that plays the wrong sound fails on both, and a silent row is
// stated as 0 and 0.
struct RowCase {
    const char* name;
    bool preview;
    const char* button;     // the layout's button that is tapped
    const char* renamedTo;  // "" to keep its name, else the name the tapped button is given first
    size_t clicks;
    size_t cameras;
};

class ButtonBarRows : public ButtonBar, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ButtonBarRows, EveryEndedTapRunsItsRowsSoundAndThenReachesTheDelegate) {
    const RowCase& c = GetParam();
    makeBar("res/btn_ui.csb", c.preview);
    if (c.preview) {
        // Outside the preview this button is hidden and 200 lower, so a real tap would miss it. It
        // is shown and moved to a reachable spot without going through the preview's animation.
        barButton("btn_photos")->setVisible(true);  // as in the preview
        barButton("btn_photos")->setPosition(Vec2(320, 300));
    }
    Button* button = barButton(c.button);
    ASSERT_NE(button, nullptr);
    if (*c.renamedTo != '\0') {
        // The bar picks the row by the name the button carries when it is touched, so one visible
        // button can stand in for rows whose own button is not on the screen.
        button->setName(c.renamedTo);
    }
    engine.tap(centreOf(button));
    EXPECT_EQ(played(CLICK), c.clicks);
    EXPECT_EQ(played(CAMERA), c.cameras);
    // Expected in every case, including names that match no row: the delegate hears the ended
    // touch whether or not a row ran, and hears it once.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].sender, button);
    EXPECT_EQ(heard[0].type, TouchEventType::ENDED);
}

// The done, photos and close rows count only on a bar made with the preview, so without it they
// are as silent as an unknown name. The save row clicks even with no frame open, and the share row
// makes no sound of its own.
INSTANTIATE_TEST_SUITE_P(
    Rows, ButtonBarRows,
    ::testing::Values(RowCase{"Map", false, "btn_map", "", 1, 0},
                      RowCase{"Next", false, "btn_next", "", 1, 0},
                      RowCase{"NameInNoRow", false, "btn_next", "btn_somewhere", 0, 0},
                      RowCase{"DoneWithoutPreview", false, "btn_next", "btn_done", 0, 0},
                      RowCase{"PhotosWithoutPreview", false, "btn_next", "btn_photos", 0, 0},
                      RowCase{"CloseWithoutPreview", false, "btn_next", "btn_close", 0, 0},
                      RowCase{"SaveWithoutAFrame", false, "btn_next", "btn_save", 1, 0},
                      RowCase{"ShareIsSilent", false, "btn_next", "btn_share", 0, 0},
                      RowCase{"PhotosInPreview", true, "btn_photos", "", 0, 1},
                      RowCase{"DoneInPreview", true, "btn_done", "", 1, 0}),
    engine::testing::CaseName());

TEST_F(ButtonBar, ATouchThatIsCancelledOrMovedOffDoesNothingAndReachesNoDelegate) {
    makeBar("res/btn_ui.csb", false);
    const Vec2 map = centreOf(barButton("btn_map"));
    engine.touchBegan(map);
    // The finger leaves the button before it is lifted, so the release does not count as an ended
    // touch on the button. The second gesture starts on the button and is cancelled there.
    engine.touchMoved(map + Vec2(300, -400));
    engine.touchEnded(map + Vec2(300, -400));
    engine.touchBegan(map);
    engine.touchCancelled(map);
    // The delegate is not told of the began, moved or cancelled phases either, so a screen can
    // treat each call as a completed press.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(played(CLICK), 0u);
}

TEST_F(ButtonBar, WithoutADelegateOnlyTheRowRuns) {
    makeBar("res/btn_ui.csb", false);
    // The row's click must still be heard, so a missing delegate may skip only the forwarding, not
    // the row before it.
    bar->setDelegate(nullptr);
    tapBar("btn_map");
    EXPECT_EQ(played(CLICK), 1u);
}

TEST_F(ButtonBar, HomeAsksThroughTheConfirmDialogAndItsYesLeavesForTheTitle) {
    usePhone();
    SceneEnter::getInstance();  // the game's switcher, as the launch builds it
    makeBar("res/btn_ui.csb", false);
    // The home button sits in the folded menu, so the menu is opened first and given 0.3 s to
    // unfold before the tap.
    tapBar("fold");
    engine.advance(0.3);
    tapBar("btn_home");
    EXPECT_EQ(played(CLICK), 1u);
    // The tap on "fold" leaves no trace in either count: it has a sound of its own, and check
    // boxes are not forwarded to the delegate.
    EXPECT_EQ(heard.size(), 1u);
    PopDialog* dialog = nullptr;
    // Keeps the first dialog found among the scene's children. The rating dialog in the next test
    // is looked for on the bar instead, because the two rows open theirs on different parents.
    for (Node* child : scene->getChildren()) {
        dialog = dialog ? dialog : dynamic_cast<PopDialog*>(child);
    }
    ASSERT_NE(dialog, nullptr) << "on the running scene";
    // One frame passes before the dialog's text is examined, and a further 0.3 s before its button
    // is tapped.
    engine.step();
    EXPECT_TRUE(dialog->getRootNode()->findByName("text_exit")->isVisible()) << "the exit question";
    engine.advance(0.3);
    tapOn(dialog->getRootNode(), "btn_confirm");
    engine.advance(0.8);
    // While the scenes change, the running scene is the transition itself, so the destination has
    // to be read from its incoming scene.
    auto* fade = dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(dynamic_cast<LoadingScene*>(fade->getInScene()), nullptr) << "through the loading scene";
}

TEST_F(ButtonBar, TheRateUsRowAsksThroughTheRatingDialogAndItsYesOpensTheStorePage) {
    usePhone();
    makeBar("res/btn_ui.csb", false);
    // The handler is called directly because the menu is folded and a tap could not reach the
    // button. The delegate and sound logic is the same as for a real touch that has ended.
    bar->onButtonClick(barButton("btn_rateus"), TouchEventType::ENDED);  // in the folded menu
    PopDialog* dialog = nullptr;
    for (Node* child : bar->getChildren()) {
        dialog = dialog ? dialog : dynamic_cast<PopDialog*>(child);
    }
    ASSERT_NE(dialog, nullptr) << "the dialog opens on the bar";
    ASSERT_NE(dialog->getRootNode()->findByName("star_1"), nullptr) << "the rating layout";
    engine.advance(0.3);
    tapOn(dialog->getRootNode(), "btn_confirm");
    engine.advance(0.8);
    // The store page is asked for only after the player confirms, and exactly once.
    EXPECT_EQ(asked("ZNSystemFunction", "rating"), 1);
}

TEST_F(ButtonBar, TheUnnamedButtonOpensMoreGamesAndTheParentsButtonThePrivacyPage) {
    usePhone();
    makeBar("res/btn_ui.csb", false);
    Button* moreGames = nullptr;
    // This button has no name in the layout, so it is recognised as a Button in the menu whose
    // name is empty. Giving it a name in the layout would break both this search and the row that
    // matches it.
    for (Node* child : barNode("fold_menu")->getChildren()) {
        if (auto* button = dynamic_cast<Button*>(child); button && button->getName().empty()) {
            moreGames = button;
        }
    }
    ASSERT_NE(moreGames, nullptr);
    bar->onButtonClick(moreGames, TouchEventType::ENDED);
    // Also called directly: the parents button is hidden on all the platforms tested below, yet
    // its row must keep working.
    bar->onButtonClick(barButton("btn_forparrents"), TouchEventType::ENDED);
    EXPECT_EQ(asked("ZNSystemFunction", "showMoreGame"), 1);
    EXPECT_EQ(asked("ZNSystemFunction", "showPrivacy"), 1);
    // Both rows give the common click, and both presses go on to the delegate after the phone's
    // page has been asked for.
    EXPECT_EQ(played(CLICK), 2u);
    EXPECT_EQ(heard.size(), 2u);
}

// The music box reads the other way round from the audio state: selected means muted, which is why
// only the case with audio off expects it selected.
struct PlatformCase {
    const char* name;
    int platform;
    bool audioOn;
    bool musicShown;
    bool musicSelected;
    bool rateUsShown;
};

class ButtonBarPlatforms : public ButtonBar, public ::testing::WithParamInterface<PlatformCase> {
  protected:
    void TearDown() override {
        // The platform is static and outlives the test, so it is put back here even when a check
        // in the body has failed.
        GamePlatform::setPlatform(0);  // the game's, for the next test
        ButtonBar::TearDown();
    }
};

TEST_P(ButtonBarPlatforms, ShowTheMusicSwitchOnPlatformsTwoAndThreeAndHideRateUsOnThree) {
    const PlatformCase& c = GetParam();
    // Platform and audio state are both set before the bar is made, because the buttons are
    // checked right after makeBar with no frame in between.
    GamePlatform::setPlatform(c.platform);
    if (!c.audioOn) {
        ZNAudioUtil::getInstance()->closeAllAudio();
    }
    makeBar("res/btn_ui.csb", false);
    auto* music = dynamic_cast<CheckBox*>(barNode("btn_music"));
    EXPECT_EQ(music->isVisible(), c.musicShown);
    // Hidden and disabled go together, so an invisible music box cannot be switched by a stray
    // touch.
    EXPECT_EQ(music->isEnabled(), c.musicShown);
    EXPECT_EQ(music->isSelected(), c.musicSelected);
    EXPECT_EQ(barButton("btn_rateus")->isVisible(), c.rateUsShown);
    EXPECT_FALSE(barButton("btn_forparrents")->isVisible()) << "the parents button stays hidden everywhere";
    EXPECT_FALSE(barButton("btn_forparrents")->isEnabled());
    // The audio state belongs to a shared instance, so the muted case has to switch it on again or
    // the tests that follow would start silent.
    ZNAudioUtil::getInstance()->openAllAudio();
}

// Platforms 0 and 1 expect the same bar. Platform 2 appears twice, once for each audio state, and
// 3 is the only one that loses the rating button.
INSTANTIATE_TEST_SUITE_P(Platforms, ButtonBarPlatforms,
                         ::testing::Values(PlatformCase{"TheGames", 0, true, false, false, true},
                                           PlatformCase{"OneLikeTheGames", 1, true, false, false, true},
                                           PlatformCase{"TwoWithSound", 2, true, true, false, true},
                                           PlatformCase{"TwoMuted", 2, false, true, true, true},
                                           PlatformCase{"Three", 3, true, true, false, false}),
                         engine::testing::CaseName());

TEST_F(ButtonBar, TheFoldBoxOpensAndClosesTheMenuWithItsSoundAndTheMusicBoxSwitchesAllAudio) {
    makeBar("res/btn_ui.csb", false);
    engine::ui::Timeline* timeline = bar->getActionTimeLine();
    // The animation's name is checked straight after the tap, and the menu's scale only after 0.3
    // s, when the unfolding has ended.
    tapBar("fold");
    EXPECT_EQ(timeline->getCurrentAnimationName(), "btn_fold_open");
    engine.advance(0.3);
    EXPECT_FLOAT_EQ(barNode("fold_menu")->getScaleY(), 1.0f);
    tapBar("fold");
    EXPECT_EQ(timeline->getCurrentAnimationName(), "btn_fold_unfold");
    // Opening and closing share one sound, so two taps give two plays.
    EXPECT_EQ(played("sound/ui/bt_folder.mp3"), 2u);
    EXPECT_TRUE(heard.empty()) << "check boxes are not forwarded";

    auto* music = dynamic_cast<CheckBox*>(barNode("btn_music"));
    // On the default platform this box is hidden and disabled, so it is switched on by hand to
    // take real taps.
    music->setVisible(true);
    music->setEnabled(true);
    // Lets the closing animation finish before the menu is opened again; the music box can be
    // tapped only while the menu is unfolded.
    engine.advance(0.3);
    tapBar("fold");
    engine.advance(0.3);
    tapBar("btn_music");
    // The first tap selects the box and mutes everything, the second clears it and brings the
    // sound back.
    EXPECT_FALSE(ZNAudioUtil::getInstance()->getAudioState());
    tapBar("btn_music");
    EXPECT_TRUE(ZNAudioUtil::getInstance()->getAudioState());
    EXPECT_TRUE(heard.empty());
}

// The corner button differs between the layouts, so each case names its own together with the
// colour expected there.
struct PictureCase {
    const char* name;
    const char* layout;
    const char* corner;  // the button in the top left corner
    Color4B cornerColour;
};

class ButtonBarPictures : public ButtonBar, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ButtonBarPictures, DrawTheBarWithItsBadgeBesideTheStarCounter) {
    const PictureCase& c = GetParam();
    // An opaque backdrop at z-order 0, under the bar and the counter, so the sampled pixels do not
    // depend on whatever the frame held before.
    scene->addChild(engine::LayerColor::create(Color4B(250, 235, 245, 255)), 0);
    makeBar(c.layout, false);
    bar->playUIAction("default", false);
    KVRManager::getInstance()->addVGC(128);
    CoinLayer* counter = CoinLayer::create("res/star.csb");
    scene->addChild(counter, 110);
    // The picture is taken after 2.1 s, so it shows the screen after the bar's "default" animation
    // was started and not its first frame.
    engine.advance(2.1);
    engine::Image* screen = writeScreen(std::string("bar-") + c.name);
    ASSERT_NE(screen, nullptr);
    // The sample is 25 above the button's centre, and each colour may differ by up to 8, which
    // leaves room for blending and scaling when the picture is drawn.
    engine::testing::expectNear(colourAt(screen, centreOf(barButton(c.corner)) + Vec2(0, 25)), c.cornerColour,
                                8, c.corner);
    engine::testing::expectNear(colourAt(screen, centreOf(counter->getRootNode()->findByName("star"))),
                                Color4B(255, 200, 40, 255), 8, "the counter's star");
    engine::testing::expectNear(colourAt(screen, centreOf(bar->getLVLayer()->getRole())),
                                Color4B(250, 215, 190, 255), 8, "the portrait");
}

INSTANTIATE_TEST_SUITE_P(Layouts, ButtonBarPictures,
                         ::testing::Values(PictureCase{"Activities", "res/btn_ui.csb", "btn_map",
                                                       Color4B(70, 120, 210, 255)},
                                           PictureCase{"TitleAndMap", "res/btn_map_ui.csb", "btn_home",
                                                       Color4B(240, 150, 40, 255)}),
                         engine::testing::CaseName());

TEST_F(ButtonBar, ALayoutlessBarHasNoButtonsAndPlaysNothing) {
    makeBar("", false);
    EXPECT_EQ(bar->getRootNode(), nullptr);
    // With no layout there is no timeline to play on, so both calls must return quietly instead of
    // reaching through a null pointer.
    bar->playUIAction("btn_in", false);
    bar->playEnterAction();
    EXPECT_NE(bar->getLVLayer(), nullptr) << "the badge is made all the same";
    // The badge normally hangs on the layout's "btn_lv" node. Without that holder it has no
    // parent, so callers may use it but must not expect it on the screen.
    EXPECT_EQ(bar->getLVLayer()->getParent(), nullptr);
}

TEST_F(ButtonBar, CarriesTheLevelBadgeOnItsLevelHolder) {
    // The level is stored before the bar is made, so the badge shows 4 as soon as it is created,
    // with no later update.
    putLevel(4, {});
    makeBar("res/btn_map_ui.csb", false);
    LVLayer* badge = bar->getLVLayer();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getParent(), barNode("btn_lv"));
    // An anchor at (0, 0) places the badge by its lower left corner, which its position on the
    // holder relies on.
    EXPECT_EQ(badge->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(badge->getLvLbl()->getString(), "等级4");
}

TEST_F(ButtonBar, PassesTheBackKeyOnToTheScreenBelow) {
    auto* screen = DGLayer::create();
    int backs = 0;
    // Returns true from the first call on, so the screen reports the key as handled.
    screen->setBackFunc([&backs] { return ++backs > 0; });
    scene->addChild(screen);
    bar = UIButtonLayer::create("res/btn_ui.csb", false);
    // The bar is a child of the screen and lies above it. A count of exactly 1 shows that the bar
    // neither keeps the key for itself nor causes it to be delivered twice.
    screen->addChild(bar);
    engine.step();
    engine.pressBack();
    EXPECT_EQ(backs, 1);
}

TEST_F(ButtonBar, ShareResultsReachTheLatestBarAndAreDroppedOnceItHasGone) {
    usePhone();
    jobject share = phone[2];
    UIButtonLayer* first = makeBar("res/btn_ui.csb", true);
    // Making the second bar takes the share results away from the first, although the first is
    // still on the scene.
    UIButtonLayer* second = makeBar("res/btn_ui.csb", true);
    auto gifts = [](UIButtonLayer* on) { return on->getChildByName("gift_root") != nullptr; };

    javatest::callVoid(share, "reportResult", "(I)V", 1);
    deliver(0);
    EXPECT_FALSE(gifts(first));
    EXPECT_TRUE(gifts(second));
    EXPECT_EQ(asked("ZNAnalytics", "sendEvent"), 1);

    second->removeFromParent();
    engine.step();
    // Without the new slot, a missing gift would prove nothing, because a second share in the same
    // slot is not paid anyway.
    engine::Clock::advance(12 * 3600);  // a new slot, so a result would pay again
    javatest::callVoid(share, "reportResult", "(I)V", 1);
    deliver(0);
    EXPECT_FALSE(gifts(first)) << "the first bar no longer receives results";
    // The count stays at 1 because a result with no receiving bar is not even reported. Removing
    // the latest bar does not hand the results back to the earlier one.
    EXPECT_EQ(asked("ZNAnalytics", "sendEvent"), 1) << "the result was dropped";
}

}  // namespace

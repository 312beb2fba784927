// The settings popup on the shipped layout, through real taps and drags: the check boxes show and switch
// the sounds (stored at once), the one slider sets both volumes (stored when the popup goes) and reads the
// stored volume back as the percent it was set at, the buttons, the native ad and the version, and the
// back key passing on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "depends/component/ui/DGLayer.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/SettingLayer.h"
#include "tests/Classes/component/progress/RewardScreenTest.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr const char* CLOSE_SOUND = "sound/ui/close.mp3";

// Base fixture of the popup's tests. Each test prepares switches or stored volumes first, then
// calls open(), because slideTo() and the checks go through the `popup` that open() sets.
class Settings : public rewardtest::RewardScreenTest {
  protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        usePhone();
    }

    // Opens the popup on the running scene as the map does and lets "in" play out.
    SettingLayer* open() {
        SettingLayer::showInNode(scene, nullptr);
        // showInNode() hands nothing back here, so the popup is looked up among the scene's
        // children by type. A child of another type leaves `popup` as it was, which lets a test
        // put its own layer in the scene first.
        for (Node* child : scene->getChildren()) {
            popup = dynamic_cast<SettingLayer*>(child) ? dynamic_cast<SettingLayer*>(child) : popup;
        }
        EXPECT_NE(popup, nullptr);
        engine.advance(0.5);
        return popup;
    }
    // Presses the slider at `fraction` of its width (the ball jumps there) and lets go.
    void slideTo(float fraction) {
        engine::ui::Slider* slider = popup->getVolumeSlider();
        const engine::Size& size = slider->getContentSize();
        // The point is worked out in the slider's own space and then turned into world space for
        // the tap. With fraction 0.3 it lies 30 % along the width at half the height, so the
        // slider should read 30.
        engine.tap(slider->convertToWorldSpace(Vec2(size.width * fraction, size.height / 2)));
    }
    // Switches the music or the effects off, as the player did before.
    static void switchOff(bool music, bool effects) {
        // A false flag leaves that sound as it is and does not switch it on. Callers run this
        // before open(), so the popup finds the switches already set.
        ZNAudioUtil* sound = ZNAudioUtil::getInstance();
        if (music) {
            sound->closeBgMusic();
        }
        if (effects) {
            sound->closeAllEffect();
        }
    }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    SettingLayer* popup = nullptr;
};

struct SwitchCase {
    const char* name;
    bool musicOn;
    bool effectsOn;
    // GoogleTest finds this through the argument's type and prints the case's name instead of its
    // raw bytes when a check fails.
    friend void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }
};

class Boxes : public Settings, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Boxes, ABoxIsSelectedWhileItsSoundIsOff) {
    // The cases say what is on while switchOff() takes what to turn off, hence the negations.
    // MusicOff {false, true} becomes switchOff(true, false).
    switchOff(!GetParam().musicOn, !GetParam().effectsOn);
    open();
    EXPECT_EQ(popup->getMusicCheckBox()->isSelected(), !GetParam().musicOn);
    EXPECT_EQ(popup->getEffectCheckBox()->isSelected(), !GetParam().effectsOn);
}

INSTANTIATE_TEST_SUITE_P(Switches, Boxes,
                         ::testing::Values(SwitchCase{"BothOn", true, true},
                                           SwitchCase{"MusicOff", false, true},
                                           SwitchCase{"EffectsOff", true, false}),
                         engine::testing::CaseName());

TEST_F(Settings, TappingABoxSwitchesItsSoundAtOnceAndTheMusicComesBackWithTheMapsTrack) {
    open();
    tapOn(popup, "btn_music");
    // The default is the opposite of the expected value, so a key that was never written would
    // read true and fail. The read after the second tap uses false for the same reason.
    EXPECT_FALSE(store()->getBoolForKey(KEY_BG_MUSIC, true)) << "stored at once";
    EXPECT_FALSE(ZNAudioUtil::getInstance()->getBgMusicState());
    tapOn(popup, "btn_music");
    EXPECT_TRUE(store()->getBoolForKey(KEY_BG_MUSIC, false));
    // back() is the newest audio call, so this has to be read before the effects box is tapped.
    EXPECT_EQ(audio()->getRecord().back().operation, "playBackgroundMusic");
    EXPECT_EQ(audio()->getRecord().back().path, "sound/bg/map_bg.mp3");
    tapOn(popup, "btn_effect");
    EXPECT_FALSE(store()->getBoolForKey(KEY_EFFECT_MUSIC, true));
    EXPECT_FALSE(ZNAudioUtil::getInstance()->getEffectState());
}

TEST_F(Settings, TheOneSliderSetsBothVolumesWhichAreStoredWhenThePopupGoes) {
    open();
    EXPECT_EQ(popup->getVolumeSlider()->getPercent(), 100) << "the stored music volume";
    // Half the width gives 50 percent, which reaches the engine as 0.5 for the music and for the
    // effects.
    slideTo(0.5f);
    EXPECT_EQ(popup->getVolumeSlider()->getPercent(), 50);
    EXPECT_TRUE(engine.logContains("_pAudioSlider------->  slide 0.500000"));
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.5f);
    // No slide can give -1, so getting the default back proves that the key is absent while the
    // popup is still open.
    EXPECT_FLOAT_EQ(store()->getFloatForKey(KEY_BG_VOLUME, -1), -1) << "nothing stored yet";
    // Removing the popup is what makes it write. Both keys now hold the 0.5 that the engine has
    // been playing at since the slide.
    popup->removeFromParent();
    EXPECT_FLOAT_EQ(store()->getFloatForKey(KEY_BG_VOLUME, -1), 0.5f);
    EXPECT_FLOAT_EQ(store()->getFloatForKey(KEY_EFFECT_VOLUME, -1), 0.5f);
}

struct SlideCase {
    const char* name;
    bool musicOn;
    bool effectsOn;
    float music;  // the engine's volumes after sliding to 30 %
    float effects;
    friend void PrintTo(const SlideCase& c, std::ostream* out) { *out << c.name; }
};

class Slides : public Settings, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Slides, TheSliderMovesOnlyTheVolumesWhoseSoundIsOn) {
    switchOff(!GetParam().musicOn, !GetParam().effectsOn);
    // Has to come after switchOff(), so the switches are already set when the configuration is
    // loaded, and before the slide, whose effect is measured against it. A sound that is off is
    // expected at 0 and must still be there after sliding to 0.3.
    ZNAudioUtil::getInstance()->loadAudioConfig();  // the engine's volumes as a launch sets them
    open();
    slideTo(0.3f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), GetParam().music);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), GetParam().effects);
}

INSTANTIATE_TEST_SUITE_P(Switches, Slides,
                         ::testing::Values(SlideCase{"BothOn", true, true, 0.3f, 0.3f},
                                           SlideCase{"MusicOff", false, true, 0.0f, 0.3f},
                                           SlideCase{"BothOff", false, false, 0.0f, 0.0f}),
                         engine::testing::CaseName());

struct VolumeCase {
    const char* name;
    float stored;
    int shown;
    friend void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.name; }
};

class StoredVolumes : public Settings, public ::testing::WithParamInterface<VolumeCase> {};

// In single precision 0.53 times 100 is a hair under 53: cut off, it would read back as 52.
TEST_P(StoredVolumes, TheSliderShowsTheStoredVolumeAsTheWholePercentItWasSetAt) {
    // Stored before open(), because the slider takes its position from the stored music volume
    // when the popup is built. The cases include both ends of the range, 0 and 100.
    ZNAudioUtil::getInstance()->setBgMusicVolume(GetParam().stored);
    open();
    EXPECT_EQ(popup->getVolumeSlider()->getPercent(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Volumes, StoredVolumes,
                         ::testing::Values(VolumeCase{"FiftyThree", 0.53f, 53},
                                           VolumeCase{"FiftyNine", 0.59f, 59}, VolumeCase{"Seven", 0.07f, 7},
                                           VolumeCase{"Silent", 0.0f, 0}, VolumeCase{"Full", 1.0f, 100}),
                         engine::testing::CaseName());

TEST_F(Settings, EveryButtonClicksAndCloseTakesThePopupAwayAfterItsOutAnimation) {
    open();
    for (const char* legal :
         {"user_protocol", "privacy_policy", "kids_user_protocol", "kids_privacy_policy"}) {
        EXPECT_FALSE(popup->getRootNode()->findByName(legal)->isVisible()) << legal;
    }
    tapOn(popup, "btn_regard");
    // The counts of sounds are running totals: the first button brings the close sound to 1 and
    // btn_close brings it to 2.
    EXPECT_EQ(asked("QVTolm", "showUserCenter"), 1);
    EXPECT_EQ(played(CLOSE_SOUND), 1u);
    tapOn(popup, "btn_close");
    EXPECT_EQ(played(CLOSE_SOUND), 2u);
    // Five frames are too few for "out" to end, so the popup must still hang on the scene. The
    // half second after that is enough for it to finish and be removed.
    engine.step(5);
    EXPECT_EQ(popup->getParent(), scene) << "\"out\" plays first";
    engine.advance(0.5);
    // The popup was the scene's one child, so an empty list means that it has gone.
    EXPECT_EQ(scene->getChildren().size(), 0u);
    EXPECT_EQ(asked("QVAdsManager", "hideNative"), 1);
}

TEST_F(Settings, WhileOpenItShowsTheSettingsNativeAdAndTheAppsVersion) {
    open();
    EXPECT_EQ(asked("QVAdsManager", "showNative"), 1);
    // The arguments of the last call are compared as strings, in the order in which they were
    // passed.
    EXPECT_EQ(javatest::script::lastArgs("QVAdsManager", "showNative"),
              (std::vector<std::string>{"50", "-20", "540", "300", "setting"}));
    auto* version = dynamic_cast<engine::ui::Text*>(popup->getRootNode()->findByName("versioncode"));
    // A fatal check, because the next line reads through the pointer. It also fails if the node
    // exists but is not a text.
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getString(), "v1.0.0");
}

TEST_F(Settings, TheBackKeyPassesOnToTheScreenBelow) {
    DGLayer* below = DGLayer::create();
    int askedBelow = 0;
    // The function counts its calls and returns true from the first one on, so the layer below
    // reports the key as handled.
    below->setBackFunc([&askedBelow] { return ++askedBelow > 0; });
    // Added before open(), which puts the popup on top. The count of 1 then shows that the key got
    // past the popup and was delivered once.
    scene->addChild(below);
    open();
    engine.pressBack();
    EXPECT_EQ(askedBelow, 1);
}

}  // namespace

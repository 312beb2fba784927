// The audio front over the engine's recording audio engine and the real stored settings: switches, volumes,
// the remembered track and the voice-line lock timed by the engine's scheduler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/EngineTest.h"

using engine::AudioEngine;
using engine::UserDefault;

namespace {

class ZNAudioUtilTest : public engine::testing::EngineTest {
  protected:
    // Loading the settings sets the engine's volumes, which the engine records as calls, so the
    // record is cleared after it.
    void SetUp() override {
        audio.loadAudioConfig();
        AudioEngine::getInstance()->clearRecord();
    }

    // The music and effect calls made since the last look, as "operation path" texts (" loop" appended for
    // a looped play), volume calls left out.
    std::vector<std::string> playCalls() {
        std::vector<std::string> calls;
        for (const auto& call : AudioEngine::getInstance()->getRecord()) {
            // Switching a channel changes volumes too; leaving those calls out keeps the expected
            // lists to what is started, stopped or resumed.
            if (call.operation.find("Volume") != std::string::npos) {
                continue;
            }
            std::string text = call.operation;
            if (!call.path.empty()) {
                text += " " + call.path;
            }
            if (call.loop) {
                text += " loop";
            }
            calls.push_back(text);
        }
        AudioEngine::getInstance()->clearRecord();
        return calls;
    }

    // Stores the switches and reloads them, as a later run would read them.
    void storeSwitches(bool all, bool bg, bool effect) {
        // The switches are written straight to the store, not through the close methods, so no
        // music is stopped and the remembered track is kept. Some tests below depend on that.
        UserDefault* store = UserDefault::getInstance();
        store->setBoolForKey(KEY_ALL_AUDIO, all);
        store->setBoolForKey(KEY_BG_MUSIC, bg);
        store->setBoolForKey(KEY_EFFECT_MUSIC, effect);
        audio.loadAudioConfig();
        AudioEngine::getInstance()->clearRecord();
    }

    ZNAudioUtil audio;
};

TEST_F(ZNAudioUtilTest, FirstRunHasEverythingOnAtFullVolume) {
    // The engine starts away from full volume so that the 1.0 read below can only come from
    // loading the settings.
    AudioEngine::getInstance()->setBackgroundMusicVolume(0.3f);
    AudioEngine::getInstance()->setEffectsVolume(0.3f);
    audio.loadAudioConfig();
    EXPECT_TRUE(audio.getAudioState());
    EXPECT_TRUE(audio.getBgMusicState());
    EXPECT_TRUE(audio.getEffectState());
    EXPECT_FLOAT_EQ(audio.getBgVolume(), 1.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
}

TEST_F(ZNAudioUtilTest, StoredSwitchesAndVolumesSurviveARestart) {
    audio.setBgMusicVolume(0.25f);
    audio.setEffectMusicVolume(0.5f);
    audio.closeAllEffect();  // saves everything, the volumes included
    // Dropping the instance throws away what is held in memory, so the next one can return only
    // what was really saved.
    UserDefault::destroyInstance();

    // A second object has none of the first one's state and has to take everything from the store,
    // as after a restart.
    ZNAudioUtil later;
    later.loadAudioConfig();
    EXPECT_TRUE(later.getBgMusicState());
    EXPECT_FALSE(later.getEffectState());
    EXPECT_FLOAT_EQ(later.getBgVolume(), 0.25f);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.25f);
    // Effects are switched off, so the engine's effects volume is 0 whatever the stored volume.
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey(KEY_EFFECT_VOLUME), 0.5f);
}

// The second request for a.mp3 adds no call at all. A different track stops the old one before it
// starts, and an empty path gives the stop without a play.
TEST_F(ZNAudioUtilTest, ARememberedTrackIsNeverRestartedAndAnEmptyOneStopsTheMusic) {
    audio.playBackGroundMusic("sound/a.mp3");
    audio.playBackGroundMusic("sound/a.mp3");
    audio.playBackGroundMusic("sound/b.mp3");
    audio.playBackGroundMusic("");
    EXPECT_EQ(playCalls(),
              (std::vector<std::string>{"stopBackgroundMusic", "playBackgroundMusic sound/a.mp3 loop",
                                        "stopBackgroundMusic", "playBackgroundMusic sound/b.mp3 loop",
                                        "stopBackgroundMusic"}));
}

TEST_F(ZNAudioUtilTest, ATrackAskedForWhileMusicIsOffIsRememberedButNotPlayed) {
    // The order matters: closing forgets the track, so a.mp3 is asked for after the close and
    // stays remembered. The next test asks before closing and gets the opposite result.
    audio.closeBgMusic();
    audio.playBackGroundMusic("sound/a.mp3");
    audio.openBgMusic();
    playCalls();
    audio.playBackGroundMusic("sound/a.mp3");
    EXPECT_TRUE(playCalls().empty()) << "the same track is not asked for again";
    audio.playBackGroundMusic("sound/b.mp3");
    EXPECT_EQ(playCalls(),
              (std::vector<std::string>{"stopBackgroundMusic", "playBackgroundMusic sound/b.mp3 loop"}));
}

TEST_F(ZNAudioUtilTest, ClosingTheMusicForgetsTheTrackSoReopeningPlaysItAgain) {
    audio.playBackGroundMusic("sound/map.mp3");
    audio.closeBgMusic();
    audio.openBgMusic();
    playCalls();
    audio.playBackGroundMusic("sound/map.mp3");
    EXPECT_EQ(playCalls(),
              (std::vector<std::string>{"stopBackgroundMusic", "playBackgroundMusic sound/map.mp3 loop"}));
    // The default is false, so true here proves that opening the music stored the switch.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey(KEY_BG_MUSIC, false));
}

TEST_F(ZNAudioUtilTest, ResumingStaysSilentWhileMusicIsSwitchedOff) {
    audio.playBackGroundMusic("sound/a.mp3");
    audio.pauseBackgroundMusic();
    storeSwitches(true, false, true);
    audio.resumeBackgroundMusic();
    storeSwitches(true, true, true);
    audio.resumeBackgroundMusic();
    EXPECT_EQ(playCalls(), (std::vector<std::string>{"resumeBackgroundMusic"}));
}

// The last member says whether the effect is expected to be heard; the music switch stays on in
// every case because it must not matter.
struct SilentCase {
    const char* name;
    bool all;
    bool effect;
    bool sounds;
};

class ZNAudioUtilSwitches : public ZNAudioUtilTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(ZNAudioUtilSwitches, EffectsPlayOnlyWithBothSwitchesOn) {
    storeSwitches(GetParam().all, true, GetParam().effect);
    const unsigned once = audio.playEffect("sound/click.mp3", false);
    // The third argument is the sound to stop before the new one starts, which gives the
    // stopEffect between the two plays.
    const unsigned replaced = audio.playEffectWithStop("sound/click.mp3", true, 7);
    if (GetParam().sounds) {
        EXPECT_NE(once, ZNAudioUtil::NO_SOUND);
        EXPECT_NE(replaced, ZNAudioUtil::NO_SOUND);
        EXPECT_EQ(playCalls(), (std::vector<std::string>{"playEffect sound/click.mp3", "stopEffect",
                                                         "playEffect sound/click.mp3 loop"}));
    } else {
        // This is the value with all 32 bits set, what -1 becomes as an unsigned int, so it cannot
        // be mistaken for a small sound id.
        EXPECT_EQ(once, 0xFFFFFFFFu);
        EXPECT_EQ(replaced, 0xFFFFFFFFu);
        EXPECT_TRUE(playCalls().empty()) << "a silent channel neither stops nor plays";
        audio.stopEffectBySoundId(once);  // stopping the silent id is harmless
    }
}

INSTANTIATE_TEST_SUITE_P(, ZNAudioUtilSwitches,
                         ::testing::Values(SilentCase{"BothOn", true, true, true},
                                           SilentCase{"AllAudioOff", false, true, false},
                                           SilentCase{"EffectsOff", true, false, false}),
                         [](const ::testing::TestParamInfo<SilentCase>& param) {
                             return std::string(param.param.name);
                         });

// The id returned by the play is the only handle on a looped effect; the stop must carry that same
// id. The play itself uses neutral settings: normal pitch, centred, full strength.
TEST_F(ZNAudioUtilTest, ALoopedEffectIsStoppedByItsSoundId) {
    const unsigned id = audio.playEffect("sound/brush.mp3", true);
    audio.stopEffectBySoundId(id);
    const auto& record = AudioEngine::getInstance()->getRecord();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[1].operation, "stopEffect");
    EXPECT_EQ(record[1].id, id);
    EXPECT_FLOAT_EQ(record[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(record[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(record[0].value, 1.0f);
}

// The line asked for at 3.9 s is refused and logged, not queued: it does not start when the lock
// ends at 4.0 s, and only the first and third lines are ever played.
TEST_F(ZNAudioUtilTest, OneVoiceLineAtATimeForTheGivenSeconds) {
    audio.playModelEffect("sound/voice1.mp3", 4.0f);
    engine.advance(3.9);
    audio.playModelEffect("sound/voice2.mp3", 4.0f);
    EXPECT_TRUE(engine.logContains("model effect is playing."));
    engine.advance(0.1);
    audio.playModelEffect("sound/voice3.mp3", 4.0f);
    EXPECT_EQ(playCalls(),
              (std::vector<std::string>{"playEffect sound/voice1.mp3", "playEffect sound/voice3.mp3"}));
}

TEST_F(ZNAudioUtilTest, ASilentVoiceLineStillHoldsTheLock) {
    audio.closeAllEffect();
    // Effects are off, so nothing sounds, yet the line takes its 4 seconds. That is why the next
    // line is refused even though effects are on again by then.
    audio.playModelEffect("sound/voice1.mp3", 4.0f);
    audio.openAllEffect();
    audio.playModelEffect("sound/voice2.mp3", 4.0f);
    EXPECT_EQ(engine.logCount("model effect is playing."), 1u);
    engine.advance(4.0);
    audio.playModelEffect("sound/voice2.mp3", 4.0f);
    // The stopAllEffects comes from closing the effects at the start, not from the voice lines.
    EXPECT_EQ(playCalls(), (std::vector<std::string>{"stopAllEffects", "playEffect sound/voice2.mp3"}));
}

// The scheduler never advances here, so the 100 seconds cannot run out and only update can free
// the lock. After 239 calls a line is still refused; the 240th call frees it and the log count
// stays at 1. At 60 frames a second that is 4 seconds, whatever length was asked for.
TEST_F(ZNAudioUtilTest, TheFrameHookFreesTheLockAfter240Frames) {
    audio.playModelEffect("sound/voice1.mp3", 100.0f);
    for (int frame = 0; frame < 239; ++frame) {
        audio.update(1.0f / 60.0f);
    }
    audio.playModelEffect("sound/voice2.mp3", 100.0f);
    EXPECT_EQ(engine.logCount("model effect is playing."), 1u);
    audio.update(1.0f / 60.0f);
    audio.playModelEffect("sound/voice3.mp3", 100.0f);
    EXPECT_EQ(engine.logCount("model effect is playing."), 1u);
}

// The kept value is the given one limited to the range 0 to 1, so 1.5 becomes 1 and -0.2 becomes
// 0.
struct VolumeCase {
    const char* name;
    float given;
    float kept;
};

class ZNAudioUtilVolumes : public ZNAudioUtilTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(ZNAudioUtilVolumes, VolumesAreClampedAndAppliedAtOnce) {
    audio.setBgMusicVolume(GetParam().given);
    audio.setEffectMusicVolume(GetParam().given);
    EXPECT_FLOAT_EQ(audio.getBgVolume(), GetParam().kept);
    // The engine is read without saving or reloading anything, so the setters themselves must pass
    // the limited value on.
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), GetParam().kept);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getEffectsVolume(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(, ZNAudioUtilVolumes,
                         ::testing::Values(VolumeCase{"Above", 1.5f, 1.0f}, VolumeCase{"Below", -0.2f, 0.0f},
                                           VolumeCase{"Inside", 0.4f, 0.4f}),
                         [](const ::testing::TestParamInfo<VolumeCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ZNAudioUtilTest, AVolumeGivenWhileItsChannelIsOffIsNotKept) {
    audio.setBgMusicVolume(0.5f);
    audio.closeBgMusic();
    // With the channel closed the new value is dropped, not held back for later, so 0.5 remains
    // the volume to return to.
    audio.setBgMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(audio.getBgVolume(), 0.5f);
    // Volume changes are not saved until the settings are.
    UserDefault::destroyInstance();
    // The stored 0.5 was written when closeBgMusic saved the settings; setting the volume alone
    // would not have reached the store.
    EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey(KEY_BG_VOLUME), 0.5f);
}

TEST_F(ZNAudioUtilTest, SwitchingAllAudioBackOnPlaysTheRememberedTrackWhateverTheMusicSwitch) {
    audio.playBackGroundMusic("sound/map.mp3");
    // The click has to be played before the switch changes, because no effect plays once all audio
    // is off.
    audio.switchAllAudio();  // off: the click still sounds, then everything stops
    EXPECT_FALSE(audio.getAudioState());
    EXPECT_EQ(playCalls(),
              (std::vector<std::string>{"stopBackgroundMusic", "playBackgroundMusic sound/map.mp3 loop",
                                        "playEffect sound/ui/bt_common.mp3", "stopBackgroundMusic",
                                        "stopAllEffects"}));
    // Switching all audio off stopped the track without forgetting it, unlike closeBgMusic, and
    // storing the switches directly keeps it too. The play below therefore has a path to use, and
    // no stop comes before it.
    storeSwitches(false, false, true);
    audio.switchAllAudio();  // on: no click (audio was off), the track plays although BgMusic is off
    EXPECT_EQ(playCalls(), (std::vector<std::string>{"playBackgroundMusic sound/map.mp3 loop"}));
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey(KEY_ALL_AUDIO, false));
}

TEST_F(ZNAudioUtilTest, SwitchingAllAudioOnWithNoRememberedTrackStartsNothing) {
    // Nothing has been asked for since this object was made, so there is no path to play when
    // audio comes back.
    storeSwitches(false, true, true);
    audio.switchAllAudio();
    EXPECT_TRUE(playCalls().empty());
}

TEST_F(ZNAudioUtilTest, TheAudioStateIgnoresTheMusicAndEffectSwitches) {
    audio.closeBgMusic();
    audio.closeAllEffect();
    EXPECT_TRUE(audio.getAudioState());
    // This form is observed through the volumes: they drop to 0 when audio goes off and return to
    // 1 when it comes on. The effects volume returns as well, although effects had been closed
    // before.
    audio.switchAllAudioByVoice();
    EXPECT_FALSE(audio.getAudioState());
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
    audio.switchAllAudioByVoice();
    EXPECT_TRUE(audio.getAudioState());
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
}

TEST_F(ZNAudioUtilTest, ClosingAndOpeningAllAudioSavesEveryStep) {
    audio.playBackGroundMusic("sound/a.mp3");
    audio.closeAllAudio();
    UserDefault::destroyInstance();
    // The defaults are true, so a switch that was never saved would read as true and fail here.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey(KEY_ALL_AUDIO, true));
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey(KEY_BG_MUSIC, true));
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey(KEY_EFFECT_MUSIC, true));
    // The audio object keeps working after the store was dropped, because it fetches the store
    // again instead of holding on to the old one.
    audio.openAllAudio();
    EXPECT_TRUE(audio.getBgMusicState());
    EXPECT_TRUE(audio.getEffectState());
    playCalls();
    audio.playBackGroundMusic("sound/a.mp3");  // the track was forgotten by closing the music
    EXPECT_EQ(playCalls(),
              (std::vector<std::string>{"stopBackgroundMusic", "playBackgroundMusic sound/a.mp3 loop"}));
}

TEST_F(ZNAudioUtilTest, ARandomEffectIsOneOfTheListAndAnEmptyListPlaysNothing) {
    // The choice is random, so either path is accepted, but exactly one effect must play.
    audio.playRandomEffect({"sound/x.mp3", "sound/y.mp3"});
    EXPECT_TRUE(engine.logContains("================>index:"));
    const auto calls = playCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0] == "playEffect sound/x.mp3" || calls[0] == "playEffect sound/y.mp3") << calls[0];
    // An empty list has no index to choose, so it has to be caught before one is picked.
    audio.playRandomEffect({});
    EXPECT_TRUE(playCalls().empty());
}

}  // namespace

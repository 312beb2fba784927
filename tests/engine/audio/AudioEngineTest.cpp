// The recording audio engine: what each call records, the music state a device would report, and effect ids.
#include "engine/audio/AudioEngine.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Each test drives a fresh engine singleton against a temporary asset folder and then reads back
// three things: the call record, the music getters and the captured log lines. SetUp builds the
// folder, points the file utilities at it and only then creates the engine, while TearDown undoes
// all of it. Time stands still unless a test advances it, so recorded times can be compared
// exactly. Expected ids and record indexes count from the engine's creation, so an extra call
// early in a test shifts the later ones.
class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The files hold plain text, not sound: these tests depend on a path existing, not on its
        // being decoded.
        std::filesystem::create_directories(root + "/sound");
        for (const char* name : {"sound/click.mp3", "sound/bg.mp3", "sound/other.mp3"}) {
            std::ofstream(root + "/" + name) << "audio";
        }
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setAssetRoot(root);
        // A new instance starts with an empty record and hands out effect id 1 first, which the
        // tests count on.
        AudioEngine::destroyInstance();
        audio = AudioEngine::getInstance();
        Clock::setManual(1000);
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does.
        setLogSink(nullptr);
        Clock::setSystem();
        AudioEngine::destroyInstance();
        FileUtils::destroyInstance();
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // The process id and test name keep test programs running side by side out of each other's
    // folders.
    const std::string root = (std::filesystem::temp_directory_path() /
                              ("engine-audio-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                                 .string();
    AudioEngine* audio = nullptr;
    std::vector<std::string> logLines;
};

TEST_F(AudioEngineTest, EffectsAnswerIncreasingIdsAndRecordEveryArgument) {
    const double start = Clock::monotonicSeconds();
    unsigned first = audio->playEffect("sound/click.mp3");
    Clock::advance(0.5);
    unsigned second = audio->playEffect("sound/other.mp3", true, 1.5f, -0.25f, 0.75f);
    audio->pauseEffect(second);
    audio->resumeEffect(second);
    audio->stopEffect(second);
    audio->stopAllEffects();
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);

    const auto& calls = audio->getRecord();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].operation, "playEffect");
    EXPECT_EQ(calls[0].path, "sound/click.mp3");
    EXPECT_EQ(calls[0].time, start);
    EXPECT_EQ(calls[0].id, 1u);
    EXPECT_FALSE(calls[0].loop);
    EXPECT_EQ(calls[0].pitch, 1.0f);  // the defaults: pitch 1, pan 0, gain 1
    EXPECT_EQ(calls[0].pan, 0.0f);
    EXPECT_EQ(calls[0].value, 1.0f);
    EXPECT_DOUBLE_EQ(calls[1].time, start + 0.5);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[1].pitch, 1.5f);
    EXPECT_EQ(calls[1].pan, -0.25f);
    EXPECT_EQ(calls[1].value, 0.75f);
    // The two plays fill entries 0 and 1, hence the offset of 2 below. Stopping all effects
    // concerns no single one, so its id is 0.
    const std::vector<std::pair<std::string, unsigned>> rest = {
        {"pauseEffect", 2u}, {"resumeEffect", 2u}, {"stopEffect", 2u}, {"stopAllEffects", 0u}};
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(calls[i + 2].operation, rest[i].first);
        EXPECT_EQ(calls[i + 2].id, rest[i].second);
    }
    EXPECT_TRUE(logLines.empty());

    audio->clearRecord();
    EXPECT_TRUE(audio->getRecord().empty());
    EXPECT_EQ(audio->playEffect("sound/click.mp3"), 3u);  // clearing the record does not reuse ids
}

TEST_F(AudioEngineTest, AMissingEffectIsLoggedYetAnswersAnId) {
    // A path that names no file still uses up an id, so the next play answers 2.
    EXPECT_EQ(audio->playEffect(" "), 1u);
    EXPECT_EQ(audio->playEffect("sound/none.mp3"), 2u);
    audio->preloadEffect("sound/none.mp3");
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_NE(logLines[1].find("\"sound/none.mp3\""), std::string::npos);
    EXPECT_EQ(audio->getRecord().size(), 3u);
}

TEST_F(AudioEngineTest, MusicReportsWhatADevicePlayerWould) {
    struct Step {
        const char* action;
        bool playing;
        const char* path;
    };
    // The rows form one sequence on one engine: each expectation depends on the rows before it, so
    // their order matters.
    const std::vector<Step> steps = {
        {"pause", false, ""},   // nothing to pause
        {"resume", false, ""},  // nor to resume
        {"play bg", true, "sound/bg.mp3"},
        {"pause", false, "sound/bg.mp3"},
        {"pause", false, "sound/bg.mp3"},
        {"resume", true, "sound/bg.mp3"},
        {"play other", true, "sound/other.mp3"},
        {"stop", false, ""},
        {"resume", false, ""},  // a stopped track does not come back
        {"play bg", true, "sound/bg.mp3"},
        {"play missing", false, ""},  // the player fails to open it; the old track has been replaced
    };
    for (const Step& step : steps) {
        const std::string action = step.action;
        if (action == "pause") {
            audio->pauseBackgroundMusic();
        } else if (action == "resume") {
            audio->resumeBackgroundMusic();
        } else if (action == "stop") {
            audio->stopBackgroundMusic(true);
        } else if (action == "play bg") {
            audio->playBackgroundMusic("sound/bg.mp3", true);
        } else if (action == "play other") {
            audio->playBackgroundMusic("sound/other.mp3");
        } else {
            audio->playBackgroundMusic("sound/missing.mp3", true);
        }
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), step.playing) << action;
        EXPECT_EQ(audio->getBackgroundMusicPath(), step.path) << action;
    }
    // Calls that change nothing, such as the first pause, and the failed play are recorded too;
    // only the failed play logs.
    EXPECT_EQ(audio->getRecord().size(), steps.size());
    EXPECT_EQ(logLines.size(), 1u);
    // Entry 7 is the "stop" row; its true argument is recorded as the value 1.
    const AudioCall& stop = audio->getRecord()[7];
    EXPECT_EQ(stop.operation, "stopBackgroundMusic");
    EXPECT_EQ(stop.value, 1.0f);
    EXPECT_TRUE(audio->getRecord()[2].loop);
    EXPECT_FALSE(audio->getRecord()[6].loop);
}

TEST_F(AudioEngineTest, VolumesAreClampedButRecordedAsGiven) {
    // Pairs of given and kept volume: 3 is kept as 1, -0.5 as 0, and NaN also becomes 0.
    const std::vector<std::pair<float, float>> cases = {{0.5f, 0.5f},  {0.0f, 0.0f}, {1.0f, 1.0f},
                                                        {-0.5f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [given, kept] : cases) {
        audio->setBackgroundMusicVolume(given);
        audio->setEffectsVolume(given);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), kept) << given;
        EXPECT_EQ(audio->getEffectsVolume(), kept) << given;
        // The getters above leave no entry, so the last one is still the effects volume call.
        const AudioCall& last = audio->getRecord().back();
        EXPECT_EQ(last.operation, "setEffectsVolume");
        // NaN never equals itself, so that case needs its own check.
        EXPECT_TRUE(last.value == given || (std::isnan(given) && std::isnan(last.value)));
    }
}

}  // namespace
}  // namespace engine

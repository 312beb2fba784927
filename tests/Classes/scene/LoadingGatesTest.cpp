// The loading between two screens on the manual clock: when it leaves for the next screen (at the first
// 0.25 s check at which two whole seconds of the boot clock have passed, every picture has arrived and no
// ad holds it, never during its entry fade), what forces its gates at 5 s, and what a loading that finds
// itself replaced or without a next screen does. A loading starts as the scene switcher starts one: a
// loading scene holding a loading layer, faded in over 1 s, bound for a scene named "ToScene".
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/android/ZNAdsManagerJNI.h"
#include "engine/platform/Clock.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/Pictures.h"
#include "engine/testing/TestEngine.h"
#include "scene/LoadingLayerBase.h"
#include "scene/LoadingScene.h"
#include "scene/SceneManager.h"
#include "tests/Classes/scene/ShellTest.h"

namespace {

using engine::Scene;
using engine::TransitionFade;
using engine::TransitionScene;

using shelltest::named;
using shelltest::shown;

// A fade requested between frames starts in the next one and ends in the 60th after that.
constexpr int FADE_FRAMES = 61;

class LoadingGates : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine.hasRendering());
        engine.runScene(named("FromScene"));
    }
    void TearDown() override { manager->setLoadingCloseCall(nullptr); }

    void startLoading(const std::vector<std::string>& images = {}) {
        LoadingScene* loading = LoadingScene::create(SceneManager::loadingSceneCalls());
        loading->addLoadingLayer(LoadingLayerBase::create());
        manager->setNextScene([] { return TransitionFade::create(1.0f, named("ToScene")); });
        manager->replaceLoaing(TransitionFade::create(1.0f, loading), images);
    }

    // Frames stepped until the fade into "ToScene" starts; -1 when it has not within `limit`.
    int framesUntilTheNextScreen(int limit = 600) {
        return shelltest::framesUntilShown(engine, "fade to ToScene", limit);
    }

    engine::testing::TestEngine engine{shelltest::withTextures()};
    SceneManager* manager = SceneManager::getInstance();
};

struct StartCase {
    const char* name;
    // Frames stepped before the loading starts (the test starts 1 frame past a whole second).
    int framesBefore;
    // Frames from the start to the fade into the next screen.
    int leavesAfter;
    friend void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }
};

class LoadingStart : public LoadingGates, public ::testing::WithParamInterface<StartCase> {};

// Two whole seconds of the clock, not two seconds of time: the minimum opens between 1 and 2 s after the
// start, at the first check past the second boundary, and never before the entry fade has ended.
TEST_P(LoadingStart, WithNothingToLoadItLeavesAtTheFirstCheckAfterTwoWholeSeconds) {
    engine.step(GetParam().framesBefore);
    startLoading();
    EXPECT_EQ(framesUntilTheNextScreen(), GetParam().leavesAfter);
    EXPECT_FALSE(manager->isChecking());
}

INSTANTIATE_TEST_SUITE_P(Starts, LoadingStart,
                         ::testing::Values(StartCase{"JustPastAWholeSecond", 0, 120},
                                           StartCase{"HalfPast", 29, 90},
                                           StartCase{"NinetyFiveHundredthsPast", 56, 75}),
                         engine::testing::CaseName());

TEST_F(LoadingGates, NoAdOfItsOwnOpensTheAdGateAsTheLoadingLayerEntersBeforeTheFadeEnds) {
    startLoading();
    EXPECT_FALSE(manager->isAdClosed());
    engine.step();
    EXPECT_EQ(shown(), "fade to LoadingScene");
    EXPECT_TRUE(manager->isAdClosed());
    EXPECT_TRUE(manager->isLoadingComplete());
    EXPECT_FALSE(manager->isImagesLoaded());
}

TEST_F(LoadingGates, ACheckDuringTheEntryFadeChangesNothingAndTheChecksGoOn) {
    manager->setLoadingMinTime(0.0f);
    startLoading();
    engine.step(30);
    manager->asynLoadRes(nullptr);  // every gate open while the fade still runs
    EXPECT_FALSE(manager->gotoNextScene());
    engine.step(FADE_FRAMES - 31);
    EXPECT_EQ(shown(), "fade to LoadingScene");
    EXPECT_TRUE(manager->isChecking());
    EXPECT_EQ(framesUntilTheNextScreen(), 15);  // the fade ends in frame 61; the next check is in frame 75
    manager->setLoadingMinTime(2.0f);
}

// Time in the background counts (the boot clock goes on while the frame loop stands still), and a wall
// clock set back or forward changes nothing.
struct ClockCase {
    const char* name;
    // Seconds the clock moves after the entry fade without frames (the device asleep), and how far the
    // wall clock jumps then.
    double asleep;
    double wallJump;
    int leavesAfter;
    friend void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }
};

class LoadingClock : public LoadingGates, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(LoadingClock, TheMinimumCountsWholeSecondsOfTheBootClock) {
    startLoading();
    engine.step(FADE_FRAMES);
    engine::Clock::advance(GetParam().asleep);
    engine::Clock::setWallMillis(engine::Clock::currentTimeMillis() +
                                 static_cast<int64_t>(GetParam().wallJump * 1000));
    EXPECT_EQ(FADE_FRAMES + framesUntilTheNextScreen(), GetParam().leavesAfter);
}

INSTANTIATE_TEST_SUITE_P(Clocks, LoadingClock,
                         ::testing::Values(ClockCase{"Awake", 0.0, 0.0, 120},
                                           ClockCase{"ThreeSecondsInTheBackground", 3.0, 0.0, 75},
                                           ClockCase{"WallClockSetBackAnHour", 0.0, -3600.0, 120},
                                           ClockCase{"WallClockSetForwardADay", 0.0, 86400.0, 120}),
                         engine::testing::CaseName());

class LoadingPictures : public LoadingGates {
  protected:
    // A picture file of the test's own, not cached yet.
    std::string pictureOnDisk(const std::string& name) {
        std::string path = engine.writablePath() + name;
        EXPECT_TRUE(engine::testing::writePicture(path, 4, 4, engine::Color4B(200, 100, 50, 255)));
        return path;
    }
    // Steps frames, giving the decoding threads a moment each, until no picture load is pending.
    int framesUntilArrived(int limit = 300) {
        for (int frame = 1; frame <= limit; ++frame) {
            if (engine::TextureCache::getInstance()->getPendingAsyncCount() == 0) {
                return frame - 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine.step();
        }
        return -1;
    }
};

// Missing and cached pictures complete at once: the gate is open in the frame the fade ends. A picture that
// must be decoded arrives on a later frame.
TEST_F(LoadingPictures, MissingAndCachedPicturesCountAsArrivedAtOnce) {
    engine::Texture2D* cached = engine::TextureCache::getInstance()->addImage(pictureOnDisk("cached.png"));
    ASSERT_NE(cached, nullptr);
    cached->retain();  // in use, as by the screen being left, so the loading keeps it cached
    startLoading({"content/no-such-picture.png", engine.writablePath() + "cached.png"});
    engine.step(FADE_FRAMES);
    EXPECT_EQ(shown(), "LoadingScene");
    EXPECT_TRUE(manager->isImagesLoaded());
    EXPECT_EQ(FADE_FRAMES + framesUntilTheNextScreen(), 120);
    cached->release();
}

TEST_F(LoadingPictures, APictureToDecodeHoldsItsGateUntilItArrives) {
    std::string next = pictureOnDisk("next.png");
    startLoading({next});
    engine.step(FADE_FRAMES);
    EXPECT_FALSE(manager->isImagesLoaded());
    ASSERT_GE(framesUntilArrived(), 0);
    EXPECT_TRUE(manager->isImagesLoaded());
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(next), nullptr);
}

// The first loading's picture arrives while a second loading fades in: it opens nothing of the second's.
TEST_F(LoadingPictures, APictureOfAnEarlierLoadingNeverCountsForALaterOne) {
    startLoading({pictureOnDisk("first.png")});
    engine.step(FADE_FRAMES);
    ASSERT_EQ(engine::TextureCache::getInstance()->getPendingAsyncCount(), 1u);
    startLoading({pictureOnDisk("second.png")});
    int arrived = framesUntilArrived(FADE_FRAMES - 1);
    ASSERT_GE(arrived, 0) << "the first picture arrived during the second fade";
    EXPECT_EQ(shown(), "fade to LoadingScene");
    EXPECT_FALSE(manager->isImagesLoaded());
    engine.step(FADE_FRAMES - arrived);
    ASSERT_GE(framesUntilArrived(), 0);
    EXPECT_TRUE(manager->isImagesLoaded());
}

TEST_F(LoadingGates, ASecondLoadingRestartsTheClockAndReplacesTheFirst) {
    startLoading();
    engine.step(90);
    startLoading();  // 1.5 s past a whole second: the second loading's two seconds end after 1.5 s
    EXPECT_EQ(framesUntilTheNextScreen(), 90);
}

TEST_F(LoadingGates, AnAdShownDuringTheLoadingHoldsItUntilTheAdCloses) {
    startLoading();
    engine.step();
    LoadingLayerBase::getAdInstance()->registerAdsCallback();
    ZNAdsManager::getInstance()->setEnginePrepared(true);
    ZNAdsManagerJNI::getInstance()->onAdsExpanded(ADS_TYPE_INTERSTITIAL);  // as the Java side reports it
    engine.step();
    EXPECT_TRUE(manager->isAdsShow());
    EXPECT_FALSE(manager->isAdClosed());
    EXPECT_EQ(framesUntilTheNextScreen(9 * 60), -1);

    ZNAdsManagerJNI::getInstance()->onAdsCollapsed(ADS_TYPE_INTERSTITIAL);
    EXPECT_GT(framesUntilTheNextScreen(15), 0);
    EXPECT_FALSE(static_cast<bool>(ZNAdsManager::getInstance()->collapsedCallback));
    ZNAdsManager::getInstance()->setEnginePrepared(false);
}

// Without an ad shown, the loading scene's and the ad's gates open by themselves at 5 s; the pictures' gate
// does not: a loading scene that is not a LoadingScene never loads them, and the loading never ends.
TEST_F(LoadingGates, AtFiveSecondsOnlyTheLoadingAndAdGatesAreForced) {
    startLoading();
    engine.step();
    manager->resLoading();
    manager->setAdClose(false);
    EXPECT_EQ(framesUntilTheNextScreen(), 299);

    manager->setNextScene([] { return TransitionFade::create(1.0f, named("ToScene")); });
    manager->replaceLoaing(TransitionFade::create(1.0f, named("NotALoadingScene")), {});
    engine.step(6 * 60);
    EXPECT_TRUE(manager->isLoadingComplete());
    EXPECT_TRUE(manager->isAdClosed());
    EXPECT_FALSE(manager->isImagesLoaded());
    EXPECT_EQ(shown(), "NotALoadingScene");
}

struct StrandedCase {
    const char* name;
    // What happens to the loading before its gates open.
    enum { REPLACED, WITHOUT_NEXT_SCREEN } what;
    const char* stays;
    bool logsTheForeignScene;
    friend void PrintTo(const StrandedCase& c, std::ostream* out) { *out << c.name; }
};

class LoadingStranded : public LoadingGates, public ::testing::WithParamInterface<StrandedCase> {};

// The loading pops the running scene; the engine refuses to pop the last one, so the game stays where it is
// instead of ending, and the checks stop.
TEST_P(LoadingStranded, TheRunningSceneStaysWhenItWouldBePopped) {
    startLoading();
    engine.step(FADE_FRAMES);
    if (GetParam().what == StrandedCase::REPLACED) {
        engine::Director::getInstance()->replaceScene(named("Intruder"));
    } else {
        manager->setNextScene(nullptr);
    }
    engine.step(60);
    EXPECT_EQ(shown(), GetParam().stays);
    EXPECT_TRUE(engine.logContains("Director::popScene refused"));
    EXPECT_EQ(engine.logContains("当前场景不是LoadingScene类,直接调用popScene弹出"),
              GetParam().logsTheForeignScene);
    EXPECT_FALSE(manager->isChecking());
    engine.step(60);
    EXPECT_EQ(shown(), GetParam().stays);
}

INSTANTIATE_TEST_SUITE_P(
    Stranded, LoadingStranded,
    ::testing::Values(StrandedCase{"ReplacedByAnotherScene", StrandedCase::REPLACED, "Intruder", true},
                      StrandedCase{"WithoutANextScreen", StrandedCase::WITHOUT_NEXT_SCREEN, "LoadingScene",
                                   false}),
    engine::testing::CaseName());

TEST_F(LoadingGates, ACloseCallRunsInsteadOfTheSceneChange) {
    int calls = 0;
    manager->setLoadingCloseCall([&calls] { ++calls; });
    startLoading();
    engine.step(120);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shown(), "LoadingScene");
    EXPECT_FALSE(manager->isChecking());
    EXPECT_EQ(manager->getNextScene(), nullptr);
}

TEST_F(LoadingGates, TheLoadingScenesOwnPicturesHoldItsGate) {
    LoadingScene* loading = LoadingScene::create(SceneManager::loadingSceneCalls());
    engine::RetainGuard keep(loading);
    EXPECT_TRUE(manager->isLoadingComplete());
    loading->loadRes("content/no-such-picture.png");  // completes at once, without a picture
    EXPECT_TRUE(manager->isLoadingComplete());
    std::string path = engine.writablePath() + "own.png";
    ASSERT_TRUE(engine::testing::writePicture(path, 2, 2, engine::Color4B(1, 2, 3, 255)));
    loading->loadRes(path);
    EXPECT_FALSE(manager->isLoadingComplete());
    for (int frame = 0; frame < 300 && !manager->isLoadingComplete(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine.step();
    }
    EXPECT_TRUE(manager->isLoadingComplete());
}

}  // namespace

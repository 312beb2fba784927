// The start-up on the real engine and Java side: what each step of the launch leaves behind (the view, the
// search paths after those already there, the catalogue with its video unlocks locked again, the level
// tables, the default clothes, the platform, the default decorations, the ads events let through, debug
// aids and statistics off, the frame interval, the splash), the title straight after the splash, and the
// trips to the background and back.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "component/config/GamePlatform.h"
#include "component/helper/NodeHelper.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/freestore/AdsRewardDataManager.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/znlibrary/ads/QVAdsDelegate.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLContext.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Transition.h"
#include "engine/testing/CaseName.h"
#include "scene/AppDelegate.h"
#include "scene/HomeDecoManager.h"
#include "tests/Classes/scene/ShellTest.h"

namespace {

using shelltest::shown;
namespace script = javatest::script;

// Hears the ads events the facade lets through.
class AdsEar : public QVAdsDelegate {
  public:
    virtual ~AdsEar() = default;
    void onAdsLoaded(int type) override { heard.push_back(type); }
    std::vector<int> heard;
};

class AppDelegateTest : public shelltest::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"first/"});
    }

    // An ads event as the phone reports it, delivered on the next frame.
    void reportAdLoaded() {
        javatest::callVoid(adsObject, "reportLoaded", "(I)V", ADS_TYPE_BANNER);
        javatest::later::flush();
        engine.step();
    }

    AppDelegate delegate;
};

TEST_F(AppDelegateTest, ItAsksForAnRgba8888SurfaceWithDepthAndStencil) {
    engine::GLContextAttrs other;
    other.redBits = 5;
    other.greenBits = 6;
    other.blueBits = 5;
    other.alphaBits = 0;
    other.depthBits = 16;
    other.stencilBits = 0;
    engine::GLView::setGLContextAttrs(other);
    delegate.initGLContextAttrs();
    engine::GLContextAttrs asked = engine::GLView::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{asked.redBits, asked.greenBits, asked.blueBits, asked.alphaBits,
                                asked.depthBits, asked.stencilBits}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
}

TEST_F(AppDelegateTest, TheLaunchPreparesEveryServiceAndRunsTheSplash) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey("22005", true);  // an eyebrow unlocked by a video in the last run
    store->setBoolForKey("22007", true);  // one bought with stars
    store->flush();
    engine::Director* director = engine.director();
    director->setDisplayStats(true);
    director->setAnimationInterval(1.0 / 30.0);
    NodeHelper::getInstance()->setDebugEnable(true);
    ZNAdsManager::getInstance()->setEnginePrepared(false);
    AdsEar ear;
    ZNAdsManager::getInstance()->addDelegate(&ear);
    reportAdLoaded();
    EXPECT_TRUE(ear.heard.empty()) << "dropped before the launch";
    engine::GLView* view = director->getOpenGLView();

    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    EXPECT_EQ(director->getOpenGLView(), view) << "the view the engine made is kept";
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"first/", "content/", "res/"}));
    EXPECT_FALSE(KVRManager::getInstance()->isFree("h_eyebrow", 5) == 0) << "locked again";
    EXPECT_EQ(KVRManager::getInstance()->isFree("h_eyebrow", 7), 0) << "stays bought";
    EXPECT_EQ(LVManager::getInstance()->getModuleTask(LVManager::SPA), 3);
    EXPECT_FALSE(GameData::getInstance()->getTypeNames().empty());
    EXPECT_EQ(GamePlatform::getReleasePlatform(), 0);
    EXPECT_EQ(HomeDecoManager::getInstance()->getExistHomeDecoIdx(),
              (std::vector<int>{1, 2, 3, 4, 5, 38, 46}));
    EXPECT_TRUE(RuntimeFactory::getInstance()->isRegistered("Default_1", RuntimeFactory::Family::EFFECT));
    EXPECT_TRUE(
        RuntimeFactory::getInstance()->isRegistered("UsingEyeMask_1", RuntimeFactory::Family::EFFECT));
    EXPECT_TRUE(RuntimeFactory::getInstance()->isRegistered("NailLogic_1", RuntimeFactory::Family::LOGIC));
    EXPECT_FALSE(NodeHelper::getInstance()->isDebugEnable());
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(shown(), "DefaultScene");
    reportAdLoaded();
    EXPECT_EQ(ear.heard, std::vector<int>{ADS_TYPE_BANNER});
    ZNAdsManager::getInstance()->removeDelegate(&ear);
    ZNAdsManager::getInstance()->setEnginePrepared(false);
}

TEST_F(AppDelegateTest, WithoutAViewTheLaunchMakesOneNamedTAVI0002) {
    engine.director()->setOpenGLView(nullptr);
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    ASSERT_NE(engine.director()->getOpenGLView(), nullptr);
    EXPECT_EQ(engine.director()->getOpenGLView()->getViewName(), "TAVI0002");
    ZNAdsManager::getInstance()->setEnginePrepared(false);
}

// 2.75 s after the splash starts, the promotion is asked for and the title replaces the splash in the same
// frame's scene change: no fade, no loading scene.
TEST_F(AppDelegateTest, TheTitleFollowsTheSplashDirectly) {
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    engine.step(164);
    EXPECT_EQ(shown(), "DefaultScene");
    script::reset();
    engine.step();
    EXPECT_EQ(shown(), "HomeScene");
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(engine.director()->getRunningScene()), nullptr);
    EXPECT_EQ(script::count(shelltest::SDK, "showPromotion"), 1);
    ZNAdsManager::getInstance()->setEnginePrepared(false);
}

// A trip to the background stops the frames and the music (through the engine's audio) whether or not a
// video was shown; the way back starts both again and clears the free store's video-in-progress flag.
TEST_F(AppDelegateTest, TheBackgroundStopsFramesAndMusicAndTheWayBackClearsTheVideoFlag) {
    std::string music = engine.writablePath() + "title.mp3";
    std::ofstream(music) << "music";
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->playBackgroundMusic(music, true);
    AdsRewardDataManager::getInstance()->setInRewardAdsProgress(true);
    engine.runScene(shelltest::named("Playing"));
    const unsigned frames = engine.director()->getTotalFrames();

    delegate.applicationDidEnterBackground();
    engine.step(30);
    EXPECT_EQ(engine.director()->getTotalFrames(), frames);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getRecord().back().operation, "pauseBackgroundMusic");
    EXPECT_TRUE(AdsRewardDataManager::getInstance()->getInRewardAdsProgress());

    delegate.applicationWillEnterForeground();
    engine.step(30);
    EXPECT_EQ(engine.director()->getTotalFrames(), frames + 30);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(AdsRewardDataManager::getInstance()->getInRewardAdsProgress());
}

}  // namespace

// The loading layer through the real switcher, the real Java ads service and system functions: what the
// player sees during a move (the layout, hidden until the entry fade ends, then looping, and the native ad),
// the newest layer kept alive for the screens' rewarded videos and the one before it let go, the results of
// a rewarded video asked for through it, and an ad of its own holding its loading until the ad closes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "depends/component/data/GameData.h"
#include "depends/component/ui/StudioLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Image.h"
#include "engine/scene/EventCustom.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerCustom.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/Pictures.h"
#include "engine/ui/Timeline.h"
#include "scene/LoadingLayer.h"
#include "scene/SceneEnter.h"
#include "scene/SceneManager.h"
#include "tests/Classes/scene/ShellTest.h"

namespace {

using shelltest::ADS;
using shelltest::named;
using shelltest::shown;
using shelltest::SYSTEM;
namespace script = javatest::script;

class LoadingLayerTest : public shelltest::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine.runScene(named("FromScene"));
    }

    static LoadingLayer* newest() { return dynamic_cast<LoadingLayer*>(LoadingLayerBase::getAdInstance()); }
};

TEST_F(LoadingLayerTest, DuringAMoveTheLayoutLoopsOnceTheFadeHasEndedBesideTheNativeAd) {
    GameData::getInstance()->setGetModuleDouble(true);
    SceneEnter::getInstance()->enterScene(SceneEnter::SCENE_HOME, SceneEnter::ADS_DEFAULT);
    engine.step();
    LoadingLayer* layer = newest();
    ASSERT_NE(layer, nullptr);
    auto* cover = dynamic_cast<engine::LayerColor*>(layer->getChildren().at(0));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getOpacity(), 0);
    EXPECT_EQ(cover->getContentSize(), engine.director()->getVisibleSize());
    ASSERT_NE(layer->getLayout(), nullptr);
    EXPECT_FALSE(layer->getLayout()->isVisible());
    EXPECT_EQ(script::lastArgs(ADS, "showNative"),
              (std::vector<std::string>{"20", "320", "600", "640", "main"}));
    EXPECT_FALSE(GameData::getInstance()->getGetModuleDouble());

    engine.step(60);
    EXPECT_EQ(shown(), "LoadingScene");
    EXPECT_TRUE(layer->getLayout()->isVisible());
    EXPECT_TRUE(layer->getLayout()->getActionTimeLine()->isPlaying());
    engine::Image* screen = engine.readScreen();
    EXPECT_TRUE(engine::testing::near(screen->getPixel(40, 40), engine::Color4B(250, 205, 225, 255), 2))
        << engine::testing::describe(screen->getPixel(40, 40));
    EXPECT_TRUE(engine::testing::near(screen->getPixel(320, 423), engine::Color4B(255, 200, 40, 255), 2))
        << "the star, " << engine::testing::describe(screen->getPixel(320, 423));

    EXPECT_EQ(framesUntilShown("HomeScene"), 119);
    EXPECT_EQ(script::count(ADS, "hideNative"), 1);
    EXPECT_EQ(layer->getLayout(), nullptr);
}

TEST_F(LoadingLayerTest, TheNextMovesLayerTakesOverAndTheFirstIsLetGo) {
    SceneEnter::getInstance()->enterScene(SceneEnter::SCENE_HOME, SceneEnter::ADS_DEFAULT);
    engine.step();
    engine::WeakPtr<LoadingLayer> first(newest());
    SceneEnter::getInstance()->enterScene(SceneEnter::SCENE_PHOTO, SceneEnter::ADS_DEFAULT);
    engine.step();
    EXPECT_NE(newest(), first.get());
    // The first loading scene goes with the second one's fade, which holds it as the scene it leaves.
    EXPECT_EQ(framesUntilShown("LoadingScene"), 60);
    engine.step();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_GT(framesUntilShown("PhotoScene"), 0);
    EXPECT_NE(newest(), nullptr);  // alive past its loading, for the screens' rewarded videos
}

struct VideoCase {
    const char* name;
    bool network;
    bool videoStarts;
    // The "reward_callback" events sent at once.
    int events;
    friend void PrintTo(const VideoCase& c, std::ostream* out) { *out << c.name; }
};

class LoadingLayerVideo : public LoadingLayerTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(LoadingLayerVideo, ARewardedVideoReportsWhatItCanAtOnce) {
    std::vector<RewardAdsInfo> heard;
    engine::EventListenerCustom* listener = engine.director()->getEventDispatcher()->addCustomEventListener(
        LoadingLayerBase::REWARD_EVENT, [&heard](engine::EventCustom* event) {
            heard.push_back(*static_cast<RewardAdsInfo*>(event->getUserData()));
        });
    script::answer(SYSTEM, "checkNetworkAvailable", GetParam().network);
    script::answer(ADS, "showRewardedAds", GetParam().videoStarts);
    LoadingLayer* layer = LoadingLayer::createWithName(0);
    SceneManager::getInstance()->setAdClose(false);

    layer->showRewardAd("tool_oil", 7);
    EXPECT_EQ(static_cast<int>(heard.size()), GetParam().events);
    EXPECT_EQ(script::count(SYSTEM, "popAlertDialog"), GetParam().network ? 0 : 1);
    EXPECT_EQ(script::count(ADS, "showRewardedAds"), GetParam().network ? 1 : 0);
    if (!GetParam().network) {
        EXPECT_EQ(script::lastArgs(SYSTEM, "popAlertDialog"),
                  (std::vector<std::string>{"对不起，网络连接失败，请检查你的网络设置！.", ""}));
    }
    if (!heard.empty()) {
        EXPECT_EQ(heard[0].placement, "");
        EXPECT_FALSE(heard[0].skipped);
        EXPECT_EQ(heard[0].code, SceneManager::REWARD_NOT_SHOWN);
        EXPECT_EQ(heard[0].rewardName, "tool_oil");
        EXPECT_EQ(heard[0].rewardIdx, 7);
        EXPECT_TRUE(SceneManager::getInstance()->isAdClosed());
        EXPECT_FALSE(SceneManager::getInstance()->isShowRewardingAds());
    }
    engine.director()->getEventDispatcher()->removeEventListener(listener);
}

INSTANTIATE_TEST_SUITE_P(Videos, LoadingLayerVideo,
                         ::testing::Values(VideoCase{"Offline", false, true, 0},
                                           VideoCase{"NoVideoToShow", true, false, 1},
                                           VideoCase{"AVideoStarts", true, true, 0}),
                         engine::testing::CaseName());

// A layer asked for an interstitial pushes its own loading over the screen; the ad holds it past 5 s until
// it collapses, and the loading, with no screen to go to, gives the screen below back.
TEST_F(LoadingLayerTest, AnInterstitialOfItsOwnHoldsTheLoadingUntilItCollapses) {
    ZNAdsManager::getInstance()->setEnginePrepared(true);
    SceneManager::getInstance()->setNextScene(nullptr);
    LoadingLayer* layer = LoadingLayer::createWithName(0);
    layer->showAd(ADS_TYPE_INTERSTITIAL, false);
    engine.step(2);
    EXPECT_EQ(shown(), "LoadingScene");
    EXPECT_EQ(script::lastArgs(ADS, "showInterstitialAds"), std::vector<std::string>{"main"});
    EXPECT_FALSE(SceneManager::getInstance()->isAdClosed());

    javatest::callVoid(adsObject, "reportExpanded", "(I)V", ADS_TYPE_INTERSTITIAL);
    javatest::later::flush();  // the phone reports it from its event thread
    engine.step(6 * 60);
    EXPECT_TRUE(SceneManager::getInstance()->isAdsShow());
    EXPECT_EQ(shown(), "LoadingScene");

    javatest::callVoid(adsObject, "reportCollapsed", "(I)V", ADS_TYPE_INTERSTITIAL);
    javatest::later::flush();
    EXPECT_GT(framesUntilShown("FromScene", 16), 0);
    EXPECT_FALSE(static_cast<bool>(ZNAdsManager::getInstance()->expandedCallback));
    ZNAdsManager::getInstance()->setEnginePrepared(false);
}

}  // namespace

// The launch sequence and the application's trips to the background and back.
#include "scene/AppDelegate.h"

#include "component/config/GamePlatform.h"
#include "component/effect/GameRuntimes.h"
#include "component/helper/NodeHelper.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/freestore/AdsRewardDataManager.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_effect/FrameworkRuntimes.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "scene/DefaultScene.h"
#include "scene/HomeDecoManager.h"
#include "scene/HomeScene.h"
#include "scene/SceneEnter.h"
#include "scene/nail/NailRuntimes.h"

namespace {

const char* const CATALOGUE = "configs/Quorva_0002_CN_KVR.csv";
const char* const LEVEL_LOCKS = "configs/tavi0002_data_allocation_1.csv";
const char* const LEVEL_TASKS = "configs/tavi0002_levelup_criteria.csv";
const char* const DEFAULT_CLOTHES = "configs/DefaultClothes.csv";
// Catalogue items unlocked by a rewarded video stay unlocked until the next launch only.
constexpr int VIDEO_LOCK = 1;
constexpr GamePlatform::Platform RELEASE_PLATFORM = 0;

}  // namespace

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    // The four colour channels add up to 32 bits a pixel, and depth with stencil to another 32 (24
    // + 8).
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view the director already has is kept; only a director without one gets a new view, so a
    // launch that finds a view in place does not replace it.
    if (director->getOpenGLView() == nullptr) {
        director->setOpenGLView(engine::GLView::create(VIEW_NAME));
    }
    ZNVisibleRect::setupVisibleRect(DESIGN_WIDTH, DESIGN_HEIGHT);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Both folders are registered before the first table below is loaded, since the table names
    // are relative paths such as "configs/DefaultClothes.csv".
    files->addSearchPath("content/");
    files->addSearchPath("res/");

    KVRManager* catalogue = KVRManager::getInstance();
    catalogue->initConfig(CATALOGUE);
    // This has to follow initConfig, because it acts on the catalogue's items: those of lock kind
    // 1 are locked again at each launch.
    catalogue->unPurchaseAll(VIDEO_LOCK);
    LVManager* levels = LVManager::getInstance();
    levels->initLvLockConfig(LEVEL_LOCKS);
    levels->initLvTaskConfig(LEVEL_TASKS);
    GameData::getInstance()->initConfig(DEFAULT_CLOTHES);
    GamePlatform::setPlatform(RELEASE_PLATFORM);
    HomeDecoManager::getInstance()->initData();
    // Ads are let through only after the catalogue, levels, clothes, platform and decorations have
    // been set up.
    ZNAdsManager::getInstance()->setEnginePrepared(true);
    // Tool tables name their logics and animations by class; every family's names are known before the
    // first activity loads its table.
    RuntimeFactory* runtimes = RuntimeFactory::getInstance();
    registerFrameworkRuntimes(runtimes);
    registerGameRuntimes(runtimes);
    registerNailRuntimes(runtimes);

    NodeHelper::getInstance()->setDebugEnable(false);
    director->setDisplayStats(false);
    // The interval is in seconds: 1.0 / 60.0 is about 0.0167, or 16.7 ms a frame.
    director->setAnimationInterval(1.0 / 60.0);

    SceneEnter::getInstance();  // the screens' and widgets' moves go through it from now on
    // The splash gets a pointer to a static method, so the callback needs no delegate object. The
    // tables and runtimes above are ready before this first scene is handed to the director.
    director->runWithScene(DefaultScene::sceneWithDelegate(&AppDelegate::splashFinished));
    return true;
}

void AppDelegate::splashFinished() {
    // The promotion is requested before the home scene is created and replaces the splash, so both
    // happen within the one callback.
    KVRManager::getInstance()->showPromotion();
    engine::Director::getInstance()->replaceScene(HomeScene::createScene());
}

void AppDelegate::applicationDidEnterBackground() {
    // The frame loop stops before the music is paused; applicationWillEnterForeground undoes the
    // two in the same order.
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    KVRManager::getInstance()->sendGameEvent("AppResume");
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    // The flag is cleared on each return to the foreground, whatever the reason for leaving, so a
    // video that was cut short cannot leave it set.
    AdsRewardDataManager::getInstance()->setInRewardAdsProgress(false);
}

// The scene switcher's tables and moves. A new screen adds its createScene to the screen table below, and
// this file is the only one that includes it.
#include "scene/SceneEnter.h"

#include "component/progress/KVRManager.h"
#include "depends/component/ui/PopDialog.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "scene/BackSpaScene.h"
#include "scene/HomeScene.h"
#include "scene/LoadingLayer.h"
#include "scene/LoadingScene.h"
#include "scene/MakeUpScene.h"
#include "scene/MapScene.h"
#include "scene/PhotoScene.h"
#include "scene/SceneManager.h"
#include "scene/SpaScene.h"
#include "scene/dressup/DressUpScene.h"
#include "scene/homedeco/HomeDecoScene.h"
#include "scene/nail/NailScene.h"
#include "scene/necklace/NecklaceDesignScene.h"
#include "scene/pk/PKScene.h"

namespace {

// Maps each screen type to a creator and to the pictures it wants, and turns a request to move
// into a loading run. enterScene looks up the faded creator and the picture list, then hands both
// to SceneManager, which calls the creator only when the loading ends. dialogEnterScene puts a
// question in front of that same path. replaceScene skips it and uses the bare creators directly.
constexpr float FADE_SECONDS = 1.0f;
const char* const FIRST_INSTALL_KEY = "isFirstInstall";

// The collector: each screen's creator inside a fade through black.
SceneEnter::SceneCollector fadingInto(const SceneEnter::SceneCollector& screens) {
    SceneEnter::SceneCollector collector;
    for (const auto& screen : screens) {
        // The creator is copied into the function, which therefore doesn't depend on the table
        // passed in.
        SceneEnter::SceneCreator create = screen.second;
        // create() runs inside the stored function, so filling the collector builds no screen;
        // each call makes a new screen and a new fade around it.
        collector.emplace(screen.first,
                          [create] { return engine::TransitionFade::create(FADE_SECONDS, create()); });
    }
    return collector;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here.
// _sceneCollector is made from _screenTable, so the screen table must stay declared before it. A
// new type needs a row in the screen table to be reachable; its row in the preload table may be
// empty.
SceneEnter::SceneEnter()
    : _screenTable{
          {SCENE_HOME, &HomeScene::createScene},
          {SCENE_MAP, &MapScene::createScene},
          {SCENE_SPA, &SpaScene::createScene},
          {SCENE_MAKEUP, &MakeUpScene::createScene},
          {SCENE_DRESSUP, &DressUpScene::createScene},
          {SCENE_PHOTO, &PhotoScene::createScene},
          {SCENE_BACKSPA, &BackSpaScene::createScene},
          {SCENE_NAIL, &NailScene::createScene},
          {SCENE_HOMEDECO, &HomeDecoScene::createScene},
          {SCENE_PK, &PKScene::createScene},
          {SCENE_NECKLACE, &NecklaceDesignScene::createScene},
      },
      _sceneCollector(fadingInto(_screenTable)),
      _preloadTable{
          {SCENE_HOME, {}},
          {SCENE_MAP, {"animation/map/skeleton.png"}},
          {SCENE_SPA, {"bg/spa_bg.jpg", "animation/spa/spa0.png"}},
          {SCENE_MAKEUP, {"animation/makeup/make_up0.png", "animation/makeup/make_up1.png"}},
          {SCENE_DRESSUP, {"animation/dress/skeleton.png", "bg/dress_bg.jpg"}},
          {SCENE_PHOTO, {}},
          {SCENE_BACKSPA,
           {"bg/backspa.png", "animation/backspa/backspa0.png", "animation/backspa/backspa1.png",
            "animation/backspa/oil/skeleton.png"}},
          {SCENE_NAIL, {"bg/nail.png", "animation/nail/hand/hand0.png"}},
          {SCENE_HOMEDECO, {"animation/homedeco/home0.png"}},
          {SCENE_PK, {"bg/pk_bg.jpg"}},
          {SCENE_NECKLACE, {"content/necklace/bg_1.png", "content/necklace/bg_2.png"}},
      } {
    registerSwitcher(this);
}

void SceneEnter::enterScene(SceneType type, AdsType /*ads*/) {
    engine::log("HomeScene------------------>enterScene----click------> ");
    KVRManager* catalogue = KVRManager::getInstance();
    catalogue->setPromotionVisiable(true, false);
    catalogue->setPromotionVisiable(false, false);
    auto creator = _sceneCollector.find(type);
    if (creator == _sceneCollector.end()) {
        return;
    }
    auto images = _preloadTable.find(type);
    // A type without a preload row leaves the list alone, which the end of the previous move
    // emptied, so it loads no pictures.
    if (images != _preloadTable.end()) {
        setAsyncImgFiles(images->second);
    }
    // A copy of the creator, not a call: the target screen doesn't exist while the loading scene
    // is being set up.
    SceneCreator next = creator->second;
    PopDialog::clearDialog();
    LoadingScene* loading = LoadingScene::create(SceneManager::loadingSceneCalls());
    loading->addLoadingLayer(LoadingLayer::createWithName(0));
    SceneManager* manager = SceneManager::getInstance();
    // The creator is stored before the loading starts, because a loading scene that finds none is
    // popped when the gates open.
    manager->setNextScene(std::move(next));
    // The loading clock starts in this call, so the 1 s fade counts towards the minimum loading
    // time; with the default 2 s minimum about half of it passes during the fade.
    manager->replaceLoaing(engine::TransitionFade::create(FADE_SECONDS, loading), getAsyncImgFiles());
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // A missing key reads as true, so the first move writes false and flushes; later moves read
    // false and write nothing.
    if (store->getBoolForKey(FIRST_INSTALL_KEY, true)) {
        store->setBoolForKey(FIRST_INSTALL_KEY, false);
        store->flush();
    }
    // The manager has copied the list into its own by now, so clearing it here takes nothing from
    // the loading.
    _asyncImgFiles.clear();
}

// Type and ads are captured by value because the answer comes after this method has returned. The
// node isn't used, and no anchor is passed to the dialog.
void SceneEnter::dialogEnterScene(SceneType type, engine::Node* /*node*/, AdsType ads) {
    PopDialog::showInNode(
        engine::Director::getInstance()->getRunningScene(), "exit",
        [type, ads] { SceneEnter::getInstance()->enterScene(type, ads); }, nullptr, nullptr, "");
}

void SceneEnter::dialogExit(engine::Node* node) {
    PopDialog::showInNode(
        engine::Director::getInstance()->getRunningScene(), "exit",
        [] { engine::Director::getInstance()->end(); }, node, nullptr, "");
}

void SceneEnter::replaceScene(SceneType type) {
    auto screen = _screenTable.find(type);
    if (screen == _screenTable.end()) {
        engine::log("No screen of type %d is built yet: the running scene stays.", static_cast<int>(type));
        return;
    }
    engine::Director::getInstance()->replaceScene(screen->second());
}

// The creator comes from the collector, so its scene is already wrapped in the fade. Test the
// result before calling it: calling an empty std::function throws std::bad_function_call.
SceneEnter::SceneCreator SceneEnter::getSceneByType(SceneType type) const {
    auto creator = _sceneCollector.find(type);
    return creator == _sceneCollector.end() ? SceneCreator() : creator->second;
}

// The photo screen.
#include "scene/PhotoScene.h"

#include "depends/component/ui/SceneSwitcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "scene/LoadingLayerBase.h"

// Builds an otherwise bare screen that listens for the reward event while it lives and leaves for
// the map on the back key. The scene is returned even when the layer can't be created, so callers
// get an empty scene in that case, not null.
engine::Scene* PhotoScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("PhotoScene");
    if (PhotoScene* layer = PhotoScene::create()) {
        scene->addChild(layer);
    }
    return scene;
}

PhotoScene::~PhotoScene() {
    if (_rewardListener != nullptr) {
        // The listener's function captures this screen, so it has to be unregistered before the
        // object goes; without a director or dispatcher only the retained reference is given up.
        engine::Director* director = engine::Director::existingInstance();
        if (director != nullptr && director->getEventDispatcher() != nullptr) {
            director->getEventDispatcher()->removeEventListener(_rewardListener);
        }
        engine::clearRetained(_rewardListener);
    }
    // Children go first, so that textures only they were holding count as unused in the sweep
    // below.
    removeAllChildren();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool PhotoScene::init() {
    if (!StudioLayer::initWithCSBFile("")) {
        return false;
    }
    engine::setRetained(
        _rewardListener,
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            LoadingLayerBase::REWARD_EVENT, [this](engine::EventCustom* event) { adsCallback(event); }));
    return true;
}

void PhotoScene::adsCallback(engine::EventCustom* /*event*/) {}

void PhotoScene::adsNotificationCallback(engine::Ref* /*object*/) {}

bool PhotoScene::onBackKeyDown() {
    if (SceneSwitcher* switcher = SceneSwitcher::getInstance()) {
        switcher->enterScene(SceneSwitcher::SCENE_MAP, SceneSwitcher::ADS_DEFAULT);
    }
    return true;
}

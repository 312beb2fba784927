// The loading scene: its own pictures and the start of the next screen's.
#include "scene/LoadingScene.h"

#include <utility>

#include "engine/base/WeakPtr.h"
#include "engine/render/TextureCache.h"

namespace {

void call(const std::function<void()>& function) {
    if (function) {
        function();
    }
}

}  // namespace

LoadingScene* LoadingScene::create(Calls calls) {
    auto* scene = new LoadingScene();
    scene->_calls = std::move(calls);
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool LoadingScene::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    call(_calls.loadingComplete);
    return true;
}

void LoadingScene::addLoadingLayer(engine::Node* node) {
    if (node != nullptr && node->getParent() == nullptr) {
        addChild(node);
    }
}

void LoadingScene::loadRes(const std::string& path) {
    // Every request closes the gate, also one made after earlier pictures arrived: it opens again only when
    // all of them are in.
    _started = true;
    call(_calls.resLoading);
    ++_requested;
    engine::WeakPtr<LoadingScene> self(this);
    engine::TextureCache::getInstance()->addImageAsync(path, [self](engine::Texture2D* texture) {
        if (LoadingScene* scene = self.get()) {
            scene->loadCallback(texture);
        }
    });
}

void LoadingScene::loadCallback(engine::Texture2D* /*texture*/) {
    ++_finished;
    if (_finished == _requested) {
        call(_calls.loadingComplete);
    }
}

void LoadingScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    if (_calls.asynLoadRes) {
        _calls.asynLoadRes(nullptr);
    }
}

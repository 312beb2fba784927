// The back-massage activity on its frame: creation and the build's own steps.
#include "scene/BackSpaScene.h"

#include "engine/scene/Scene.h"

engine::Scene* BackSpaScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(ActivityRow::BACK_SPA.sceneName);
    if (BackSpaScene* layer = BackSpaScene::create()) {
        scene->addChild(layer);
    }
    return scene;
}

BackSpaScene* BackSpaScene::create() {
    auto* scene = new BackSpaScene();
    if (scene->initScene()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

BackSpaScene::BackSpaScene() : ActivityFrame<SpaLayer>(ActivityRow::BACK_SPA) {}

bool BackSpaScene::initScene() {
    return initWithNoFile() && buildFrame();
}

void BackSpaScene::initModel() {}

void BackSpaScene::replaceModel() {}

void BackSpaScene::preHideModel() {}

void BackSpaScene::buildSceneSteps() {
    initOilOverlay();
    initUi();
    initAnimation();
}

void BackSpaScene::initOilOverlay() {}

void BackSpaScene::initAnimation() {}

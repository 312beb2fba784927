// The spa activity on its frame: creation and the build's own steps.
#include "scene/SpaScene.h"

#include "engine/scene/Scene.h"

engine::Scene* SpaScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(ActivityRow::SPA.sceneName);
    if (SpaScene* layer = SpaScene::create()) {
        scene->addChild(layer);
    }
    return scene;
}

SpaScene* SpaScene::create() {
    auto* scene = new SpaScene();
    if (scene->initScene()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

SpaScene::SpaScene() : ActivityFrame<SpaLayer>(ActivityRow::SPA) {}

bool SpaScene::initScene() {
    return initWithNoFile() && buildFrame();
}

void SpaScene::initModel() {}

void SpaScene::replaceModel() {}

void SpaScene::preHideModel() {}

void SpaScene::buildSceneSteps() {
    presetTool();
    initUi();
    initAnimation();
}

void SpaScene::presetTool() {}

void SpaScene::initAnimation() {}

// PLACEHOLDER title screen: a background colour and the game's name.
#include "scene/HomeScene.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

engine::Scene* HomeScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("HomeScene");
    if (HomeScene* layer = HomeScene::create()) {
        scene->addChild(layer);
    }
    return scene;
}

bool HomeScene::init() {
    if (!DGLayer::init()) {
        return false;
    }
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addToBgLayer(
        engine::LayerColor::create(engine::Color4B(250, 205, 225, 255), visible.width, visible.height));
    if (engine::Label* title = engine::Label::createWithSystemFont("Princess Academy", "", 56)) {
        title->setTextColor(engine::Color4B(140, 90, 150, 255));
        title->setPosition(engine::Vec2(visible.width / 2, visible.height * 0.62f));
        addToUILayer(title);
    }
    if (engine::Label* note = engine::Label::createWithSystemFont("title screen", "", 30)) {
        note->setTextColor(engine::Color4B(215, 80, 130, 255));
        note->setPosition(engine::Vec2(visible.width / 2, visible.height * 0.52f));
        addToUILayer(note);
    }
    return true;
}

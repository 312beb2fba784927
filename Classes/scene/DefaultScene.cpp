// The launch splash and its timing.
#include "scene/DefaultScene.h"

#include "component/extend/gif/GifBase.h"
#include "component/progress/KVRManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

const char* const LOGO = "bg/default/logo.png";
const char* const GIF_LOGO = "bg/default/ondrel_logo.png";
const char* const TITLE_SOUND = "sound/default/titlesound.mp3";
constexpr float GIF_LOGO_BELOW_MIDDLE = 250.0f;

engine::Vec2 middle() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(visible.width / 2, visible.height / 2);
}

// Fades `picture` in over `seconds` when there is one; else only waits as long.
engine::FiniteTimeAction* fadeInOrWait(engine::Node* picture, float seconds) {
    // The wait is as long as the fade would have been, so what follows in the sequence keeps its
    // time with or without a picture.
    if (picture == nullptr) {
        return engine::DelayTime::create(seconds);
    }
    // The sequence runs on the layer, and this wrapper directs the fade alone at the picture.
    return engine::TargetedAction::create(picture, engine::FadeIn::create(seconds));
}

}  // namespace

engine::Scene* DefaultScene::sceneWithDelegate(Delegate delegate) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("DefaultScene");
    // The scene is returned even when the splash could not be made. It is then empty and nothing
    // in it calls the delegate.
    if (DefaultScene* splash = createWithDelegate(std::move(delegate))) {
        scene->addChild(splash);
    }
    return scene;
}

DefaultScene* DefaultScene::createWithDelegate(Delegate delegate) {
    auto* splash = new DefaultScene();
    if (!splash->initWithDelegate(std::move(delegate))) {
        // Not yet in the release pool at this point, so a plain delete is right. After autorelease
        // it would be released a second time.
        delete splash;
        return nullptr;
    }
    splash->autorelease();
    return splash;
}

DefaultScene::~DefaultScene() {
    // The children must go before the purge: while the sprites live, their textures count as used
    // and would stay in the cache.
    removeAllChildren();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool DefaultScene::initWithDelegate(Delegate delegate) {
    if (!engine::Layer::init()) {
        return false;
    }
    setDelegate(std::move(delegate));
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* background = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    background->setContentSize(visible);
    // A colour layer ignores its anchor point by default, which would put its lower left corner at
    // the middle of the screen instead of its centre.
    background->setIgnoreAnchorPointForPosition(false);
    background->setPosition(middle());
    addChild(background);

    engine::Sprite* logo = engine::Sprite::create(LOGO);
    if (logo != nullptr) {
        logo->setOpacity(0);
        logo->setPosition(middle());
        addChild(logo);
    }
    // The first step takes 2 s in either form, so the delegate is called after 2 + 0.75 = 2.75 s.
    runAction(engine::Sequence::create(fadeInOrWait(logo, LOGO_FADE_SECONDS),
                                       engine::DelayTime::create(LOGO_HOLD_SECONDS),
                                       engine::CallFunc::create([this] { callDelegate(); })));
    return true;
}

void DefaultScene::gifLastFrameCallBack(GifBase* gif) {
    ZNAudioUtil::getInstance()->stopBackGroundMusic();
    engine::Sprite* logo = engine::Sprite::create(GIF_LOGO);
    if (logo != nullptr) {
        logo->setOpacity(0);
        logo->setPosition(middle() - engine::Vec2(0, GIF_LOGO_BELOW_MIDDLE));
        addChild(logo);
    }
    // The animation may be removed by others during the 5 s that follow. The weak pointer then
    // gives null and the removal at the end is skipped.
    engine::WeakPtr<GifBase> animation(gif);
    // Counted from the call, the sound starts at 1 s, the logo is fully shown at 3 s and the
    // delegate runs at 5 s.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([] { ZNAudioUtil::getInstance()->playEffect(TITLE_SOUND, false); }),
        fadeInOrWait(logo, 2.0f), engine::CallFunc::create([] {}), engine::DelayTime::create(2.0f),
        engine::CallFunc::create([this, animation] {
            callDelegate();
            if (GifBase* shown = animation.get()) {
                shown->removeFromParent();
            }
        })));
}

void DefaultScene::onEnter() {
    engine::Layer::onEnter();
    KVRManager::getInstance()->sendGameEvent("SplashStart");
}

void DefaultScene::onExit() {
    // Sent before the base class leaves, mirroring onEnter, where the base class goes first.
    KVRManager::getInstance()->sendGameEvent("SplashEnd");
    engine::Layer::onExit();
}

void DefaultScene::callDelegate() {
    if (_delegate) {
        Delegate delegate = _delegate;  // the call may replace the splash and with it this layer's delegate
        delegate();
    }
}

// The demo delegate and its scene.
#include "entry/DemoAppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace {

// Builds a scene of a plain background, eight squares in endless motion, a title and a particle
// effect, and runs it at 60 frames a second. The title and the particles are added only when they
// could be made, so a missing font or particle file leaves the rest of the scene standing. Going
// to the background stops the director's animation and the music, and coming back restarts both.
engine::Scene* makeDemoScene() {
    using namespace engine;
    Scene* scene = Scene::create();
    scene->setName("DemoScene");
    scene->addChild(LayerColor::create(Color4B(250, 214, 226, 255)));
    for (int i = 0; i < 8; ++i) {
        // The red part runs from 120 to 120 + 15 * 7 = 225, so it fits in a byte.
        auto* square = LayerColor::create(Color4B(static_cast<uint8_t>(120 + 15 * i), 80, 200, 255), 50, 50);
        square->setPosition(Vec2(40.0f + 70.0f * static_cast<float>(i), 300.0f));
        // The two moves cancel out, so a square ends its three-second round where it began and
        // does not drift. Square 7 climbs 260 units and comes down 260.
        square->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(1.0f, Vec2(0, 120.0f + 20.0f * static_cast<float>(i))), FadeTo::create(0.5f, 90),
            MoveBy::create(1.0f, Vec2(0, -120.0f - 20.0f * static_cast<float>(i))),
            FadeTo::create(0.5f, 255))));
        scene->addChild(square);
    }
    if (Label* title = Label::createWithSystemFont("Princess Academy", "", 48)) {
        title->setTextColor(Color4B(120, 40, 110, 255));
        title->setPosition(Vec2(320, 820));
        scene->addChild(title);
    }
    if (auto* stars = ParticleSystemQuad::create("particle/star_2.plist")) {
        stars->setPosition(Vec2(320, 650));
        scene->addChild(stars);
    }
    return scene;
}

}  // namespace

bool DemoAppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // The design size is set before the scene is built, as the scene's positions are written for
    // 640 by 960.
    if (engine::GLView* view = director->getOpenGLView()) {
        view->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::NO_BORDER);
    }
    director->setAnimationInterval(1.0 / 60.0);
    director->runWithScene(makeDemoScene());
    return true;
}

void DemoAppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void DemoAppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

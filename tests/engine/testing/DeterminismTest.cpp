// A scripted scenario run twice from the same seed and clock gives the same state and the same screen, so no
// hidden clock or random source reaches the engine; a different seed changes the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Clock.h"
#include "engine/render/Image.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace testing {
namespace {

uint64_t mix(uint64_t hash, uint64_t value) {
    return (hash ^ value) * 1099511628211ULL;
}

// Thousandths, rounded, so values of any sign hash without an out-of-range conversion.
uint64_t fixed(float value) {
    return static_cast<uint64_t>(std::llround(static_cast<double>(value) * 1000.0));
}

uint64_t treeDigest(const Node* node, uint64_t hash) {
    hash = mix(hash, fixed(node->getPosition().x));
    hash = mix(hash, fixed(node->getPosition().y));
    hash = mix(hash, fixed(node->getScaleX()));
    hash = mix(hash, node->getOpacity());
    for (const Node* child : node->getChildren()) {
        hash = treeDigest(child, hash);
    }
    return hash;
}

struct Outcome {
    uint64_t tree = 0;
    uint64_t screen = 0;
};

Outcome runScenario(uint32_t seed) {
    TestEngineOptions options;
    options.rendering = true;
    options.seed = seed;
    TestEngine kit(options);
    Scene* scene = kit.runScene();
    scene->addChild(LayerColor::create(Color4B(30, 30, 60, 255)));
    if (auto* stars = ParticleSystemQuad::create("particle/star_2.plist")) {
        stars->setPosition(320, 480);
        scene->addChild(stars);
    }
    // Every 0.25 s a square appears at a drawn place and eases towards the touch's last point.
    Vec2 target(320, 480);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&target](Touch* touch, Event*) { target = touch->getLocation(); };
    kit.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    scene->schedule(
        [scene, &target](float) {
            auto* square = LayerColor::create(Color4B(255, 200, 80, 255), 20, 20);
            square->setPosition(static_cast<float>(Chance::uniformInt(0, 620)),
                                static_cast<float>(Chance::rand() % 940));
            square->runAction(EaseElasticOut::create(MoveTo::create(0.8f, target), 0.3f));
            scene->addChild(square);
        },
        0.25f, "spawn");
    kit.advance(0.5);
    kit.drag(Vec2(100, 100), Vec2(500, 800), 10);
    kit.advance(1.5);

    Outcome outcome;
    outcome.tree = treeDigest(scene, 1469598103934665603ULL);
    Image* screen = kit.readScreen();
    uint64_t hash = 1469598103934665603ULL;
    if (screen) {
        const uint8_t* data = screen->getData();
        size_t size = static_cast<size_t>(screen->getWidth()) * static_cast<size_t>(screen->getHeight()) * 4;
        for (size_t i = 0; i < size; ++i) {
            hash = mix(hash, data[i]);
        }
    }
    outcome.screen = hash;
    return outcome;
}

TEST(Determinism, TheSameSeedGivesTheSameStateAndScreen) {
    Outcome first = runScenario(7);
    Outcome second = runScenario(7);
    EXPECT_EQ(first.tree, second.tree);
    EXPECT_EQ(first.screen, second.screen);
    Outcome other = runScenario(8);
    EXPECT_NE(first.tree, other.tree);
    EXPECT_NE(first.screen, other.screen);
}

}  // namespace
}  // namespace testing
}  // namespace engine

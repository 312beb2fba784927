// The frame drawer: the scene, and the statistics over it at the bottom left only while they are switched on.
#include "engine/nodes/FrameDrawer.h"

#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/nodes/NodesTestSupport.h"

namespace engine::testing {
namespace {

class FrameDrawerTest : public DrawnNodeTest {};

TEST_F(FrameDrawerTest, StatisticsShowOverTheSceneOnlyWhileSwitchedOn) {
    Director* director = engine.director();
    Scene* scene = engine.runScene();
    auto* background = LayerColor::create(Color4B(0, 0, 255, 255));
    scene->addChild(background);
    director->setDrawHandler(makeFrameDrawer(renderer));
    director->setDrawingEnabled(true);
    auto notBlue = [](const Color4B& c) { return c.r > 100 || c.g > 100; };
    // The panel's corner: the bottom left of the screen.
    auto corner = [&] {
        Image* screen = renderer->readPixels();
        int count = 0;
        for (int row = SIDE - 60; row < SIDE; ++row) {
            for (int x = 0; x < SIDE / 2; ++x) {
                count += notBlue(screen->getPixel(x, row)) ? 1 : 0;
            }
        }
        return count;
    };

    EXPECT_FALSE(director->isDisplayStats()) << "off by default";
    engine.step(2);
    EXPECT_EQ(corner(), 0) << "only the scene";
    EXPECT_EQ(countPixels(renderer->readPixels(), notBlue), 0);

    director->setDisplayStats(true);
    engine.step(2);
    EXPECT_GT(corner(), 40) << "the statistics' text";

    director->setDisplayStats(false);
    engine.step(1);
    EXPECT_EQ(corner(), 0);
}

}  // namespace
}  // namespace engine::testing

// Progress timers by their pixels: the radial sector at 25 % (clockwise and reversed), bars with midpoint
// and change rate, and a progress action driving the percentage.
#include <gtest/gtest.h>

#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Scene.h"
#include "tests/engine/nodes/NodesTestSupport.h"

namespace engine::testing {
namespace {

const Color4B GREEN(0, 255, 0, 255);
const Color4B CLEAR(0, 0, 0, 0);

class ProgressTimerTest : public NodesTest {
  protected:
    ProgressTimer* makeTimer() {
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(solidTexture(16, 16, GREEN)));
        timer->setPosition(8, 8);
        return timer;
    }
    Image* draw(Node* node) { return engine.drawIntoTexture(node, 16, 16); }
    // Shown or not at the centres of the four quadrants (image rows from the top).
    void expectQuadrants(Image* image, bool topLeft, bool topRight, bool bottomLeft, bool bottomRight) {
        expectNear(image->getPixel(4, 4), topLeft ? GREEN : CLEAR, 0, "top left");
        expectNear(image->getPixel(12, 4), topRight ? GREEN : CLEAR, 0, "top right");
        expectNear(image->getPixel(4, 12), bottomLeft ? GREEN : CLEAR, 0, "bottom left");
        expectNear(image->getPixel(12, 12), bottomRight ? GREEN : CLEAR, 0, "bottom right");
    }
};

TEST_F(ProgressTimerTest, RadialAtAQuarterShowsTheQuadrantClockwiseFromTwelve) {
    ProgressTimer* timer = makeTimer();
    timer->setPercentage(25);
    expectQuadrants(draw(timer), false, true, false, false);
    // Just short of the edge of the sector: above and right of the centre.
    expectNear(draw(timer)->getPixel(9, 1), GREEN, 0, "near twelve o'clock");
    expectNear(draw(timer)->getPixel(14, 6), GREEN, 0, "near three o'clock");
    timer->setReverseDirection(true);
    expectQuadrants(draw(timer), true, false, false, false);
}

TEST_F(ProgressTimerTest, RadialSweepsOnAndClampsItsPercentage) {
    ProgressTimer* timer = makeTimer();
    timer->setPercentage(0);
    expectQuadrants(draw(timer), false, false, false, false);
    timer->setPercentage(62.5f);  // three quadrants and half of the top left one
    expectQuadrants(draw(timer), false, true, true, true);
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100.0f);
    expectQuadrants(draw(timer), true, true, true, true);
}

TEST_F(ProgressTimerTest, BarGrowsFromTheMidpointAlongTheAxesThatChange) {
    ProgressTimer* timer = makeTimer();
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(50);
    expectQuadrants(draw(timer), true, false, true, false);
    expectNear(draw(timer)->getPixel(9, 8), CLEAR, 0, "past half way");
    timer->setReverseDirection(true);
    expectQuadrants(draw(timer), false, true, false, true);
}

TEST_F(ProgressTimerTest, AProgressActionDrivesThePercentage) {
    Scene* scene = engine.runScene();
    ProgressTimer* timer = makeTimer();
    scene->addChild(timer);
    timer->runAction(ProgressTo::create(2.0f, 50.0f));
    engine.advance(1.0);
    EXPECT_NEAR(timer->getPercentage(), 25.0f, 0.01f);
    expectQuadrants(draw(timer), false, true, false, false);
    engine.advance(1.0);
    EXPECT_EQ(timer->getPercentage(), 50.0f);
}

}  // namespace
}  // namespace engine::testing

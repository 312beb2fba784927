// The test kit itself: time moves in whole frames with the manual clock, touches injected at world points
// arrive at those points through the view's screen-pixel path on any screen, and every test starts from
// nothing.
#include <gtest/gtest.h>

#include "engine/nodes/LayerColor.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace testing {
namespace {

TEST(TestKit, AdvanceStepsWholeFramesAndMovesTheClockWithThem) {
    TestEngine kit;
    kit.runScene();
    unsigned frames = kit.director()->getTotalFrames();
    int64_t before = Clock::currentTimeMillis();
    kit.advance(1.0);
    EXPECT_EQ(kit.director()->getTotalFrames(), frames + 60);
    EXPECT_EQ(Clock::currentTimeMillis() - before, 1000);
}

struct ScreenCase {
    const char* name;
    Size frame;
};

class TouchPath : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TouchPath, WorldPointsArriveWhereTheyWereAimed) {
    TestEngineOptions options;
    options.frameSize = GetParam().frame;
    TestEngine kit(options);
    Scene* scene = kit.runScene();
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        seen.push_back(touch->getLocation());
        return true;
    };
    listener->onTouchEnded = [&](Touch* touch, Event*) { seen.push_back(touch->getLocation()); };
    kit.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    Vec2 origin = kit.director()->getVisibleOrigin();
    kit.drag(origin + Vec2(100, 200), origin + Vec2(300, 50), 3);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].fuzzyEquals(origin + Vec2(100, 200), 0.5f));
    EXPECT_TRUE(seen[1].fuzzyEquals(origin + Vec2(300, 50), 0.5f));
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchPath,
                         ::testing::Values(ScreenCase{"DesignSize", Size(640, 960)},
                                           ScreenCase{"Tall1080x2340", Size(1080, 2340)},
                                           ScreenCase{"Wide1536x2048", Size(1536, 2048)}),
                         engine::testing::CaseName());

TEST(TestKit, EachEngineStartsFreshAndLeavesNothingBehind) {
    long nodesBefore = liveCount<Node>();
    std::string folder;
    {
        TestEngine kit;
        folder = kit.writablePath();
        Scene* scene = kit.runScene();
        scene->addChild(Node::create());
        UserDefault::getInstance()->setIntegerForKey("k", 7);
        UserDefault::getInstance()->flush();
        EXPECT_TRUE(FileUtils::getInstance()->isDirectoryExist(folder));
    }
    EXPECT_EQ(liveCount<Node>(), nodesBefore);
    EXPECT_FALSE(FileUtils::getInstance()->isDirectoryExist(folder));
    TestEngine next;
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("k", -1), -1);
    EXPECT_EQ(next.director()->getRunningScene(), nullptr);
}

}  // namespace
}  // namespace testing
}  // namespace engine

namespace engine {
namespace testing {
namespace {

// Pixels through the kit: the screen shows a colour layer where it stands, a node read alone shows its own
// content from its origin, both upright.
TEST(TestKitPixels, ScreenAndNodeReadBackUpright) {
    TestEngineOptions options;
    options.rendering = true;
    TestEngine kit(options);
    ASSERT_TRUE(kit.hasRendering());
    Scene* scene = kit.runScene();
    // A red band along the top of the screen, and a node whose lower half is green.
    auto* top = LayerColor::create(Color4B(255, 0, 0, 255), 640, 100);
    top->setPosition(0, 860);
    scene->addChild(top);
    auto* holder = Node::create();
    holder->setContentSize(Size(20, 40));
    holder->setPosition(300, 300);
    holder->setScale(3.0f);
    auto* green = LayerColor::create(Color4B(0, 255, 0, 255), 20, 20);
    holder->addChild(green);
    scene->addChild(holder);

    Image* screen = kit.readScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getWidth(), 640);
    auto pixel = [](Image* image, int x, int y) {
        const uint8_t* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(pixel(screen, 10, 10), Color4B(255, 0, 0, 255));  // row 10 from the top is in the band
    EXPECT_EQ(pixel(screen, 10, 500), Color4B(0, 0, 0, 255));

    Image* alone = kit.readNode(holder);
    ASSERT_NE(alone, nullptr);
    ASSERT_EQ(alone->getWidth(), 20);
    ASSERT_EQ(alone->getHeight(), 40);
    EXPECT_EQ(pixel(alone, 10, 35), Color4B(0, 255, 0, 255));  // lower half, counted from the top
    EXPECT_EQ(pixel(alone, 10, 5), Color4B(0, 0, 0, 0));
}

// Frames draw only when a test asks for it: nodes that act only when drawn need drawFrames.
TEST(TestKitPixels, StepsDrawTheRunningSceneOnlyWithDrawFrames) {
    for (bool drawFrames : {false, true}) {
        TestEngine kit(squareScreen(16, drawFrames));
        ASSERT_TRUE(kit.hasRendering());
        Scene* scene = kit.runScene();
        scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 16, 16));
        kit.step();
        EXPECT_EQ(kit.renderer()->getDrawCallCount() > 0, drawFrames) << "drawFrames " << drawFrames;
        Image* screen = kit.renderer()->readPixels();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getPixel(8, 8) == Color4B(255, 0, 0, 255), drawFrames)
            << "drawFrames " << drawFrames;
    }
}

}  // namespace
}  // namespace testing
}  // namespace engine

// The test kit itself: time moves in whole frames with the manual clock, touches injected at world points
// arrive at those points through the view's screen-pixel path on any screen, and every test starts from
// nothing.
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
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
                         ::testing::Values(ScreenCase{Size(640, 960)}, ScreenCase{Size(1080, 2340)},
                                           ScreenCase{Size(1536, 2048)}));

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

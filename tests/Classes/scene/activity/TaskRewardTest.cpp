// The finished-task reward of the activity scenes on the shipped star counter: the decoration at once, the
// stars 2 s later without a flying star, and the stars paid once when the scene leaves the stage first.
#include <gtest/gtest.h>

#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Timeline.h"
#include "scene/HomeDecoManager.h"
#include "scene/activity/TaskReward.h"

namespace {

class TaskRewardTest : public engine::testing::RenderingTest {
  protected:
    void SetUp() override {
        RenderingTest::SetUp();
        HomeDecoManager::getInstance()->initData();
        scene = engine.runScene();
        counter = CoinLayer::create("res/star.csb");
        scene->addChild(counter, 110);
        engine.step();
    }

    static int wallet() { return KVRManager::getInstance()->getTotalVGC(); }
    static size_t decorations() { return HomeDecoManager::getInstance()->getExistHomeDecoIdx().size(); }
    // Flying stars and amount popups of the counter are children of the running scene.
    size_t sceneChildren() const { return scene->getChildren().size(); }

    engine::Scene* scene = nullptr;
    CoinLayer* counter = nullptr;
};

TEST_F(TaskRewardTest, TheDecorationComesAtOnceAndTwoOrThreeStarsTwoSecondsLaterWithoutAFlyingStar) {
    const size_t owned = decorations();
    const size_t children = sceneChildren();
    TaskReward* reward = TaskReward::grant(scene, counter);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(decorations(), owned + 1);
    engine.advance(1.95);
    EXPECT_EQ(wallet(), 0);
    EXPECT_TRUE(reward->isPending());
    engine.advance(0.1);
    EXPECT_GE(wallet(), TaskReward::MIN_STARS);
    EXPECT_LE(wallet(), TaskReward::MAX_STARS);
    EXPECT_EQ(sceneChildren(), children) << "the reward node is gone and no star flies";
    EXPECT_EQ(counter->getActionTimeLine()->getCurrentAnimationName(), "star") << "the counter pulses";
}

// The scene leaves at 1 s: the stars are paid as it leaves, once; nothing comes at 2 s.
TEST_F(TaskRewardTest, ASceneLeftWithinTheTwoSecondsPaysTheStarsAsItLeavesOnce) {
    TaskReward::grant(scene, counter);
    engine.advance(1.0);
    EXPECT_EQ(wallet(), 0);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    engine.step();
    const int paid = wallet();
    EXPECT_GE(paid, TaskReward::MIN_STARS);
    EXPECT_LE(paid, TaskReward::MAX_STARS);
    engine.advance(3.0);
    EXPECT_EQ(wallet(), paid);
}

TEST_F(TaskRewardTest, TwoTasksInARowPayTwice) {
    TaskReward::grant(scene, counter);
    TaskReward::grant(scene, nullptr);
    engine.advance(2.1);
    EXPECT_GE(wallet(), 2 * TaskReward::MIN_STARS);
    EXPECT_LE(wallet(), 2 * TaskReward::MAX_STARS);
}

}  // namespace

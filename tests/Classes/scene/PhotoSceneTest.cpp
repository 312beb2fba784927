// The photo screen: the back key asks the switcher for the map and goes no further down the chain; a
// rewarded-video result reaches its handler while it is up and nothing of it once it is gone.
#include <gtest/gtest.h>

#include "depends/component/ui/DGLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "scene/LoadingLayerBase.h"
#include "scene/PhotoScene.h"
#include "tests/Classes/scene/ShellTest.h"

namespace {

using shelltest::named;
namespace script = javatest::script;

class PhotoSceneTest : public shelltest::ShellTest {
  protected:
    size_t rewardListeners() const {
        return engine.director()->getEventDispatcher()->getCustomEventListenerCount(
            LoadingLayerBase::REWARD_EVENT);
    }
};

TEST_F(PhotoSceneTest, TheBackKeyAsksForTheMapAndGoesNoFurther) {
    int below = 0;
    DGLayer* beneath = DGLayer::create();
    beneath->setBackFunc([&below] {
        ++below;
        return true;
    });
    engine::Scene* scene = named("Photo");
    scene->addChild(beneath);
    engine.runScene(scene);
    scene->addChild(PhotoScene::create());  // entered after the layer beneath, so asked first
    script::reset();
    engine.pressBack();
    EXPECT_EQ(engine.logCount("HomeScene------------------>enterScene----click------> "), 1u);
    EXPECT_EQ(script::count(shelltest::SDK, "setPromotionVisible"), 2);
    EXPECT_EQ(below, 0);
}

TEST_F(PhotoSceneTest, ARewardResultReachesItOnlyWhileItIsUp) {
    const size_t before = rewardListeners();
    engine.runScene(PhotoScene::createScene());
    EXPECT_EQ(rewardListeners(), before + 1);
    RewardAdsInfo info;
    info.placement = "freeElement";
    info.code = SceneManager::REWARD_PLAYED;
    engine.director()->getEventDispatcher()->dispatchCustomEvent(LoadingLayerBase::REWARD_EVENT, &info);
    engine.director()->replaceScene(named("After"));
    engine.step(2);
    EXPECT_EQ(rewardListeners(), before);
    engine.director()->getEventDispatcher()->dispatchCustomEvent(LoadingLayerBase::REWARD_EVENT, &info);
    EXPECT_EQ(shelltest::shown(), "After");
}

}  // namespace

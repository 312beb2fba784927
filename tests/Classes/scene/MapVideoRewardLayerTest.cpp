// The map's free-gift reward popup: one open at a time, its button grants 10 stars once through the
// scene's star counter (the wallet when the scene shows none) after calling the close callback, and it goes
// on the next engine step; the class pointer follows it, also when its scene is replaced; the back key
// passes through it to the map, and a popup that goes without its button pays its stars to the wallet, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "scene/MapVideoRewardLayer.h"
#include "tests/Classes/scene/MapTest.h"

namespace {

namespace script = javatest::script;

class MapVideoRewardLayerTest : public maptest::MapTest {
  protected:
    // A screen with a star counter, or without one.
    engine::Scene* screen(bool withCounter) {
        engine::Scene* scene = shelltest::named("Screen");
        if (withCounter) {
            scene->addChild(CoinLayer::create("res/star.csb"));
        }
        engine.runScene(scene);
        engine.advance(0.5);  // the counter's entry has played
        engine::AudioEngine::getInstance()->clearRecord();
        engine.clearLog();
        return scene;
    }
    static int wallet() { return KVRManager::getInstance()->getTotalVGC(); }
    void tapGet() {
        ASSERT_NE(MapVideoRewardLayer::getShown(), nullptr) << "no gift popup to take the gift from";
        tapOn(MapVideoRewardLayer::getShown()->getRootNode()->findByName("btn_get"));
    }
};

TEST_F(MapVideoRewardLayerTest, ASecondShowWhileOneIsOpenOnlyPlaysTheClick) {
    engine::Scene* scene = screen(true);
    MapVideoRewardLayer* first = MapVideoRewardLayer::showInNode(scene, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 200);
    EXPECT_EQ(MapVideoRewardLayer::showInNode(scene, nullptr), first);
    int popups = 0;
    for (engine::Node* child : scene->getChildren()) {
        popups += dynamic_cast<MapVideoRewardLayer*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(audio("playEffect"), (std::vector<std::string>{"sound/ui/bt_pop.mp3", "sound/ui/bt_common.mp3",
                                                             "sound/ui/bt_common.mp3"}));
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(first->getRootNode()->findByName("quantity"))->getString(),
              "10");
    EXPECT_EQ(first->getActionTimeLine()->getCurrentAnimationName(), "gift_in");
    engine.advance(0.4);
    EXPECT_EQ(first->getActionTimeLine()->getCurrentAnimationName(), "gift_standby");
}

TEST_F(MapVideoRewardLayerTest, ItsButtonGrantsTenStarsOnceAfterTheCloseCallback) {
    engine::Scene* scene = screen(true);
    const int before = wallet();
    std::vector<int> walletAtClose;
    MapVideoRewardLayer* popup =
        MapVideoRewardLayer::showInNode(scene, [&walletAtClose] { walletAtClose.push_back(wallet()); });
    engine::RetainGuard keep(popup);
    engine.advance(0.4);
    tapGet();
    tapGet();  // before the popup has gone
    EXPECT_EQ(walletAtClose, (std::vector<int>{before}));
    EXPECT_EQ(wallet(), before + 10);
    EXPECT_EQ(script::count("ZNAnalytics", "sendEvent"), 1);
    EXPECT_EQ(script::lastArgs("ZNAnalytics", "sendEvent"),
              (std::vector<std::string>{"SuccessGiftBoxID", "get rewarded gifts", ""}));
    EXPECT_EQ(popup->getParent(), scene) << "it goes on the next step";
    engine.step();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(MapVideoRewardLayer::getShown(), nullptr);
    EXPECT_EQ(wallet(), before + 10) << "paid by its button, nothing more as it goes";
}

TEST_F(MapVideoRewardLayerTest, WithoutAStarCounterTheStarsGoToTheWallet) {
    engine::Scene* scene = screen(false);
    const int before = wallet();
    MapVideoRewardLayer::showInNode(scene, nullptr);
    engine.advance(0.4);
    tapGet();
    EXPECT_EQ(wallet(), before + 10);
    EXPECT_TRUE(engine.logContains(
        "No star counter is shown in the running scene: 10 stars go straight to the wallet."));
}

TEST_F(MapVideoRewardLayerTest, ThePointerIsClearedWhenItsSceneIsReplacedAndTheStarsGoToTheWallet) {
    MapVideoRewardLayer::showInNode(screen(true), nullptr);
    ASSERT_NE(MapVideoRewardLayer::getShown(), nullptr);
    const int before = wallet();
    engine::Director::getInstance()->replaceScene(shelltest::named("Next"));
    engine.step(2);
    EXPECT_EQ(MapVideoRewardLayer::getShown(), nullptr);
    EXPECT_EQ(wallet(), before + 10);
    EXPECT_TRUE(engine.logContains(
        "The free gift's popup went without its button: 10 stars go straight to the wallet."));
    EXPECT_NE(MapVideoRewardLayer::showInNode(running(), nullptr), nullptr);
}

TEST_F(MapVideoRewardLayerTest, TheBackKeyPassesThroughItToTheMapAndItsStarsArePaidOnceAllTheSame) {
    quietEntry();
    openMap();
    const int before = wallet();
    MapVideoRewardLayer::showInNode(map, nullptr);
    engine.pressBack();
    engine.step();
    EXPECT_EQ(shelltest::shown(), "fade to LoadingScene");
    EXPECT_GT(framesUntilShown("LoadingScene", 120), 0);  // the map has gone with its popup
    engine.step(10);
    EXPECT_EQ(MapVideoRewardLayer::getShown(), nullptr);
    EXPECT_EQ(wallet(), before + 10);
}

}  // namespace

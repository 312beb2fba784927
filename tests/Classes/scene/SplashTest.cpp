// The launch splash: its delegate runs once, 2.75 s after the splash starts, whether or not the logo picture
// can be loaded; the logo fades in over the first 2 s; the scene the delegate puts in its place takes over on
// the next frame and the splash is then gone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/base/WeakPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/Pictures.h"
#include "engine/testing/TestEngine.h"
#include "scene/DefaultScene.h"
#include "tests/Classes/scene/ShellTest.h"

namespace {

struct SplashCase {
    const char* name;
    bool logoPresent;
    friend void PrintTo(const SplashCase& c, std::ostream* out) { *out << c.name; }
};

class Splash : public ::testing::TestWithParam<SplashCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine.hasRendering());
        // The assets are the test's own folder, with the logo or without it.
        engine::FileUtils::getInstance()->setAssetRoot(engine.writablePath());
        if (GetParam().logoPresent) {
            engine::FileUtils::getInstance()->createDirectory(engine.writablePath() + "bg/default");
            ASSERT_TRUE(engine::testing::writePicture(engine.writablePath() + "bg/default/logo.png", 8, 4,
                                                      engine::Color4B(90, 40, 120, 255)));
        }
        engine::Scene* scene = DefaultScene::sceneWithDelegate([this] { ++calls; });
        splash = dynamic_cast<DefaultScene*>(scene->getChildren().at(0));
        ASSERT_NE(splash.get(), nullptr);
        engine.runScene(scene);  // its first frame
    }

    engine::Sprite* logo() const {
        for (engine::Node* child : splash->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
                return sprite;
            }
        }
        return nullptr;
    }

    engine::testing::TestEngine engine{shelltest::withTextures()};
    engine::WeakPtr<DefaultScene> splash;
    int calls = 0;
};

// The 165th frame of 1/60 s ends 2.75 s after the first, in which the splash started.
TEST_P(Splash, ItCallsItsDelegateOnceAtTwoAndThreeQuarterSeconds) {
    engine.step(163);
    EXPECT_EQ(calls, 0);
    engine.step();
    EXPECT_EQ(calls, 1);
    engine.advance(10.0);
    EXPECT_EQ(calls, 1);
}

TEST_P(Splash, TheLogoFadesInOverTwoSecondsWhenItIsThere) {
    EXPECT_EQ(logo() != nullptr, GetParam().logoPresent);
    if (logo() == nullptr) {
        EXPECT_TRUE(engine.logContains("bg/default/logo.png"));
        return;
    }
    EXPECT_LT(logo()->getOpacity(), 10);
    engine.step(60);
    EXPECT_GT(logo()->getOpacity(), 110);
    EXPECT_LT(logo()->getOpacity(), 145);
    engine.step(60);
    EXPECT_EQ(logo()->getOpacity(), 255);
}

TEST_P(Splash, TheSceneTheDelegatePutsInItsPlaceFollowsAndTheSplashGoes) {
    splash->setDelegate([] {
        engine::Scene* title = engine::Scene::create();
        title->setName("Title");
        engine::Director::getInstance()->replaceScene(title);
    });
    engine.step(164);
    EXPECT_EQ(engine.director()->getRunningScene()->getName(), "Title");
    EXPECT_EQ(splash.get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Logos, Splash,
                         ::testing::Values(SplashCase{"WithItsLogo", true},
                                           SplashCase{"WithoutItsLogo", false}),
                         engine::testing::CaseName());

}  // namespace

// Fixture of the necklace designer's tests: a drawing engine that draws on demand (the grid lays out and the
// pendant's canvas places itself when drawn, so the helpers draw a frame before they touch either; drawing
// every frame would make the walks through the steps many times slower), the phone's ads, system functions
// and the maker's SDK on the real Java virtual machine (the asset listing counts the icons), the game's
// catalogue, search paths and tool runtimes as the launch sets them, and the designer run as the first scene,
// its entry settled. Helpers tap the grid's items and the bar's buttons where they are drawn.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/gridview/KVRAdapter.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_effect/FrameworkRuntimes.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/WeakPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "scene/SceneEnter.h"
#include "scene/necklace/NecklaceDesignScene.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"
#include "tests/Classes/depends/znlibrary/tolm/TolmJava.h"
#include "tests/support/jvm/JavaTestVM.h"

namespace necklacetest {

// The move line every move between screens logs.
inline constexpr const char* MOVE_LINE = "HomeScene------------------>enterScene----click------> ";

class NecklaceTest : public engine::testing::RenderingTest {
  protected:
    NecklaceTest() : RenderingTest(renderingOptions()) {}

    void SetUp() override {
        RenderingTest::SetUp();
        ASSERT_NE(javatest::vm(), nullptr);
        phone = std::make_unique<gamenatives::AdsAndSystem>();
        jstring assets = javatest::newString(engine.assetRoot());
        javatest::callStatic("com/quorva/phone/Phone", "setAssetPath", "(Ljava/lang/String;)V", assets);
        javatest::env()->DeleteLocalRef(assets);
        ASSERT_TRUE(tolmtest::registerSdk());
        ZNVisibleRect::setupVisibleRect(640, 960);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath("content/");
        files->addSearchPath("res/");
        KVRManager::getInstance()->initConfig("configs/Quorva_0002_CN_KVR.csv");
        LVManager::getInstance()->initLvTaskConfig("configs/tavi0002_levelup_criteria.csv");
        registerFrameworkRuntimes(RuntimeFactory::getInstance());
        SceneEnter::getInstance();
        javatest::script::reset();
    }
    void TearDown() override {
        if (engine::Scene* opened = scene.get()) {  // gone when a move has replaced it
            opened->removeAllChildren();
        }
        engine.drainPool();
        ToolManager::releaseManager();
        engine::ArmatureDataManager::destroyInstance();
        phone.reset();
    }

    // The designer on a new scene, entered and settled (its grid slid in).
    NecklaceDesignScene* open() {
        designer = NecklaceDesignScene::create();
        EXPECT_NE(designer, nullptr);
        engine::Scene* opened = engine::Scene::create();
        opened->addChild(designer);
        scene.reset(opened);
        engine.runScene(opened);
        engine.advance(1.0);
        draw();
        engine.clearLog();
        engine::AudioEngine::getInstance()->clearRecord();
        return designer;
    }

    // Draws one frame: the grid lays its items out, the canvas takes its place on the armature.
    void draw() { engine.readScreen(); }

    engine::ui::Button* barButton(const std::string& name) const {
        return designer->findViewByName<engine::ui::Button*>(designer->getButtonLayer()->getRootNode(), name);
    }
    // Taps the bar's button of that name and lets the grid slide out and in again.
    void tapButton(const std::string& name, double settle = 1.2) {
        engine::ui::Button* button = barButton(name);
        ASSERT_NE(button, nullptr) << name;
        engine.tap(engine::testing::centreOf(button));
        engine.advance(settle);
    }
    // Taps the grid's item at place n (the grid scrolled to its far end first when the item lies past the
    // screen's right edge) and waits out the screen lock.
    void tapItem(long n, double settle = 1.0) {
        KVRAdapter* adapter = designer->getAdapter();
        ASSERT_NE(adapter->getItem(n - 1), nullptr) << n;
        draw();
        const float right = engine::Director::getInstance()->getVisibleSize().width - 40;
        if (adapter->getItemWorldPos(n).x > right) {
            designer->getGridView()->scrollToRightAndBottom(0.1f, false);
            engine.advance(0.6);
            draw();
        }
        ASSERT_LT(adapter->getItemWorldPos(n).x, right) << n;
        engine.tap(adapter->getItemWorldPos(n));
        engine.advance(settle);
    }
    // Chooses item 1 of each step up to `step` (included in the walk), leaving the designer at `step`.
    void walkTo(int step) {
        for (int at = designer->getCurrentStep(); at < step; ++at) {
            if (at < 4) {
                tapItem(1);
            }
            tapButton("btn_next");
        }
    }

    static std::vector<std::string> audio(const std::string& operation) {
        std::vector<std::string> paths;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            if (call.operation == operation) {
                paths.push_back(call.path);
            }
        }
        return paths;
    }

    std::unique_ptr<gamenatives::AdsAndSystem> phone;
    engine::WeakPtr<engine::Scene> scene;
    NecklaceDesignScene* designer = nullptr;  // while the scene above runs
};

}  // namespace necklacetest

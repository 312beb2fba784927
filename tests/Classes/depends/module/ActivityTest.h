// Shared set-up of the activity base layers' tests: a drawing engine whose every frame draws (the grid and
// the shelf lay out, and bone canvases place themselves, when drawn), the phone's ads and system services on
// the real Java virtual machine (the asset listing counts the icons), the tool animations and logics
// registered, the sample models of the asset pack, a catalogue of the sample categories, and the sample
// roots' search path. The tool router is a process-wide instance; every test ends by dropping it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "component/progress/KVRManager.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/KVRAdapter.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_effect/FrameworkRuntimes.h"
#include "depends/znlibrary/spine/SpineUtils.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/testing/EngineTest.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"

namespace activitytest {

// The catalogue of the sample categories. "eye" and "top": item 1 free, 2 a rewarded video, 3 free, 4 30
// stars, 5 free; "earings": all free.
inline constexpr const char* CATALOGUE =
    "id,mode,sort,type,coin,icon_url,res\n"
    "93001,2,eye,0,,,\n"
    "93002,2,eye,1,,,\n"
    "93003,2,eye,0,,,\n"
    "93004,2,eye,2,-30,,\n"
    "93005,2,eye,0,,,\n"
    "93101,2,earings,0,,,\n"
    "93102,2,earings,0,,,\n"
    "93103,2,earings,0,,,\n"
    "93201,2,top,0,,,\n"
    "93202,2,top,1,,,\n"
    "93203,2,top,0,,,\n"
    "93204,2,top,2,-30,,\n"
    "93205,2,top,0,,,\n";

inline constexpr const char* MODELS = "animation/sample/activity_models.ExportJson";
inline constexpr int HOLD_FRAMES = 18;  // the router's 0.3 s hold

// The sample item grid of every test activity: one column of 90-point icons, 10 apart, in a view 110 wide
// and 500 high centred at GRID_AT, so icon n (from 1) is centred at (GRID_AT.x, GRID_TOP - 45 - 100 (n - 1)).
inline const engine::Vec2 GRID_AT(585, 560);
inline constexpr float GRID_TOP = 810;

inline engine::Vec2 iconAt(int n) {
    return engine::Vec2(GRID_AT.x, GRID_TOP - 45 - 100 * float(n - 1));
}

// The grid and its adapter, as the activities make them.
inline KVRAdapter* makeGrid(GridView** grid) {
    *grid = GridView::create(engine::Size(110, 500));
    (*grid)->setDirection(GridView::VERTICAL, 1);
    (*grid)->setVSpace(10);
    (*grid)->setPosition(GRID_AT);
    return KVRAdapter::createWithFiles(*grid, "ui/public/lock.png", "ui/public/lock_getfree.png",
                                       "ui/public/lock_star.png", "ui/public/icon_select.png");
}

inline engine::testing::TestEngineOptions drawingEveryFrame() {
    engine::testing::TestEngineOptions options;
    options.rendering = true;
    options.drawFrames = true;
    return options;
}

class ActivityTest : public engine::testing::RenderingTest {
  protected:
    ActivityTest() : RenderingTest(drawingEveryFrame()) {}

    void SetUp() override {
        RenderingTest::SetUp();
        ASSERT_NE(javatest::vm(), nullptr) << "the test needs a Java virtual machine";
        phone = std::make_unique<gamenatives::AdsAndSystem>();
        jstring assets = javatest::newString(engine.assetRoot());
        javatest::callStatic("com/quorva/phone/Phone", "setAssetPath", "(Ljava/lang/String;)V", assets);
        javatest::env()->DeleteLocalRef(assets);
        javatest::script::reset();

        registerFrameworkRuntimes(RuntimeFactory::getInstance());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The painting logics name their pictures from the activity's root folder ("makeup/eye/1.png").
        files->addSearchPath("content/sample/");
        files->addSearchPath(engine.writablePath());
        files->createDirectory(engine.writablePath() + "configs");
        files->writeStringToFile(CATALOGUE, engine.writablePath() + "configs/sample_items.csv");
        KVRManager::getInstance()->initConfig("configs/sample_items.csv");
        engine::ArmatureDataManager::destroyInstance();
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(MODELS));
        scene = engine.runScene();
        engine.clearLog();
    }
    void TearDown() override {
        if (scene) {
            scene->removeAllChildren();
        }
        engine.drainPool();
        ToolManager::releaseManager();
        SpineUtils::clearDisplayTexs();
        engine::ArmatureDataManager::destroyInstance();
        phone.reset();
    }

    // Writes the picture to build/tests/<name> (the program's folder) for a person to look at.
    static void keepPicture(const engine::Image* image, const std::string& name) {
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->saveToFile((std::filesystem::current_path() / name).string(), false));
    }
    // The pixel at (x, y) of a picture read back with rows from the top, counting y from the bottom.
    static engine::Color4B at(const engine::Image* image, int x, int y) {
        return image->getPixel(x, image->getHeight() - 1 - y);
    }

    std::unique_ptr<gamenatives::AdsAndSystem> phone;
    engine::Scene* scene = nullptr;
};

}  // namespace activitytest

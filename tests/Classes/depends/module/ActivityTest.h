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
#include <utility>
#include <vector>

#include "component/progress/KVRManager.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/KVRAdapter.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/component/runtimetool/tool_effect/FrameworkRuntimes.h"
#include "depends/znlibrary/spine/SpineUtils.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Pictures.h"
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

// The colours of the sample pictures (assets/art/55_activity_samples.py), read back where no label lies.
namespace colour {
using engine::Color4B;
inline constexpr Color4B SKIN(250, 215, 190, 255);         // the face
inline constexpr Color4B LILAC(200, 170, 230, 255);        // the mask
inline constexpr Color4B GREY(150, 150, 150, 255);         // the models' own earrings and first top part
inline constexpr Color4B DARK_GREY(110, 110, 110, 255);    // the models' own second top part
inline constexpr Color4B CREAM(250, 235, 245, 255);        // the dress model's body
inline constexpr Color4B BLUE(70, 120, 210, 255);          // eye shadow 1
inline constexpr Color4B ROSE(215, 80, 130, 255);          // eye shadow 5
inline constexpr Color4B GOLD(255, 200, 40, 255);          // earring 3, left
inline constexpr Color4B ORANGE(240, 150, 40, 255);        // earring 3, right
inline constexpr Color4B PINK(240, 140, 185, 255);         // earring 2
inline constexpr Color4B LIGHT_GREEN(100, 210, 120, 255);  // the spa cream
inline constexpr Color4B RED(200, 70, 70, 255);            // top 4, first part
inline constexpr Color4B GREEN(60, 170, 80, 255);          // top 5, one picture
inline constexpr Color4B LIGHT_BLUE(150, 190, 245, 255);   // top 1, first part
inline constexpr Color4B SKY(175, 215, 245, 255);          // top 1, second part
}  // namespace colour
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

// Attaches the tool router under the layer's content layer, as the activities do, and loads the table into
// a shelf along the bottom of the screen (its tools' middles at y = 50); the caller stores the shelf.
template <class Layer>
ToolPageControl* loadSampleShelf(Layer* layer, const std::string& table) {
    ToolManager* router = ToolManager::getInstance();
    router->clear(true);
    router->clearToolfnCall();
    router->registerManager(layer->getContentLayer(), 49);
    ToolPageControl* shelf = layer->loadTools(table, 250, 10);
    shelf->setPosition(320, 125);
    layer->addToContentLayer(shelf, 50);
    return shelf;
}

// What the sample activities on the make-up and spa base layers share: their creation, as the activities do
// it (the base's three child layers, which run the set-up hooks, then the table's shelf), and their model.
// `Activity` derives from it and names it a friend, so that its constructor may stay private.
template <class Layer, class Activity>
class SampleActivity : public Layer {
  protected:
    // The activity made from its constructor's arguments, with the tools of `table`; null when the base
    // fails.
    template <class... Args>
    static Activity* make(const std::string& table, Args&&... args) {
        auto* layer = new Activity(std::forward<Args>(args)...);
        if (!layer->initWithNoFile()) {
            delete layer;
            return nullptr;
        }
        layer->setToolShelf(loadSampleShelf(layer, table));
        layer->autorelease();
        return layer;
    }

    // Puts the armature `name` at `at` on the content layer and keeps it as the model.
    void placeModel(const std::string& name, const engine::Vec2& at) {
        engine::Armature* model = engine::Armature::create(name);
        model->setPosition(at);
        this->addToContentLayer(model, 0);
        this->setModel(model);
    }
};

inline engine::testing::TestEngineOptions visitingEveryFrame() {
    engine::testing::TestEngineOptions options;
    options.rendering = true;
    options.drawFrames = true;
    options.screenOnlyWhenRead = true;
    return options;
}

class ActivityTest : public engine::testing::RenderingTest {
  protected:
    explicit ActivityTest(const engine::testing::TestEngineOptions& options = visitingEveryFrame())
        : RenderingTest(options) {}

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
        return engine::testing::pixelAt(image, x, y);
    }

    std::unique_ptr<gamenatives::AdsAndSystem> phone;
    engine::Scene* scene = nullptr;
};

}  // namespace activitytest

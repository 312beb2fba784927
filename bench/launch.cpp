// The game's launch to its first frame drawn (the delegate's whole launch sequence: tables, catalogue,
// levels, clothes, decorations, services, then the splash's first frame), beside a bare first frame of the
// same splash picture on the same engine, in one run. The ratio is what preparing the game costs over drawing
// its first screen; a second figure is the share of the launch's tables in it. The whole process, with the
// JVM and the library's loading, is the host's figure (docs/host.md).
#include <benchmark/benchmark.h>

#include "FigureReporter.h"

#include <memory>

#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/data/GameData.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestEngine.h"
#include "scene/AppDelegate.h"

namespace {

engine::testing::TestEngineOptions drawing() {
    engine::testing::TestEngineOptions options;
    options.assetRoot = TEST_ASSET_ROOT;
    options.rendering = true;
    options.drawFrames = true;
    return options;
}

void BM_GameLaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::testing::TestEngine>(drawing());
        AppDelegate delegate;
        state.ResumeTiming();
        delegate.applicationDidFinishLaunching();
        engine->step();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameLaunchToFirstFrame)->Unit(benchmark::kMillisecond);

// The launch's tables alone, as the delegate reads them: the item catalogue (with its video unlocks
// re-locked), the level locks and tasks, and the default clothes.
// Out of line, so that callgrind --toggle-collect counts its instructions alone.
[[gnu::noinline]] void loadLaunchTables() {
    KVRManager* catalogue = KVRManager::getInstance();
    catalogue->initConfig("configs/Quorva_0002_CN_KVR.csv");
    catalogue->unPurchaseAll(1);
    LVManager* levels = LVManager::getInstance();
    levels->initLvLockConfig("configs/tavi0002_data_allocation_1.csv");
    levels->initLvTaskConfig("configs/tavi0002_levelup_criteria.csv");
    GameData::getInstance()->initConfig("configs/DefaultClothes.csv");
}

void BM_LaunchTables(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::testing::TestEngine>(drawing());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath("content/");
        files->addSearchPath("res/");
        state.ResumeTiming();
        loadLaunchTables();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchTables)->Unit(benchmark::kMillisecond);

// The splash's first frame alone: the white background and the logo, run and drawn.
void BM_BareSplashFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::testing::TestEngine>(drawing());
        state.ResumeTiming();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
        if (engine::Sprite* logo = engine::Sprite::create("bg/default/logo.png")) {
            logo->setPosition(engine::Vec2(320, 480));
            scene->addChild(logo);
        }
        engine->runScene(scene);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareSplashFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("launch to first frame", "BM_GameLaunchToFirstFrame", "BM_BareSplashFirstFrame",
                        "game / bare");
    reporter.printRatio("the tables' share of the launch", "BM_LaunchTables", "BM_GameLaunchToFirstFrame",
                        "tables / launch");
    benchmark::Shutdown();
    return reporter.exitCode();
}

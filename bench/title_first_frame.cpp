// The title's first frame on a fresh engine with no font loaded yet (its layout, pictures, bar and the
// health notice in the game's font, made and drawn once), beside a bare first frame of its background
// picture on the same engine, in one run. Besides the times it counts what the first frame leaves in
// memory: the heap the process holds more after it (the C library's count, mapped allocations included)
// and the resident set it adds, and the engine thread's own CPU time (user and system: reading files and
// the page faults of new memory are system time) and page faults. The fonts' cache is emptied before each
// frame, so each reads its fonts afresh, as the first start of the game does.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "FigureReporter.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/nodes/FontFace.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestEngine.h"
#include "scene/HomeScene.h"

namespace {

engine::testing::TestEngineOptions drawing() {
    engine::testing::TestEngineOptions options;
    options.assetRoot = TEST_ASSET_ROOT;
    options.rendering = true;
    options.drawFrames = true;
    return options;
}

// A fresh engine with the game's search paths and no font loaded.
std::unique_ptr<engine::testing::TestEngine> freshEngine() {
    engine::FontFace::purgeCache();
    auto engine = std::make_unique<engine::testing::TestEngine>(drawing());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath("content/");
    files->addSearchPath("res/");
    return engine;
}

double heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

double residentBytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double threadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_minflt + usage.ru_majflt);
}

// Out of line, so that callgrind --toggle-collect counts one first frame.
[[gnu::noinline]] void titleFirstFrame(engine::testing::TestEngine& engine) {
    engine.runScene(HomeScene::createScene());
}

[[gnu::noinline]] void bareFirstFrame(engine::testing::TestEngine& engine) {
    engine::Scene* scene = engine::Scene::create();
    if (engine::Sprite* background = engine::Sprite::create("bg/home.jpg")) {
        background->setPosition(engine::Vec2(320, 480));
        scene->addChild(background);
    }
    engine.runScene(scene);
}

void BM_TitleFirstFrame(benchmark::State& state) {
    double heap = 0;
    double resident = 0;
    double thread = 0;
    double faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = freshEngine();
        const double heapBefore = heapBytes();
        const double residentBefore = residentBytes();
        const double threadBefore = threadSeconds();
        const double faultsBefore = threadPageFaults();
        state.ResumeTiming();
        titleFirstFrame(*engine);
        state.PauseTiming();
        thread += threadSeconds() - threadBefore;
        faults += threadPageFaults() - faultsBefore;
        heap = heapBytes() - heapBefore;
        resident = residentBytes() - residentBefore;
        engine.reset();
        state.ResumeTiming();
    }
    // The last frame's memory; the engine thread's figures per frame.
    state.counters["heap_MB"] = heap / 1e6;
    state.counters["resident_MB"] = resident / 1e6;
    state.counters["thread_ms"] = benchmark::Counter(thread * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TitleFirstFrame)->Unit(benchmark::kMillisecond);

void BM_BareTitleFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = freshEngine();
        state.ResumeTiming();
        bareFirstFrame(*engine);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareTitleFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("the title's first frame", "BM_TitleFirstFrame", "BM_BareTitleFirstFrame",
                        "title / bare");
    benchmark::Shutdown();
    return reporter.exitCode();
}

// A drag across a tool shelf of 20 tools (4 pages of 5): each gesture begins on a tool, is decided as a tool
// drag and moves the tool 24 times over the screen with coverage counted, through the shelf, the tool router,
// the tool and its logic; a second gesture swipes the pages. Beside each, the same touches over the same
// scene through the view and the event dispatcher to one listener that claims them and does nothing: the
// dispatcher alone. The ratios are what the shelf and the router add to each touch.
#include <benchmark/benchmark.h>

#include "FigureReporter.h"

#include <string>

#include "depends/component/runtimetool/tool_core/Effect.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestEngine.h"

namespace {

using engine::Vec2;

constexpr int PAGES = 4;
constexpr int TOOLS_PER_PAGE = 5;
constexpr int MOVES = 24;

// An animation that does nothing, so that the gestures measure the router and not the log.
class QuietEffect : public Effect {
  public:
    ENGINE_CREATE_FUNC(QuietEffect)
    void execute(Tool*, bool) override {}
};

engine::testing::TestEngineOptions drawingOptions() {
    engine::testing::TestEngineOptions options;
    options.rendering = true;
    return options;
}

// The shelf's first tool stands at (64, 10) to (128, 74): a gesture begins at its centre.
const Vec2 START(96, 42);

// Up and out of the strip, then to and fro over the model's area.
void dragTool(engine::testing::TestEngine& engine) {
    engine.touchBegan(START);
    Vec2 at = START;
    for (int i = 0; i < MOVES; ++i) {
        at = i < 4 ? at + Vec2(2, 40)
                   : Vec2(100 + static_cast<float>((i * 37) % 440), 300 + static_cast<float>((i * 53) % 500));
        engine.touchMoved(at);
    }
    engine.touchEnded(at);
}

// Sideways through the strip on no tool, and back.
void swipePages(engine::testing::TestEngine& engine) {
    const Vec2 start(20, 200);
    engine.touchBegan(start);
    for (int i = 0; i < MOVES; ++i) {
        engine.touchMoved(
            start +
            Vec2(i < MOVES / 2 ? -5.0f * static_cast<float>(i) : -5.0f * static_cast<float>(MOVES - i), 0));
    }
    engine.touchEnded(start);
}

using Gesture = void (*)(engine::testing::TestEngine&);

// The scene of an activity's shelf: a content layer with the router, and the shelf of 20 tools laid out.
void buildShelf(engine::testing::TestEngine& engine) {
    RuntimeFactory::getInstance()->registRuntime<QuietEffect>("QuietEffect");
    engine::Scene* scene = engine.runScene();
    engine::Layer* content = engine::Layer::create();
    scene->addChild(content);
    ToolManager* router = ToolManager::getInstance();
    router->registerManager(content, 49);
    ToolPageControl* shelf = ToolPageControl::create(250);
    shelf->setMarginBottom(10);
    shelf->setPosition(Vec2(320, 125));
    scene->addChild(shelf, 100);
    for (int i = 0; i < PAGES * TOOLS_PER_PAGE; ++i) {
        Tool* tool = Tool::create("res/ui/star.png", "res/ui/check_bg.png", "res/ui/btn_green.png");
        tool->setDefaultState(router->addDefaultEffect("QuietEffect"));
        tool->setBeforeState(router->addBeforeEffect("QuietEffect"));
        tool->setUsingState(router->addUsingEffect("QuietEffect"));
        tool->setAfterState(router->addAfterEffect("QuietEffect"));
        tool->setClickState(router->addClickEffect("QuietEffect"));
        tool->setLogicCode(router->addLogic("OperateLogic"));
        tool->setPrecentRect(engine::Rect(100, 300, 440, 500));
        tool->setPrecentEnable(true);
        tool->setPrecentDelegate([](Tool*, float fraction) { benchmark::DoNotOptimize(fraction); });
        shelf->addTool(tool, i / TOOLS_PER_PAGE);
        router->registerTool(tool);
    }
    engine.readScreen();  // lays the shelf out
    engine.drainPool();
}

// Runs the gesture over the shelf scene; with `bare`, the shelf's and the router's listeners give way to one
// on the shelf that claims every touch and does nothing, so only the dispatcher's own work is left.
void run(benchmark::State& state, Gesture gesture, bool bare) {
    engine::testing::TestEngine engine(drawingOptions());
    if (!engine.hasRendering()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    buildShelf(engine);
    int touches = 0;
    if (bare) {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        engine::Node* shelf = engine.director()->getRunningScene()->getChildren().back();
        dispatcher->removeEventListenersForTarget(shelf);
        dispatcher->removeEventListenersForTarget(ToolManager::getInstance());
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [&touches](engine::Touch*, engine::Event*) {
            ++touches;
            return true;
        };
        listener->onTouchMoved = [&touches](engine::Touch*, engine::Event*) { ++touches; };
        listener->onTouchEnded = [&touches](engine::Touch*, engine::Event*) { ++touches; };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, shelf);
    }
    for (auto _ : state) {
        gesture(engine);
        engine.drainPool();
    }
    benchmark::DoNotOptimize(touches);
    state.SetItemsProcessed(state.iterations() * (MOVES + 2));
    ToolManager::releaseManager();
}

void BM_ShelfDragTool(benchmark::State& state) {
    run(state, dragTool, false);
}
BENCHMARK(BM_ShelfDragTool)->Unit(benchmark::kMicrosecond);

void BM_DispatcherDrag(benchmark::State& state) {
    run(state, dragTool, true);
}
BENCHMARK(BM_DispatcherDrag)->Unit(benchmark::kMicrosecond);

void BM_ShelfSwipePages(benchmark::State& state) {
    run(state, swipePages, false);
}
BENCHMARK(BM_ShelfSwipePages)->Unit(benchmark::kMicrosecond);

void BM_DispatcherSwipe(benchmark::State& state) {
    run(state, swipePages, true);
}
BENCHMARK(BM_DispatcherSwipe)->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs all four and prints, per gesture, the time with the shelf and the router over the dispatcher's alone.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::pair<const char*, const char*> pairs[] = {{"BM_ShelfDragTool", "BM_DispatcherDrag"},
                                                         {"BM_ShelfSwipePages", "BM_DispatcherSwipe"}};
    for (const auto& [shelf, bare] : pairs) {
        reporter.printRatio(shelf, shelf, bare, "shelf and router / dispatcher alone");
    }
    benchmark::Shutdown();
    return reporter.exitCode();
}

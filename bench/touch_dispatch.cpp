// A tap dispatched through the view and the event dispatcher over a 5,000-node scene where every node has a
// one-by-one listener that hit-tests its bounding box (the worst case: every listener is asked), beside a
// bare loop doing the same 5,000 hit tests in a precomputed order. The ratio is the dispatcher's overhead per
// tap.
#include <benchmark/benchmark.h>

#include "FigureReporter.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ReleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

namespace {

constexpr int GROUPS = 50;
constexpr int PER_GROUP = 99;  // with the groups, 5,000 nodes under the scene

void BM_EngineTap(benchmark::State& state) {
    using namespace engine;
    Director* director = Director::getInstance();
    GLView* view = GLView::create(Size(1080, 2340));
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    if (view == nullptr || scene == nullptr) {
        state.SkipWithError("Could not create the view or the scene.");
        return;
    }
    director->runWithScene(scene);
    int hits = 0;
    for (int g = 0; g < GROUPS; ++g) {
        Node* group = Node::create();
        scene->addChild(group, g % 3);
        for (int i = 0; i < PER_GROUP; ++i) {
            Node* node = Node::create();
            if (node == nullptr) {
                continue;
            }
            node->setContentSize(Size(10, 10));
            node->setPosition(static_cast<float>(i * 6), static_cast<float>(g * 19));
            group->addChild(node, i % 4);
            if ((g * PER_GROUP + i) % state.range(0) != 0) {
                continue;
            }
            auto* listener = EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [node, &hits](Touch* touch, Event*) {
                Vec2 local = node->convertToNodeSpace(touch->getLocation());
                if (Rect(Vec2::ZERO, node->getContentSize()).containsPoint(local)) {
                    ++hits;
                }
                return false;
            };
            director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        }
    }
    ReleasePool::getInstance()->drain();
    Vec2 screen = view->convertWorldToScreen(Vec2(2000, 2000));  // outside every node
    intptr_t ids[] = {1};
    float xs[] = {screen.x};
    float ys[] = {screen.y};
    for (auto _ : state) {
        view->handleTouchesBegin(1, ids, xs, ys);
        view->handleTouchesEnd(1, ids, xs, ys);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
    Director::destroyInstance();
    ReleasePool::getInstance()->drain();
}
BENCHMARK(BM_EngineTap)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same 5,000 hit tests over plain rectangles already in priority order.
void BM_BareTap(benchmark::State& state) {
    struct Box {
        float x, y, w, h;
    };
    std::vector<Box> boxes;
    for (int g = 0; g < GROUPS; ++g) {
        for (int i = 0; i < PER_GROUP; ++i) {
            boxes.push_back({static_cast<float>(i * 6), static_cast<float>(g * 19), 10, 10});
        }
    }
    int hits = 0;
    float px = 2000, py = 2000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(px);
        for (const Box& box : boxes) {
            if (px >= box.x && px <= box.x + box.w && py >= box.y && py <= box.y + box.h) {
                ++hits;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareTap)->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs both and prints the ratio of their per-tap times.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double bareTime = reporter.get("BM_BareTap").real;
    if (bareTime > 0) {
        for (const auto& [name, figures] : reporter.all()) {
            if (name.rfind("BM_EngineTap", 0) == 0) {
                std::printf("touch dispatch %s (listener on every n-th node): engine / bare = %.1f\n",
                            name.c_str(), figures.real / bareTime);
            }
        }
    }
    benchmark::Shutdown();
    return 0;
}

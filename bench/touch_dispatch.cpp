// A tap dispatched through the view and the event dispatcher to one-by-one listeners that hit-test their
// node's box (in the node's space) and never claim, so every listener is asked; beside a bare loop doing the
// same number of box tests over plain rectangles in world space. Three scenes:
// - every node of a 5,000-node tree (50 groups of 99 under the scene) has a listener;
// - every hundredth node of that tree has one (50 listeners);
// - those 50 listener nodes alone, each under its group, without the other 4,900 nodes.
// The last two differ only in the rest of the tree, so their ratio is what the tree costs a tap. Before
// timing, one tap in each scene must ask every listener once and count the hits the bare loop counts.
// On a shared machine run it with --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include "FigureReporter.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/testing/TestEngine.h"

namespace {

using namespace engine;

constexpr int GROUPS = 50;
constexpr int PER_GROUP = 99;  // with the groups, 5,000 nodes under the scene
constexpr float SIDE = 10.0f;
// Inside two nodes of the tree, one of them among every hundredth.
const Vec2 TAP(8, 22);

enum class Layout { EVERY_NODE, EVERY_HUNDREDTH, HUNDREDTH_ALONE };

Vec2 nodePosition(int group, int index) {
    return Vec2(static_cast<float>(index * 6), static_cast<float>(group * 19));
}

bool hasListener(Layout layout, int group, int index) {
    return layout == Layout::EVERY_NODE || (group * PER_GROUP + index) % 100 == 0;
}

// The scene of a layout, with counters of what its listeners were asked.
struct TapScene {
    testing::TestEngine engine;
    int asked = 0;
    int hits = 0;
    int listeners = 0;

    explicit TapScene(Layout layout) {
        Scene* scene = engine.runScene();
        EventDispatcher* dispatcher = engine.director()->getEventDispatcher();
        for (int g = 0; g < GROUPS; ++g) {
            Node* group = Node::create();
            scene->addChild(group, g % 3);
            for (int i = 0; i < PER_GROUP; ++i) {
                const bool listening = hasListener(layout, g, i);
                if (!listening && layout == Layout::HUNDREDTH_ALONE) {
                    continue;
                }
                Node* node = Node::create();
                node->setContentSize(Size(SIDE, SIDE));
                node->setPosition(nodePosition(g, i));
                group->addChild(node, i % 4);
                if (!listening) {
                    continue;
                }
                auto* listener = EventListenerTouchOneByOne::create();
                listener->onTouchBegan = [this, node](Touch* touch, Event*) {
                    ++asked;
                    const Vec2 local = node->convertToNodeSpace(touch->getLocation());
                    hits += Rect(Vec2::ZERO, node->getContentSize()).containsPoint(local) ? 1 : 0;
                    return false;
                };
                dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
                ++listeners;
            }
        }
        engine.step();
        engine.drainPool();
    }
    // The timed tap, out of line as the bare side's, so that callgrind --toggle-collect counts one tap.
    [[gnu::noinline]] void tap() { engine.tap(TAP); }
};

// The listeners' boxes in world space.
struct Box {
    float x, y, w, h;
};

std::vector<Box> boxesOf(Layout layout) {
    std::vector<Box> boxes;
    for (int g = 0; g < GROUPS; ++g) {
        for (int i = 0; i < PER_GROUP; ++i) {
            if (hasListener(layout, g, i)) {
                const Vec2 p = nodePosition(g, i);
                boxes.push_back({p.x, p.y, SIDE, SIDE});
            }
        }
    }
    return boxes;
}

int bareHits(const std::vector<Box>& boxes, float px, float py) {
    int hits = 0;
    for (const Box& box : boxes) {
        hits += (px >= box.x && px <= box.x + box.w && py >= box.y && py <= box.y + box.h) ? 1 : 0;
    }
    return hits;
}

// The timed bare tap, out of line as TapScene::tap.
[[gnu::noinline]] int bareTap(const std::vector<Box>& boxes, float px, float py) {
    return bareHits(boxes, px, py);
}

// One tap must ask each listener once and hit what the bare loop hits.
bool sameWork(Layout layout, const char* name) {
    TapScene scene(layout);
    scene.engine.tap(TAP);
    const std::vector<Box> boxes = boxesOf(layout);
    const int expected = bareHits(boxes, TAP.x, TAP.y);
    if (scene.asked != scene.listeners || scene.listeners != static_cast<int>(boxes.size()) ||
        scene.hits != expected || expected == 0) {
        std::fprintf(stderr,
                     "%s: %d of %d listeners asked, %d hits; the bare loop tests %zu boxes, %d hits\n", name,
                     scene.asked, scene.listeners, scene.hits, boxes.size(), expected);
        return false;
    }
    return true;
}

void BM_EngineTap(benchmark::State& state, Layout layout) {
    TapScene scene(layout);
    for (auto _ : state) {
        scene.tap();
    }
    benchmark::DoNotOptimize(scene.hits);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_EngineTap, every_node, Layout::EVERY_NODE)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EngineTap, every_hundredth, Layout::EVERY_HUNDREDTH)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EngineTap, hundredth_alone, Layout::HUNDREDTH_ALONE)->Unit(benchmark::kMicrosecond);

// The same box tests over plain rectangles already in order.
void BM_BareTap(benchmark::State& state, Layout layout) {
    const std::vector<Box> boxes = boxesOf(layout);
    float px = TAP.x, py = TAP.y;
    int hits = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(px);
        benchmark::DoNotOptimize(py);
        hits += bareTap(boxes, px, py);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_BareTap, every_node, Layout::EVERY_NODE)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BareTap, every_hundredth, Layout::EVERY_HUNDREDTH)->Unit(benchmark::kMicrosecond);

}  // namespace

// Checks that both sides do the same work, runs them and prints the ratios of their per-tap times.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!sameWork(Layout::EVERY_NODE, "every node") ||
        !sameWork(Layout::EVERY_HUNDREDTH, "every hundredth") ||
        !sameWork(Layout::HUNDREDTH_ALONE, "every hundredth alone")) {
        return 1;
    }
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("5,000 listeners in a tree of 5,000 nodes", "BM_EngineTap/every_node",
                        "BM_BareTap/every_node");
    reporter.printRatio("50 listeners in a tree of 5,000 nodes", "BM_EngineTap/every_hundredth",
                        "BM_BareTap/every_hundredth");
    reporter.printRatio("the 50 listeners in a tree of their own", "BM_EngineTap/hundredth_alone",
                        "BM_BareTap/every_hundredth");
    reporter.printRatio("50 listeners", "BM_EngineTap/every_hundredth", "BM_EngineTap/hundredth_alone",
                        "in the tree of 5,000 / in a tree of their own");
    benchmark::Shutdown();
    return reporter.exitCode();
}

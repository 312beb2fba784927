// The director's frame step over a tree of 5,000 nodes with 1,000 running actions and 500 per-frame updates,
// beside a bare loop doing the same arithmetic over the same amount of data, in one run. The ratio of the two
// is the layer's overhead per frame.
#include <benchmark/benchmark.h>

#include "FigureReporter.h"

#include <vector>

#include "engine/base/ReleasePool.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestEngine.h"

namespace {

constexpr int NODES = 5000;
constexpr int ACTIONS = 1000;
constexpr int UPDATES = 500;
constexpr float FRAME = 1.0f / 60.0f;

class Ticker : public engine::Node {
  public:
    ENGINE_CREATE_FUNC(Ticker)
    void update(float dt) override { _elapsed += dt; }
    float _elapsed = 0.0f;
};

void buildTree(engine::Scene* scene) {
    using namespace engine;
    // 50 groups of 100 nodes under the scene.
    int made = 0, actions = 0, updates = 0;
    for (int g = 0; g < 50; ++g) {
        Node* group = Node::create();
        scene->addChild(group);
        ++made;
        for (int i = 0; i < 100 && made < NODES; ++i, ++made) {
            Node* node = nullptr;
            if (updates < UPDATES && i % 5 == 0) {
                Ticker* ticker = Ticker::create();
                ticker->scheduleUpdate();
                ++updates;
                node = ticker;
            } else {
                node = Node::create();
            }
            node->setPosition(static_cast<float>(i), static_cast<float>(g));
            if (actions < ACTIONS && i % 5 == 1) {
                node->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(1.0f, Vec2(10, 0)), MoveBy::create(1.0f, Vec2(-10, 0)))));
                ++actions;
            }
            group->addChild(node);
        }
    }
}

void BM_EngineFrameStep(benchmark::State& state) {
    engine::testing::TestEngine engine;
    engine::Scene* scene = engine::Scene::create();
    buildTree(scene);
    engine.runScene(scene);
    for (auto _ : state) {
        engine.director()->mainLoop(FRAME);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineFrameStep)->Unit(benchmark::kMicrosecond);

// The same work without the layer: 1,000 ping-pong moves and 500 accumulators over 5,000 positions.
void BM_BareFrameStep(benchmark::State& state) {
    struct Item {
        float x, y;
    };
    std::vector<Item> positions(NODES);
    std::vector<float> elapsedMove(ACTIONS, 0.0f);
    std::vector<float> startX(ACTIONS);
    std::vector<float> accumulators(UPDATES, 0.0f);
    for (int i = 0; i < ACTIONS; ++i) {
        startX[static_cast<size_t>(i)] = positions[static_cast<size_t>(i * 5)].x;
    }
    for (auto _ : state) {
        for (size_t i = 0; i < ACTIONS; ++i) {
            float t = elapsedMove[i] += FRAME;
            float cycle = t - 2.0f * static_cast<float>(static_cast<int>(t / 2.0f));
            float offset = cycle < 1.0f ? 10.0f * cycle : 10.0f * (2.0f - cycle);
            positions[i * 5].x = startX[i] + offset;
        }
        for (float& a : accumulators) {
            a += FRAME;
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::DoNotOptimize(accumulators.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareFrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs both and prints the ratio of their per-frame times.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double engineTime = reporter.get("BM_EngineFrameStep").real;
    double bareTime = reporter.get("BM_BareFrameStep").real;
    if (bareTime > 0) {
        std::printf("frame step: engine / bare = %.1f\n", engineTime / bareTime);
    }
    benchmark::Shutdown();
    return 0;
}

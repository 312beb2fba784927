// The director's frame over a tree of 5,000 nodes (50 groups of 99 under the scene) where 1,000 nodes run a
// repeated ping-pong move (a RepeatForever of a Sequence of two MoveBy) and 500 have a per-frame update,
// beside bare loops doing the same arithmetic over plain arrays, in one run. Three pairs:
// - updates: the actions and the per-frame updates (the director's step with drawing off);
// - visit: the draw handler's visit of the tree alone, computing every node's world transform as a drawn
//   frame needs, with nothing moved since the last visit, and with every node moved (every node-to-parent
//   transform computed afresh); no renderer, so nothing is drawn;
// - frame: both, as mainLoop runs them.
// Before timing, both sides run 150 frames and must agree on every position, update count and world
// transform. On a shared machine run it with --benchmark_repetitions=9
// --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include "FigureReporter.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/base/ReleasePool.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestEngine.h"

namespace {

using namespace engine;

constexpr int GROUPS = 50;
constexpr int PER_GROUP = 99;  // with the groups, 5,000 nodes under the scene
constexpr int TICKING_GROUPS = 25;
constexpr float FRAME = 1.0f / 60.0f;
constexpr float STRIDE = 10.0f;  // each move goes this far and back, a second each way

bool moves(int index) {
    return index % 5 == 1;  // 20 a group: 1,000
}
bool ticks(int group, int index) {
    return group < TICKING_GROUPS && index % 5 == 0;  // 500
}
Vec2 startPosition(int group, int index) {
    return Vec2(static_cast<float>(index), static_cast<float>(group));
}

class Ticker : public Node {
  public:
    ENGINE_CREATE_FUNC(Ticker)
    void update(float dt) override { _elapsed += dt; }
    float elapsed() const { return _elapsed; }

  private:
    float _elapsed = 0.0f;
};

// The engine's side: the tree on the director's running scene, and a draw handler that visits it.
struct EngineTree {
    testing::TestEngine engine;
    std::vector<Node*> nodes;  // the 4,950 nodes under the groups, group by group
    std::vector<Ticker*> tickers;

    EngineTree() {
        Scene* scene = Scene::create();
        for (int g = 0; g < GROUPS; ++g) {
            Node* group = Node::create();
            scene->addChild(group);
            for (int i = 0; i < PER_GROUP; ++i) {
                Node* node = nullptr;
                if (ticks(g, i)) {
                    Ticker* ticker = Ticker::create();
                    ticker->scheduleUpdate();
                    tickers.push_back(ticker);
                    node = ticker;
                } else {
                    node = Node::create();
                }
                node->setPosition(startPosition(g, i));
                if (moves(i)) {
                    node->runAction(RepeatForever::create(Sequence::create(
                        MoveBy::create(1.0f, Vec2(STRIDE, 0)), MoveBy::create(1.0f, Vec2(-STRIDE, 0)))));
                }
                group->addChild(node);
                nodes.push_back(node);
            }
        }
        engine.runScene(scene);
        engine.director()->setDrawHandler(
            [](Scene* running) { running->visit(nullptr, AffineTransform::IDENTITY, 0); });
        drawing(false);
        scene->visit(nullptr, AffineTransform::IDENTITY, 0);  // every transform computed once
    }
    void drawing(bool on) { engine.director()->setDrawingEnabled(on); }
    Scene* scene() const { return engine.director()->getRunningScene(); }
    // The timed steps, out of line here and on the bare side, so that callgrind --toggle-collect counts one.
    [[gnu::noinline]] void frame() { engine.director()->mainLoop(FRAME); }
    [[gnu::noinline]] void visit() { scene()->visit(nullptr, AffineTransform::IDENTITY, 0); }
};

// a * b (b first), as AffineTransform::concat computes it, inline.
AffineTransform compose(const AffineTransform& a, const AffineTransform& b) {
    AffineTransform r;
    r.a = a.a * b.a + a.c * b.b;
    r.b = a.b * b.a + a.d * b.b;
    r.c = a.a * b.c + a.c * b.d;
    r.d = a.b * b.c + a.d * b.d;
    r.tx = a.a * b.tx + a.c * b.ty + a.tx;
    r.ty = a.b * b.tx + a.d * b.ty + a.ty;
    return r;
}

// The bare side: positions, update counters and transforms in arrays, the world transforms in one loop.
struct BareTree {
    struct Move {
        size_t node;
        float startX;
        float elapsed;
    };
    std::vector<Vec2> positions;         // the nodes under the groups, group by group
    std::vector<AffineTransform> local;  // node to group
    std::vector<AffineTransform> world;
    std::vector<AffineTransform> groupLocal;  // the groups sit at the origin
    std::vector<AffineTransform> groupWorld;
    std::vector<Move> moving;
    std::vector<float> accumulators;

    BareTree() : groupLocal(GROUPS), groupWorld(GROUPS) {
        for (int g = 0; g < GROUPS; ++g) {
            for (int i = 0; i < PER_GROUP; ++i) {
                const Vec2 p = startPosition(g, i);
                if (moves(i)) {
                    moving.push_back({positions.size(), p.x, 0.0f});
                }
                if (ticks(g, i)) {
                    accumulators.push_back(0.0f);
                }
                positions.push_back(p);
                AffineTransform t;
                t.tx = p.x;
                t.ty = p.y;
                local.push_back(t);
            }
        }
        world.resize(local.size());
    }
    [[gnu::noinline]] void update() {
        for (Move& move : moving) {
            const float t = move.elapsed += FRAME;
            const float cycle = t - 2.0f * static_cast<float>(static_cast<int>(t / 2.0f));
            const float offset = cycle < 1.0f ? STRIDE * cycle : STRIDE * (2.0f - cycle);
            positions[move.node].x = move.startX + offset;
            local[move.node].tx = positions[move.node].x;
        }
        for (float& a : accumulators) {
            a += FRAME;
        }
    }
    // Every node moved: each node-to-parent transform made afresh from its position.
    void moveAll(float by) {
        for (size_t n = 0; n < positions.size(); ++n) {
            positions[n].x += by;
            local[n].tx = positions[n].x;
            local[n].ty = positions[n].y;
        }
    }
    // The scene's world transform is the identity, as the visit's root has.
    [[gnu::noinline]] void visit() {
        const AffineTransform scene;
        size_t n = 0;
        for (size_t g = 0; g < GROUPS; ++g) {
            groupWorld[g] = compose(scene, groupLocal[g]);
            for (int i = 0; i < PER_GROUP; ++i, ++n) {
                world[n] = compose(groupWorld[g], local[n]);
            }
        }
        benchmark::DoNotOptimize(world.data());
        benchmark::DoNotOptimize(groupWorld.data());
    }
};

bool near(float a, float b) {
    return std::fabs(a - b) <= 1e-3f;
}

// 150 frames on both sides must give the same positions, update counts and world transforms.
bool sameWork() {
    EngineTree engine;
    BareTree bare;
    engine.drawing(true);
    // The engine's tree went on stage with the frames the test kit stepped.
    for (unsigned f = 0; f < engine.engine.director()->getTotalFrames(); ++f) {
        bare.update();
    }
    for (int f = 0; f < 150; ++f) {
        engine.engine.director()->mainLoop(FRAME);
        bare.update();
        bare.visit();
    }
    size_t differing = 0;
    for (size_t n = 0; n < engine.nodes.size(); ++n) {
        const Vec2 p = engine.nodes[n]->getPosition();
        const AffineTransform w = engine.nodes[n]->getNodeToWorldTransform();
        const AffineTransform& b = bare.world[n];
        differing += near(p.x, bare.positions[n].x) && near(p.y, bare.positions[n].y) && near(w.a, b.a) &&
                             near(w.b, b.b) && near(w.c, b.c) && near(w.d, b.d) && near(w.tx, b.tx) &&
                             near(w.ty, b.ty)
                         ? 0
                         : 1;
    }
    for (size_t t = 0; t < engine.tickers.size(); ++t) {
        differing += near(engine.tickers[t]->elapsed(), bare.accumulators[t]) ? 0 : 1;
    }
    if (differing != 0 || engine.nodes.size() != bare.positions.size() ||
        engine.tickers.size() != bare.accumulators.size()) {
        std::fprintf(stderr,
                     "frame step: %zu nodes or updates differ between the engine and the bare loops\n",
                     differing);
        return false;
    }
    return true;
}

void BM_EngineUpdates(benchmark::State& state) {
    EngineTree tree;
    for (auto _ : state) {
        tree.frame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineUpdates)->Unit(benchmark::kMicrosecond);

void BM_BareUpdates(benchmark::State& state) {
    BareTree tree;
    for (auto _ : state) {
        tree.update();
        benchmark::DoNotOptimize(tree.positions.data());
        benchmark::DoNotOptimize(tree.accumulators.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareUpdates)->Unit(benchmark::kMicrosecond);

// With `moveAll`, every node is moved before each visit (both sides count the moves).
void BM_EngineVisit(benchmark::State& state, bool moveAll) {
    EngineTree tree;
    float by = 0.5f;
    for (auto _ : state) {
        if (moveAll) {
            for (Node* node : tree.nodes) {
                node->setPosition(node->getPosition().x + by, node->getPosition().y);
            }
            by = -by;
        }
        tree.visit();
    }
    state.SetItemsProcessed(state.iterations() * (GROUPS * (PER_GROUP + 1)));
}
BENCHMARK_CAPTURE(BM_EngineVisit, still, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EngineVisit, all_moved, true)->Unit(benchmark::kMicrosecond);

void BM_BareVisit(benchmark::State& state, bool moveAll) {
    BareTree tree;
    float by = 0.5f;
    for (auto _ : state) {
        if (moveAll) {
            tree.moveAll(by);
            by = -by;
        }
        tree.visit();
    }
    state.SetItemsProcessed(state.iterations() * (GROUPS * (PER_GROUP + 1)));
}
BENCHMARK_CAPTURE(BM_BareVisit, still, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BareVisit, all_moved, true)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame(benchmark::State& state) {
    EngineTree tree;
    tree.drawing(true);
    for (auto _ : state) {
        tree.frame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_BareFrame(benchmark::State& state) {
    BareTree tree;
    for (auto _ : state) {
        tree.update();
        tree.visit();
        benchmark::DoNotOptimize(tree.accumulators.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Checks that both sides agree, runs them and prints the ratios of their per-frame times.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!sameWork()) {
        return 1;
    }
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("frame step, 1,000 actions and 500 updates", "BM_EngineUpdates", "BM_BareUpdates");
    reporter.printRatio("visit of 5,000 nodes, nothing moved", "BM_EngineVisit/still", "BM_BareVisit/still");
    reporter.printRatio("visit of 5,000 nodes, every node moved", "BM_EngineVisit/all_moved",
                        "BM_BareVisit/all_moved");
    reporter.printRatio("whole frame: actions, updates and visit", "BM_EngineFrame", "BM_BareFrame");
    benchmark::Shutdown();
    return reporter.exitCode();
}

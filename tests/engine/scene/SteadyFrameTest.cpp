// A steady frame allocates nothing: with actions running, updates and timers firing, listeners registered
// and nothing being created, the director's step (queue, actions, updates, timers, pool) takes no memory.
// The program's operator new counts while a test asks it to.
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/platform/EngineThread.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
// These replace the global allocation functions, so free() does match the malloc() above; the optimiser's
// check cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace engine {
namespace {

class SteadyFrame : public testing::EngineTest {
  protected:
    // Allocations made by `frames` steps of the director.
    long allocationsDuring(int frames) {
        g_allocations = 0;
        g_counting = true;
        engine.step(frames);
        g_counting = false;
        return g_allocations.load();
    }
};

TEST_F(SteadyFrame, StepsWithRunningActionsUpdatesTimersAndListenersAllocateNothing) {
    Scene* scene = engine.runScene();
    int ticks = 0;
    for (int i = 0; i < 50; ++i) {
        Node* node = Node::create();
        scene->addChild(node, i % 3 - 1);
        node->runAction(RepeatForever::create(RotateBy::create(0.5f, 90.0f)));
        node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.2f, Vec2(5, 0)), MoveBy::create(0.2f, Vec2(-5, 0)))));
        node->schedule([&ticks](float) { ++ticks; }, 0.05f, "tick");
        node->schedule([&ticks](float) { ++ticks; }, "every-frame");
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](Touch*, Event*) { return true; };
        engine.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
    engine.step(30);  // past the first finished steps of every sequence and repeat

    EXPECT_EQ(allocationsDuring(60), 0);
    EXPECT_GT(ticks, 50 * 60);
}

TEST_F(SteadyFrame, AFrameThatFinishesActionsAndPostsToTheQueueAllocatesNothingOnceWarm) {
    Scene* scene = engine.runScene();
    std::vector<Node*> nodes;
    for (int i = 0; i < 20; ++i) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back());
    }
    // Each round starts short actions that finish within it and posts one queued function per node.
    auto round = [&] {
        for (Node* node : nodes) {
            node->runAction(MoveBy::create(0.0f, Vec2(1, 0)));
            EngineThread::post([] {});
        }
    };
    round();
    engine.step(2);
    round();
    g_allocations = 0;
    g_counting = true;
    engine.step(2);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0) << "finishing actions and running the queue took memory";
}

}  // namespace
}  // namespace engine

// The engine-thread queue: posting order, many threads at once, posts while no director exists, and what
// the director's teardown does with functions still waiting.
#include "engine/platform/EngineThread.h"

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Checks how functions posted to the engine thread are run, kept and dropped, with the test's own
// thread acting as the engine thread. Functions enter the queue through post, from this thread or
// from workers, and run when the test calls runPending or when a director runs a frame. The queue
// does not depend on a director: posts wait while none exists, though the teardown of one empties
// it. A worker that writes to a test's local is joined before that local is read.
class EngineThreadTest : public testing::EngineTest {
  protected:
    std::vector<std::string> calls;
};

TEST_F(EngineThreadTest, QueuedFunctionsRunInOrderAndPostsDuringTheRunWaitForTheNext) {
    EngineThread::post([&] {
        calls.push_back("one");
        // Posted while the queue is being run. A run takes just what was waiting when it began, so
        // a function that posts again cannot keep one run going for ever.
        EngineThread::post([&] { calls.push_back("later"); });
    });
    EngineThread::post([&] { calls.push_back("two"); });
    EngineThread::runPending();
    EXPECT_EQ(calls, (std::vector<std::string>{"one", "two"}));
    EngineThread::runPending();
    EXPECT_EQ(calls, (std::vector<std::string>{"one", "two", "later"}));
}

TEST_F(EngineThreadTest, ManyThreadsPostingAtOnceLoseNothingAndKeepEachThreadsOrder) {
    constexpr int THREADS = 8;
    constexpr int POSTS = 2000;
    std::vector<std::pair<int, int>> seen;  // touched on this (the engine) thread only
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t, &seen] {
            for (int i = 0; i < POSTS; ++i) {
                EngineThread::post([t, i, &seen] { seen.emplace_back(t, i); });
            }
        });
    }
    // Drain while the threads are still posting, as frames would.
    while (seen.size() < static_cast<size_t>(THREADS * POSTS)) {
        EngineThread::runPending();
        std::this_thread::yield();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EngineThread::runPending();
    ASSERT_EQ(seen.size(), static_cast<size_t>(THREADS * POSTS));
    // Holds, for each thread, the index expected next. A lost, doubled or swapped post breaks the
    // match, while the order between different threads is left open.
    std::vector<int> next(THREADS, 0);
    for (const auto& [thread, index] : seen) {
        ASSERT_EQ(index, next[thread]) << "thread " << thread;
        ++next[thread];
    }
}

TEST_F(EngineThreadTest, APostFromAnotherThreadWithNoDirectorMakesNoneAndRunsInTheNextDirectorsFirstFrame) {
    Director::destroyInstance();
    bool postedOnEngineThread = true;
    bool ranOnEngineThread = false;
    std::thread worker([&] {
        postedOnEngineThread = EngineThread::isCurrent();
        EngineThread::post([&] { ranOnEngineThread = EngineThread::isCurrent(); });
    });
    worker.join();
    EXPECT_FALSE(postedOnEngineThread);
    EXPECT_EQ(Director::existingInstance(), nullptr);
    EXPECT_EQ(EngineThread::pendingCount(), 1u);

    Director::getInstance()->mainLoop(testing::TestEngine::FRAME);
    EXPECT_TRUE(ranOnEngineThread);
    EXPECT_EQ(EngineThread::pendingCount(), 0u);
}

TEST_F(EngineThreadTest, TeardownDropsWaitingFunctionsAndDestroysThemOnTheEngineThread) {
    // A default id stands for no thread, so the comparison at the end fails if the deleter has not
    // run.
    std::thread::id destroyedOn;
    bool ran = false;
    std::thread worker([&] {
        // The capture's deleter tells where the function object died.
        std::shared_ptr<int> capture(new int(0), [&destroyedOn](int* value) {
            destroyedOn = std::this_thread::get_id();
            delete value;
        });
        EngineThread::post([capture, &ran] { ran = true; });
    });
    // Once the worker has ended, its own copy of the capture is gone and the queue holds the last
    // one. The deleter therefore runs where the queue destroys the function.
    worker.join();
    Director::destroyInstance();
    EXPECT_FALSE(ran);
    EXPECT_EQ(destroyedOn, std::this_thread::get_id());
    EXPECT_EQ(EngineThread::pendingCount(), 0u);
}

}  // namespace
}  // namespace engine

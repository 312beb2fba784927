// The engine-thread queue. Its state is made once and never destroyed, so a thread that posts while the
// process exits still finds it. The two vectors are swapped, not reallocated, so a steady frame that runs
// queued functions allocates nothing.
#include "engine/platform/EngineThread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Check.h"

namespace engine {

namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> waiting;  // guarded by mutex
    std::vector<std::function<void()>> running;  // engine thread only
    std::atomic<std::thread::id> engineThread{std::this_thread::get_id()};
};

Queue& queue() {
    static Queue* const state = new Queue();
    return *state;
}

// Made during start-up, on the thread that starts the process.
[[maybe_unused]] Queue& startUpQueue = queue();

}  // namespace

void EngineThread::post(std::function<void()> function) {
    if (!function) {
        return;
    }
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.waiting.push_back(std::move(function));
}

bool EngineThread::isCurrent() {
    return queue().engineThread.load() == std::this_thread::get_id();
}

void EngineThread::runPending() {
    Queue& q = queue();
    ENGINE_CHECK(q.running.empty(), "EngineThread::runPending was called from a queued function; ignored.");
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.running.swap(q.waiting);
    }
    for (size_t i = 0; i < q.running.size(); ++i) {
        q.running[i]();
    }
    q.running.clear();
}

size_t EngineThread::dropPending() {
    Queue& q = queue();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        dropped.swap(q.waiting);
    }
    // Destroyed here, outside the lock: a function's captures may post again while they go.
    const size_t count = dropped.size();
    dropped.clear();
    return count;
}

void EngineThread::adoptCurrentThread() {
    queue().engineThread.store(std::this_thread::get_id());
}

size_t EngineThread::pendingCount() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.waiting.size();
}

}  // namespace engine

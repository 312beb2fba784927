// The one way into the engine thread from any other thread: the texture cache's decoding workers and the
// Java threads of the platform bridges post functions here, and the director runs them at step 1 of its
// next frame. Posting touches nothing but this queue's own lock, so it is safe at any moment.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class EngineThread {
  public:
    EngineThread() = delete;

    // Any thread, any time: before a director exists, while one runs, during its teardown and after it is
    // gone. Never creates the director. The function runs on the engine thread at step 1 of the next frame
    // a director steps; functions run in posting order (one thread's posts keep their order). A function
    // posted while the queue runs waits for the next frame. Every function is destroyed on the engine thread,
    // run or dropped, so it may hold engine objects. Empty functions are ignored.
    static void post(std::function<void()> function);

    // True on the engine thread: the thread that made the current director (or the last one), else the
    // thread that started the process.
    static bool isCurrent();

    // --- for the director (engine thread only) ---------------------------------------------------------
    // Runs the functions posted before this call, in posting order. Refused (logged) from inside a queued
    // function.
    static void runPending();
    // Destroys the functions still waiting without running them (the director's teardown); answers how many.
    // Functions posted afterwards wait for the next director.
    static size_t dropPending();
    // Makes the calling thread the engine thread (the director calls it when it is made).
    static void adoptCurrentThread();
    // Functions waiting for a frame (any thread; a snapshot).
    static size_t pendingCount();
};

}  // namespace engine

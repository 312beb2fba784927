// Where a process-wide instance lives: built on the first get() under a lock (Java threads may ask first),
// then read without one. The game only ever builds it; the test support drops it before each test
// (destroyInstance of the class), so the next get() builds a new one, as a new process would on first use.
// AtExit::FREE ends its life when the process ends, at the point a function-local static built at the same
// moment would end; AtExit::KEEP never frees it (an instance made with new and kept).
#pragma once

#include <atomic>
#include <cstdlib>
#include <mutex>

enum class AtExit { FREE, KEEP };

// One slot per class T; the class's getInstance and destroyInstance are its only users.
template <class T, AtExit AT_EXIT>
class InstanceSlot {
  public:
    // The instance; `make` (answering a new T) builds it when there is none.
    template <class Make>
    static T* get(const Make& make) {
        T* instance = _instance.load(std::memory_order_acquire);
        if (instance != nullptr) {
            return instance;
        }
        std::lock_guard<std::mutex> lock(_mutex);
        instance = _instance.load(std::memory_order_relaxed);
        if (instance == nullptr) {
            instance = make();
            _instance.store(instance, std::memory_order_release);
            if (AT_EXIT == AtExit::FREE && !_freedAtExit) {
                _freedAtExit = true;
                std::atexit(&InstanceSlot::drop);
            }
        }
        return instance;
    }

    // Deletes the instance, if there is one. Its destructor runs outside the lock: it may ask for another
    // process-wide instance, or for this one (which is then built anew).
    static void drop() {
        T* doomed = nullptr;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            doomed = _instance.exchange(nullptr, std::memory_order_acq_rel);
        }
        delete doomed;
    }

  private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _mutex;
    static inline bool _freedAtExit = false;
};

// Live-object counters per class, so tests can check that leaving a scene frees what it made.
// A class counts its instances by holding a `LiveCounter<Self>` member; `liveCount<T>()` reads it.
#pragma once

#include <atomic>

namespace engine {

template <class T>
class LiveCounter {
  public:
    LiveCounter() { counter().fetch_add(1, std::memory_order_relaxed); }
    LiveCounter(const LiveCounter&) { counter().fetch_add(1, std::memory_order_relaxed); }
    LiveCounter& operator=(const LiveCounter&) { return *this; }
    ~LiveCounter() { counter().fetch_sub(1, std::memory_order_relaxed); }

    static std::atomic<long>& counter() {
        static std::atomic<long> count{0};
        return count;
    }
};

// Number of live instances of T (T must hold a LiveCounter<T>); liveCount<Ref>() counts every object.
template <class T>
long liveCount() {
    return LiveCounter<T>::counter().load(std::memory_order_relaxed);
}

}  // namespace engine

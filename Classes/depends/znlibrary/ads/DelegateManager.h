// A registry of listeners of one interface, a base of the object that owns the event source. It holds the
// listeners without owning them; each listener adds itself and removes itself before it is destroyed.
// Dispatch walks a snapshot in ascending address order: a listener removed meanwhile is skipped, one added
// meanwhile first hears the next dispatch. Engine thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

template <class T>
class DelegateManager {
  public:
    DelegateManager() = default;
    DelegateManager(const DelegateManager&) = delete;
    DelegateManager& operator=(const DelegateManager&) = delete;
    // Empties the registry; no listener is told.
    ~DelegateManager() = default;

    // Inserts the listener unless it is held already; a null listener is ignored.
    void addDelegate(T* listener) {
        if (listener == nullptr) {
            return;
        }
        delegates.emplace(keyOf(listener), Entry{listener, ++_registrations});
    }

    void removeDelegate(T* listener) { delegates.erase(keyOf(listener)); }

    void clearDelegates() { delegates.clear(); }

    // A copy of the listeners in ascending address order.
    std::vector<T*> getStoredDelegates() const {
        std::vector<T*> listeners;
        listeners.reserve(delegates.size());
        for (const auto& entry : delegates) {
            listeners.push_back(entry.second.listener);
        }
        return listeners;
    }

    // addDelegate for each element in order (listeners already held are skipped).
    void addDelegates(std::vector<T*> listeners) {
        for (T* listener : listeners) {
            addDelegate(listener);
        }
    }

    // Calls `handler` on every listener held when the dispatch starts and still held when its turn comes.
    // The arguments are passed as lvalues, so a handler's value parameters are fresh copies for each
    // listener and one listener's changes never reach the next.
    template <class... Params, class... Args>
    void dispatchDelegateEvent(void (T::*handler)(Params...), Args&&... args) {
        const uint64_t newest = _registrations;
        std::vector<int64_t> keys;
        keys.reserve(delegates.size());
        for (const auto& entry : delegates) {
            keys.push_back(entry.first);
        }
        for (int64_t key : keys) {
            auto found = delegates.find(key);
            // A listener that registered during this dispatch (possibly at the address of one destroyed
            // during it) carries a newer registration number and waits for the next dispatch.
            if (found == delegates.end() || found->second.registration > newest) {
                continue;
            }
            (found->second.listener->*handler)(args...);
        }
    }

  protected:
    struct Entry {
        T* listener;
        uint64_t registration;  // when it was added, so a dispatch can tell listeners added during it
    };

    static int64_t keyOf(const T* listener) {
        return static_cast<int64_t>(reinterpret_cast<intptr_t>(listener));
    }

    // Listener address -> listener.
    std::map<int64_t, Entry> delegates;

  private:
    uint64_t _registrations = 0;
};

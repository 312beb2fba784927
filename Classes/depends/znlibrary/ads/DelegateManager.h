// A registry of listeners of one interface, a base of the object that owns the event source. It holds the
// listeners without owning them; each listener adds itself and removes itself when it goes. The registry
// also keeps each listener's life token (DelegateLife), so it never calls a listener that has been destroyed,
// even one that forgot to remove itself, and a list saved from it (getStoredDelegates) holds its listeners
// weakly: giving such a list back skips every listener destroyed meanwhile. Dispatch walks a snapshot in
// ascending address order: a listener removed meanwhile is skipped, one added meanwhile first hears the next
// dispatch. Engine thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "depends/znlibrary/ads/DelegateLife.h"

// One listener of a saved list: its address and its life token. It answers the listener only while that
// listener still exists.
template <class T>
class StoredDelegate {
  public:
    StoredDelegate(T* listener, std::weak_ptr<const void> life)
        : _listener(listener), _life(std::move(life)) {}

    // The listener, or null once it has been destroyed.
    T* get() const { return _life.expired() ? nullptr : _listener; }

    // The same listener: the same address and the same life (a new listener at an old address is another).
    bool operator==(const StoredDelegate& other) const {
        return _listener == other._listener && !_life.owner_before(other._life) &&
               !other._life.owner_before(_life);
    }
    bool operator!=(const StoredDelegate& other) const { return !(*this == other); }

  private:
    T* _listener;
    std::weak_ptr<const void> _life;
};

template <class T>
class DelegateManager {
  public:
    using StoredDelegates = std::vector<StoredDelegate<T>>;

    DelegateManager() = default;
    DelegateManager(const DelegateManager&) = delete;
    DelegateManager& operator=(const DelegateManager&) = delete;
    // Empties the registry; no listener is told.
    ~DelegateManager() = default;

    // Inserts the listener unless it is held already; a null listener is ignored. An entry left at the same
    // address by a listener destroyed without removing itself is replaced.
    void addDelegate(T* listener) {
        static_assert(std::is_base_of<DelegateLife, T>::value,
                      "a listener interface derives from DelegateLife");
        if (listener == nullptr) {
            return;
        }
        const int64_t key = keyOf(listener);
        auto found = delegates.find(key);
        if (found != delegates.end()) {
            if (!found->second.life.expired()) {
                return;
            }
            delegates.erase(found);
        }
        delegates.emplace(key, Entry{listener, listener->lifeToken(), ++_registrations});
    }

    void removeDelegate(T* listener) { delegates.erase(keyOf(listener)); }

    void clearDelegates() { delegates.clear(); }

    // Whether the listener is registered now.
    bool hasDelegate(const T* listener) const {
        auto found = delegates.find(keyOf(listener));
        return found != delegates.end() && !found->second.life.expired();
    }

    // The listeners, in ascending address order, each held weakly.
    StoredDelegates getStoredDelegates() const {
        StoredDelegates listeners;
        listeners.reserve(delegates.size());
        for (const auto& entry : delegates) {
            if (!entry.second.life.expired()) {
                listeners.emplace_back(entry.second.listener, entry.second.life);
            }
        }
        return listeners;
    }

    // addDelegate for each listener of the list that still exists, in the list's order (listeners held
    // already are skipped).
    void addDelegates(const StoredDelegates& listeners) {
        for (const StoredDelegate<T>& listener : listeners) {
            addDelegate(listener.get());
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
            if (found->second.life.expired()) {
                delegates.erase(found);  // destroyed without removing itself
                continue;
            }
            (found->second.listener->*handler)(args...);
        }
    }

  protected:
    struct Entry {
        T* listener;
        std::weak_ptr<const void> life;  // expires with the listener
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

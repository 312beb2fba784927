// A keyed map of reference-counted objects that retains its values.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Maps keys to object pointers and owns one reference per entry, taken on insert or copy and given
// back on replacement, erasure or clearing. Null values are refused, so stored pointers can be
// used without a test. Releasing may run a destructor that reaches this map again, so entries are
// updated or detached before their references are dropped.
template <class K, class V>
class Map {
  public:
    using container = std::unordered_map<K, V>;
    using const_iterator = typename container::const_iterator;

    Map() = default;
    Map(const Map& other) : _items(other._items) {
        for (auto& entry : _items) {
            entry.second->retain();
        }
    }
    Map& operator=(const Map& other) {
        if (this != &other) {
            // The temporary retains the new values, and after the swap its destructor releases the
            // old ones.
            Map copy(other);
            _items.swap(copy._items);
        }
        return *this;
    }
    ~Map() { clear(); }

    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    // The value under `key`, or null.
    V at(const K& key) const {
        // The result is not retained for the caller; it is only sure to live while something holds
        // a reference.
        auto it = _items.find(key);
        return it == _items.end() ? nullptr : it->second;
    }
    bool contains(const K& key) const { return _items.count(key) != 0; }
    // Stores `value` under `key`, replacing (and releasing) what was there.
    void insert(const K& key, V value) {
        if (!value) {
            return;
        }
        // Retaining before releasing keeps an object alive when it is stored again under its own
        // key: a count of 1 goes to 2 and back to 1.
        value->retain();
        auto it = _items.find(key);
        if (it != _items.end()) {
            V old = it->second;
            it->second = value;
            old->release();
        } else {
            _items.emplace(key, value);
        }
    }
    void erase(const K& key) {
        auto it = _items.find(key);
        if (it == _items.end()) {
            return;
        }
        V old = it->second;
        _items.erase(it);
        old->release();
    }
    void clear() {
        // Entries move to a local container first, so a destructor that inserts or erases here
        // cannot disturb the loop.
        container old;
        old.swap(_items);
        for (auto& entry : old) {
            entry.second->release();
        }
    }
    // A snapshot in no particular order; walking it lets the caller insert or erase, which could
    // invalidate the map's own iterators.
    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(_items.size());
        for (auto& entry : _items) {
            result.push_back(entry.first);
        }
        return result;
    }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

  private:
    container _items;
};

}  // namespace engine

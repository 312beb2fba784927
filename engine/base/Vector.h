// An ordered list of reference-counted objects that retains what it holds.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Keeps one retain for each non-null slot, so an object listed twice is retained twice; null items
// are stored but not counted. Changes retain the incoming object first and release the outgoing
// one only after the list is up to date, because a release may destroy the object and run code
// that looks at this list. Copying adds retains, while moving and swapping hand them over
// unchanged. Assigning through a mutable iterator bypasses this counting, so slots are changed
// with replace().
template <class T>
class Vector {
  public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    Vector(std::initializer_list<T> items) {
        for (T item : items) {
            pushBack(item);
        }
    }
    Vector(const Vector& other) : _items(other._items) { retainAll(); }
    // The retains travel with the pointers; the source must end up empty or its destructor would
    // release them again.
    Vector(Vector&& other) noexcept : _items(std::move(other._items)) { other._items.clear(); }
    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // The new items are retained before the old ones are released with the temporary, so
            // an object present in both lists survives.
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            _items.swap(other._items);
        }
        return *this;
    }
    ~Vector() { clear(); }

    void swap(Vector& other) noexcept { _items.swap(other._items); }

    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    // Throws std::out_of_range for a bad index, unlike front() and back(), which need a non-empty
    // list. The pointer is not retained for the caller.
    T at(size_t index) const { return _items.at(index); }
    T front() const { return _items.front(); }
    T back() const { return _items.back(); }
    bool contains(T item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }
    // Index of the first occurrence, or -1.
    long getIndex(T item) const {
        auto it = std::find(_items.begin(), _items.end(), item);
        return it == _items.end() ? -1 : static_cast<long>(it - _items.begin());
    }

    void pushBack(T item) {
        if (item) {
            item->retain();
        }
        _items.push_back(item);
    }
    void insert(size_t index, T item) {
        if (item) {
            item->retain();
        }
        // An index past the end appends: inserting at 10 into three items puts the new one at 3.
        _items.insert(_items.begin() + static_cast<long>(std::min(index, _items.size())), item);
    }
    void replace(size_t index, T item) {
        if (index >= _items.size()) {
            return;
        }
        if (item) {
            // Retaining first keeps an object alive when it replaces itself: its count goes 1, 2,
            // 1 and never reaches 0.
            item->retain();
        }
        T old = _items[index];
        _items[index] = item;
        if (old) {
            old->release();
        }
    }
    void popBack() {
        if (_items.empty()) {
            return;
        }
        T old = _items.back();
        _items.pop_back();
        if (old) {
            old->release();
        }
    }
    // Removes the first occurrence (or all of them).
    void eraseObject(T item, bool all = false) {
        for (size_t i = 0; i < _items.size();) {
            if (_items[i] == item) {
                // The next item slides into this slot, so the index stays: erasing every a from
                // [a, a, b] looks at slot 0 three times.
                erase(i);
                if (!all) {
                    return;
                }
            } else {
                ++i;
            }
        }
    }
    void erase(size_t index) {
        if (index >= _items.size()) {
            return;
        }
        T old = _items[index];
        _items.erase(_items.begin() + static_cast<long>(index));
        if (old) {
            old->release();
        }
    }
    void clear() {
        // The list is emptied before the first release, so a destructor that reaches back here
        // finds no half-released items.
        std::vector<T> old;
        old.swap(_items);
        for (T item : old) {
            if (item) {
                item->release();
            }
        }
    }
    void reserve(size_t n) { _items.reserve(n); }

    const std::vector<T>& items() const { return _items; }
    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

  private:
    void retainAll() {
        for (T item : _items) {
            if (item) {
                item->retain();
            }
        }
    }

    std::vector<T> _items;
};

}  // namespace engine

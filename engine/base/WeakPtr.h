// A weak reference to a reference-counted object: it never keeps the object alive and answers null once
// the object's destruction has begun (its last release). Checking is safe from any thread; using the object
// is engine-thread only.
#pragma once

#include <memory>

#include "engine/base/Ref.h"

namespace engine {

template <class T>
class WeakPtr {
  public:
    WeakPtr() = default;
    WeakPtr(T* object) { reset(object); }  // NOLINT: implicit by design, like a raw pointer

    void reset(T* object = nullptr) {
        _object = object;
        _control = object ? static_cast<Ref*>(object)->weakControl() : nullptr;
    }
    // The object, or null when it is gone (or was never set).
    T* get() const { return (_control && _control->alive()) ? _object : nullptr; }
    bool expired() const { return get() == nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

  private:
    T* _object = nullptr;
    std::shared_ptr<WeakControl> _control;
};

}  // namespace engine

// Reference-counted base of every engine object, with the release pool hand-off.
// Objects start with a count of 1; `autorelease` hands that reference to the release pool, which drops it
// at the end of the frame. Engine objects are used on the engine thread only, except for weak references.
#pragma once

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/LiveCounter.h"
#include "engine/base/Log.h"

namespace engine {

class WeakControl;

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline, as the walks of the tree hold every node they visit.
    void retain() {
        ENGINE_ASSERT(_referenceCount > 0, "reference count should be greater than 0");
        ++_referenceCount;
    }
    // Drops one reference; the object is deleted when the count reaches zero.
    void release() {
        ENGINE_ASSERT(_referenceCount > 0, "reference count should be greater than 0");
        if (_referenceCount != 0 && --_referenceCount == 0) {
            destroy();
        }
    }
    // Hands one reference to the current release pool; answers this object.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

    // The liveness token behind weak references to this object (made on first use).
    std::shared_ptr<WeakControl> weakControl();

  protected:
    Ref();

  private:
    // The last reference went: weak references answer null, then the object is deleted.
    void destroy();

    unsigned int _referenceCount = 1;
    std::shared_ptr<WeakControl> _weak;
    LiveCounter<Ref> _live;
};

// Shared between an object and its weak references; it says whether the object still exists.
class WeakControl {
  public:
    bool alive() const { return _alive.load(std::memory_order_acquire); }

  private:
    friend class Ref;
    std::atomic<bool> _alive{true};
};

// Retains `value` (if any) into `slot`, releasing what it held. The same pointer changes nothing.
template <class T>
void setRetained(T*& slot, T* value) {
    if (slot == value) {
        return;
    }
    if (value) {
        value->retain();
    }
    if (slot) {
        slot->release();
    }
    slot = value;
}

// Keeps a reference-counted object alive for a scope (a callback run inside it may drop the last other
// reference).
class RetainGuard {
  public:
    explicit RetainGuard(Ref* ref) : _ref(ref) { _ref->retain(); }
    ~RetainGuard() { _ref->release(); }
    RetainGuard(const RetainGuard&) = delete;
    RetainGuard& operator=(const RetainGuard&) = delete;

  private:
    Ref* _ref;
};

// Keeps every object of a list alive for a scope, as RetainGuard keeps one; it holds its own copy of the
// list, so the walk it guards is not changed by what the callbacks do to the original.
template <class T>
class RetainListGuard {
  public:
    explicit RetainListGuard(std::vector<T*> items) : _items(std::move(items)) {
        for (T* item : _items) {
            item->retain();
        }
    }
    ~RetainListGuard() {
        for (T* item : _items) {
            item->release();
        }
    }
    RetainListGuard(const RetainListGuard&) = delete;
    RetainListGuard& operator=(const RetainListGuard&) = delete;

    const std::vector<T*>& items() const { return _items; }

  private:
    std::vector<T*> _items;
};

// Releases and clears `slot`.
template <class T>
void clearRetained(T*& slot) {
    if (slot) {
        T* old = slot;
        slot = nullptr;
        old->release();
    }
}

}  // namespace engine

// Declares `static T* create()` running `bool init()`.
#define ENGINE_CREATE_FUNC(T)      \
    static T* create() {           \
        T* object = new T();       \
        if (object->init()) {      \
            object->autorelease(); \
            return object;         \
        }                          \
        delete object;             \
        return nullptr;            \
    }

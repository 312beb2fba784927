// Reference counting, weak-reference tokens and the release pool.
#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"

namespace engine {

Ref::Ref() = default;

Ref::~Ref() {
    if (_weak) {
        _weak->_alive.store(false, std::memory_order_release);
    }
}

void Ref::destroy() {
    // Weak references answer null from here on: the derived destructors that run first may reach code (a
    // notification, a callback) that checks one and must not touch a half-destroyed object.
    if (_weak) {
        _weak->_alive.store(false, std::memory_order_release);
    }
    delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::getInstance()->addObject(this);
    return this;
}

std::shared_ptr<WeakControl> Ref::weakControl() {
    if (!_weak) {
        _weak = std::make_shared<WeakControl>();
    }
    return _weak;
}

ReleasePool* ReleasePool::getInstance() {
    // Never destroyed: an object of static storage made before the pool's first use is destroyed after
    // every static made later, and its clean-up may still hand objects to the pool or drain it.
    static ReleasePool* const pool = new ReleasePool();
    return pool;
}

void ReleasePool::addObject(Ref* object) {
    _objects.push_back(object);
}

void ReleasePool::drain() {
    if (_draining) {
        return;
    }
    _draining = true;
    std::vector<Ref*> objects;
    objects.swap(_objects);
    for (Ref* object : objects) {
        object->release();
    }
    _draining = false;
}

bool ReleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine

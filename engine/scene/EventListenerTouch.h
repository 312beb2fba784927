// Touch listeners. One-by-one: `onTouchBegan` answers whether the listener claims the touch; moved, ended
// and cancelled come only for claimed touches; a swallowing claimer hides the touch from later listeners.
// All-at-once: the touches of each phase that no one-by-one listener swallowed, together.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/EventListener.h"

namespace engine {

class Touch;

class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    // Needs `onTouchBegan`.
    bool checkAvailable() const override;
    EventListenerTouchOneByOne* clone() const override;

  private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    bool _swallowTouches = false;
    // Touches this listener claimed and that have not ended yet; kept by the dispatcher.
    std::vector<Touch*> _claimedTouches;
};

class EventListenerTouchAllAtOnce : public EventListener {
  public:
    static EventListenerTouchAllAtOnce* create();

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

    // Needs at least one callback.
    bool checkAvailable() const override;
    EventListenerTouchAllAtOnce* clone() const override;

  private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
};

// Points the four handlers of `listener` at `owner`'s member functions; each call holds `owner` for its whole
// run, so a handler may remove (and so release) the owner without the rest of the call touching freed memory.
template <class T>
void bindHoldingTouchHandlers(EventListenerTouchOneByOne* listener, T* owner,
                              bool (T::*began)(Touch*, Event*), void (T::*moved)(Touch*, Event*),
                              void (T::*ended)(Touch*, Event*), void (T::*cancelled)(Touch*, Event*)) {
    listener->onTouchBegan = [owner, began](Touch* touch, Event* event) {
        RetainGuard hold(owner);
        return (owner->*began)(touch, event);
    };
    listener->onTouchMoved = [owner, moved](Touch* touch, Event* event) {
        RetainGuard hold(owner);
        (owner->*moved)(touch, event);
    };
    listener->onTouchEnded = [owner, ended](Touch* touch, Event* event) {
        RetainGuard hold(owner);
        (owner->*ended)(touch, event);
    };
    listener->onTouchCancelled = [owner, cancelled](Touch* touch, Event* event) {
        RetainGuard hold(owner);
        (owner->*cancelled)(touch, event);
    };
}

}  // namespace engine

// Base of event listeners. A listener is retained by the dispatcher while it is registered; the dispatcher
// alone changes its registration state (node, priority, paused). A listener can be registered once at a
// time; `clone()` makes an unregistered copy with the same callbacks for another node.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Event;
class Node;

class EventListener : public Ref {
  public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    // True when the listener has what it needs to be registered (the callbacks its type requires).
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;

    // A disabled listener stays registered but is skipped (it neither claims nor hears anything).
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    bool isRegistered() const { return _registered; }
    // The node whose scene-graph priority the listener has, or null for a fixed-priority listener.
    Node* getAssociatedNode() const { return _node; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return _fixedPriority; }
    // Paused while the associated node is off stage.
    bool isPaused() const { return _paused; }

  protected:
    explicit EventListener(Type type) : _type(type) {}
    // The dispatcher calls this for keyboard and custom listeners.
    std::function<void(Event*)> _onEvent;

  private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    uint64_t _registrationOrder = 0;
    // The dispatcher's key for the events this listener hears, set on registration.
    std::string _key;
};

}  // namespace engine

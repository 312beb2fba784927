// Base of the events the dispatcher delivers. Events are usually made on the stack by whoever dispatches
// them and live only for that dispatch; listeners must not keep them.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Event : public Ref {
  public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    // No listener after the current one hears this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return _currentTarget; }

  protected:
    explicit Event(Type type) : _type(type) {}

  private:
    friend class EventDispatcher;

    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace engine

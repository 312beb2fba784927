// Listener for named custom events. Listeners of one name hear a dispatch in registration order
// (`EventDispatcher::addCustomEventListener` registers them with fixed priority 1).
#pragma once

#include <functional>
#include <string>

#include "engine/scene/EventCustom.h"
#include "engine/scene/EventListener.h"

namespace engine {

class EventListenerCustom : public EventListener {
  public:
    // Null when `callback` is empty.
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);

    const std::string& getEventName() const { return _eventName; }

    bool checkAvailable() const override;
    EventListenerCustom* clone() const override;

  private:
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    bool init(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    std::string _eventName;
    std::function<void(EventCustom*)> _callback;
};

}  // namespace engine

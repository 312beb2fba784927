// Custom-event listener: a name and one callback taking the event (with its data pointer).
#include "engine/scene/EventListenerCustom.h"

#include "engine/base/Log.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    auto* listener = new EventListenerCustom();
    if (!listener->init(eventName, callback)) {
        delete listener;
        return nullptr;
    }
    listener->autorelease();
    return listener;
}

bool EventListenerCustom::init(const std::string& eventName,
                               const std::function<void(EventCustom*)>& callback) {
    if (!callback) {
        log("Cannot create a listener for the custom event \"%s\" without a callback.", eventName.c_str());
        return false;
    }
    _eventName = eventName;
    _callback = callback;
    _onEvent = [this](Event* event) {
        // Copy the callback: the listener may be released from inside it.
        auto callbackCopy = _callback;
        callbackCopy(static_cast<EventCustom*>(event));
    };
    return true;
}

bool EventListenerCustom::checkAvailable() const {
    return static_cast<bool>(_callback);
}

EventListenerCustom* EventListenerCustom::clone() const {
    auto* copy = create(_eventName, _callback);
    if (copy) {
        copy->setEnabled(isEnabled());
    }
    return copy;
}

}  // namespace engine

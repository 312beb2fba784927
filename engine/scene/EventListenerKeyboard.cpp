// Keyboard listener: turns a keyboard event into the pressed or released callback current at call time.
#include "engine/scene/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::KEYBOARD) {
    _onEvent = [this](Event* event) {
        auto* keyEvent = static_cast<EventKeyboard*>(event);
        // Copy the callback: it may replace itself or release this listener while it runs.
        auto callback = keyEvent->isPressed() ? onKeyPressed : onKeyReleased;
        if (callback) {
            callback(keyEvent->getKeyCode(), event);
        }
    };
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

bool EventListenerKeyboard::checkAvailable() const {
    return onKeyPressed || onKeyReleased;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    auto* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    copy->setEnabled(isEnabled());
    return copy;
}

}  // namespace engine

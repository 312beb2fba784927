// Keyboard listener: key pressed and key released, with the key code. The back key arrives as
// `EventKeyboard::KeyCode::KEY_BACK`. Usually registered with a fixed priority.
#pragma once

#include <functional>

#include "engine/scene/EventKeyboard.h"
#include "engine/scene/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    // Needs at least one callback.
    bool checkAvailable() const override;
    EventListenerKeyboard* clone() const override;

  private:
    EventListenerKeyboard();
};

}  // namespace engine

// A key going down or up. Only the keys a phone sends are named; the Android back key and the desktop
// escape key are the same key (numeric value 6, which game code compares against).
#pragma once

#include "engine/scene/Event.h"

namespace engine {

class EventKeyboard : public Event {
  public:
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_ESCAPE = KEY_BACK,
        KEY_MENU = 15,
        KEY_ENTER = 35,
    };

    EventKeyboard(KeyCode keyCode, bool isPressed)
        : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(isPressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }

  private:
    KeyCode _keyCode;
    bool _pressed;
};

}  // namespace engine

#pragma once
#include <cstdint>

#include "platform/events/Event.hpp"
#include "platform/events/KeyLocation.hpp"
#include "platform/events/Keyboard.hpp"

namespace platform {

// A key press or release. The host makes the back key's keyDown cancelable so that a listener
// can keep the app from leaving.
class KeyboardEvent : public Event {
public:
    static constexpr char16_t KEY_DOWN[] = u"keyDown";
    static constexpr char16_t KEY_UP[] = u"keyUp";

    explicit KeyboardEvent(String type, bool bubbles = true, bool cancelable = false, uint32_t charCode = 0,
                           uint32_t keyCode = 0, uint32_t keyLocation = KeyLocation::STANDARD,
                           bool ctrlKey = false, bool altKey = false, bool shiftKey = false)
        : Event(std::move(type), bubbles, cancelable), charCode(charCode), keyCode(keyCode),
          keyLocation(keyLocation), ctrlKey(ctrlKey), altKey(altKey), shiftKey(shiftKey) {}

    uint32_t charCode = 0;  // the UTF-16 code unit the key gives, 0 for none
    uint32_t keyCode = 0;   // Keyboard::...
    uint32_t keyLocation = KeyLocation::STANDARD;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform

/*
 * Holds one pointer event: its type names, the pointer's position and the button, wheel and key
 * state that go with it. The fields are public and can be changed after construction. A new event
 * bubbles and is not cancelable unless the caller says otherwise. Copying and printing are done in
 * the source file, so a new field must be added there too.
 */
#pragma once
#include "platform/events/Event.hpp"

namespace platform {

// Pointer input. Positions are in the target's space (local) and the stage's; delta is the
// wheel movement in lines.
class MouseEvent : public Event {
public:
    static constexpr char16_t CLICK[] = u"click";
    static constexpr char16_t DOUBLE_CLICK[] = u"doubleClick";
    static constexpr char16_t MOUSE_DOWN[] = u"mouseDown";
    static constexpr char16_t MOUSE_UP[] = u"mouseUp";
    static constexpr char16_t MOUSE_MOVE[] = u"mouseMove";
    static constexpr char16_t MOUSE_OVER[] = u"mouseOver";
    static constexpr char16_t MOUSE_OUT[] = u"mouseOut";
    static constexpr char16_t ROLL_OVER[] = u"rollOver";
    static constexpr char16_t ROLL_OUT[] = u"rollOut";
    static constexpr char16_t MOUSE_WHEEL[] = u"mouseWheel";
    static constexpr char16_t RIGHT_CLICK[] = u"rightClick";
    static constexpr char16_t RELEASE_OUTSIDE[] = u"releaseOutside";
    static constexpr char16_t RIGHT_MOUSE_DOWN[] = u"rightMouseDown";
    static constexpr char16_t RIGHT_MOUSE_UP[] = u"rightMouseUp";
    static constexpr char16_t MIDDLE_CLICK[] = u"middleClick";

    // Takes everything but the stage position. relatedObject stands between the local position and
    // the key flags, so a caller that wants to set a flag or delta has to pass it, if only as
    // nullptr.
    explicit MouseEvent(String type, bool bubbles = true, bool cancelable = false, double localX = 0,
                        double localY = 0, EventDispatcher* relatedObject = nullptr, bool ctrlKey = false,
                        bool altKey = false, bool shiftKey = false, bool buttonDown = false, int delta = 0)
        : Event(std::move(type), bubbles, cancelable), localX(localX), localY(localY), delta(delta),
          buttonDown(buttonDown), ctrlKey(ctrlKey), altKey(altKey), shiftKey(shiftKey),
          relatedObject(relatedObject) {}

    double localX = 0;
    double localY = 0;
    // Stays 0 until the maker of the event assigns it, as does stageY.
    double stageX = 0;
    double stageY = 0;
    int delta = 0;
    bool buttonDown = false;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    EventDispatcher* relatedObject = nullptr;  // the other object of an over/out pair

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform

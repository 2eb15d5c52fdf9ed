/*
 * Carries a focus change to listeners as plain public fields, filled by the constructor and handed
 * on by clone() when an event that already has a target is dispatched again.
 */
#pragma once
#include <cstdint>

#include "platform/events/Event.hpp"

namespace platform {

// Focus moving between interactive objects; relatedObject is the other side of the move.
class FocusEvent : public Event {
public:
    static constexpr char16_t FOCUS_IN[] = u"focusIn";
    static constexpr char16_t FOCUS_OUT[] = u"focusOut";
    static constexpr char16_t KEY_FOCUS_CHANGE[] = u"keyFocusChange";
    static constexpr char16_t MOUSE_FOCUS_CHANGE[] = u"mouseFocusChange";

    // Bubbles by default, so ancestors on the eventParent() path hear it too.
    explicit FocusEvent(String type, bool bubbles = true, bool cancelable = false,
                        EventDispatcher* relatedObject = nullptr, bool shiftKey = false, uint32_t keyCode = 0)
        : Event(std::move(type), bubbles, cancelable), relatedObject(relatedObject), shiftKey(shiftKey),
          keyCode(keyCode) {}

    // Not owned and null by default: the event does not keep this object alive.
    EventDispatcher* relatedObject = nullptr;
    bool shiftKey = false;
    uint32_t keyCode = 0;

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform

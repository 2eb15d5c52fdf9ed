#pragma once
#include "platform/events/Event.hpp"

namespace platform {

// The simulated soft keyboard opening or closing; relatedObject is the object that had the
// focus before, triggerType says whether content or the user caused it.
class SoftKeyboardEvent : public Event {
public:
    static constexpr char16_t SOFT_KEYBOARD_ACTIVATE[] = u"softKeyboardActivate";
    static constexpr char16_t SOFT_KEYBOARD_DEACTIVATE[] = u"softKeyboardDeactivate";
    static constexpr char16_t SOFT_KEYBOARD_ACTIVATING[] = u"softKeyboardActivating";
    static constexpr char16_t CONTENT_TRIGGERED[] = u"contentTriggered";
    static constexpr char16_t USER_TRIGGERED[] = u"userTriggered";

    explicit SoftKeyboardEvent(String type, bool bubbles = true, bool cancelable = false,
                               EventDispatcher* relatedObject = nullptr, String triggerType = USER_TRIGGERED)
        : Event(std::move(type), bubbles, cancelable), relatedObject(relatedObject),
          triggerType(std::move(triggerType)) {}

    EventDispatcher* relatedObject = nullptr;
    String triggerType;

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform

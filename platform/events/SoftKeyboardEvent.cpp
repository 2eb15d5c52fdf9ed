/*
 * Copies and prints a soft keyboard event; the copy points at the same relatedObject, which is
 * left out of the printed form.
 */
#include "platform/events/SoftKeyboardEvent.hpp"

namespace platform {

EventPtr SoftKeyboardEvent::clone() const {
    return std::make_shared<SoftKeyboardEvent>(type(), bubbles(), cancelable(), relatedObject, triggerType);
}

String SoftKeyboardEvent::toString() const {
    return describe(u"SoftKeyboardEvent", textField(u"triggerType", triggerType));
}

}  // namespace platform

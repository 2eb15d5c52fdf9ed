/*
 * Copies the event with its text and errorID, and prints both after the common fields.
 */
#include "platform/events/ErrorEvent.hpp"

namespace platform {

EventPtr ErrorEvent::clone() const {
    return std::make_shared<ErrorEvent>(type(), bubbles(), cancelable(), text, errorID);
}

String ErrorEvent::toString() const {
    return describe(u"ErrorEvent", textField(u"text", text) + numberField(u"errorID", errorID));
}

}  // namespace platform

/*
 * Copies and prints a security error event; clone makes the derived type, so a listener's
 * dynamic_cast works on the copy too.
 */
#include "platform/events/SecurityErrorEvent.hpp"

namespace platform {

EventPtr SecurityErrorEvent::clone() const {
    return std::make_shared<SecurityErrorEvent>(type(), bubbles(), cancelable(), text, errorID);
}

String SecurityErrorEvent::toString() const {
    return describe(u"SecurityErrorEvent", textField(u"text", text) + numberField(u"errorID", errorID));
}

}  // namespace platform

/*
 * Copies and prints a text event, whose text is the one field beyond Event's own.
 */
#include "platform/events/TextEvent.hpp"

namespace platform {

EventPtr TextEvent::clone() const { return std::make_shared<TextEvent>(type(), bubbles(), cancelable(), text); }

String TextEvent::toString() const { return describe(u"TextEvent", textField(u"text", text)); }

}  // namespace platform

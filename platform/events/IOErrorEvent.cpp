/*
 * Keeps a re-dispatched I/O error an IOErrorEvent, with its text and errorID, and prints both
 * fields.
 */
#include "platform/events/IOErrorEvent.hpp"

namespace platform {

EventPtr IOErrorEvent::clone() const {
    return std::make_shared<IOErrorEvent>(type(), bubbles(), cancelable(), text, errorID);
}

String IOErrorEvent::toString() const {
    return describe(u"IOErrorEvent", textField(u"text", text) + numberField(u"errorID", errorID));
}

}  // namespace platform

/*
 * Copies and prints a status event; code and level are copied as strings, so the two events share
 * nothing.
 */
#include "platform/events/StatusEvent.hpp"

namespace platform {

EventPtr StatusEvent::clone() const {
    return std::make_shared<StatusEvent>(type(), bubbles(), cancelable(), code, level);
}

String StatusEvent::toString() const {
    return describe(u"StatusEvent", textField(u"code", code) + textField(u"level", level));
}

}  // namespace platform

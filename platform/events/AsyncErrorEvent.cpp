/*
 * Copies and prints the event; clone sets errorID afterwards because the constructor takes none,
 * and toString leaves out the exception.
 */
#include "platform/events/AsyncErrorEvent.hpp"

namespace platform {

EventPtr AsyncErrorEvent::clone() const {
    auto e = std::make_shared<AsyncErrorEvent>(type(), bubbles(), cancelable(), text, error);
    e->errorID = errorID;
    return e;
}

String AsyncErrorEvent::toString() const {
    return describe(u"AsyncErrorEvent", textField(u"text", text) + numberField(u"errorID", errorID));
}

}  // namespace platform

/*
 * Copies and prints focus events; the copy shares the relatedObject pointer, and the text leaves
 * that object out.
 */
#include "platform/events/FocusEvent.hpp"

namespace platform {

EventPtr FocusEvent::clone() const {
    return std::make_shared<FocusEvent>(type(), bubbles(), cancelable(), relatedObject, shiftKey, keyCode);
}

String FocusEvent::toString() const {
    return describe(u"FocusEvent", boolField(u"shiftKey", shiftKey) + numberField(u"keyCode", keyCode));
}

}  // namespace platform

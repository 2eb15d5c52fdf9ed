/*
 * Copies and prints keyboard events, carrying both codes, the key's location and the three
 * modifier flags.
 */
#include "platform/events/KeyboardEvent.hpp"

namespace platform {

EventPtr KeyboardEvent::clone() const {
    // Arguments go by position, and neighbours share types or convert silently, so a swapped pair
    // would still compile; keep the constructor's order.
    return std::make_shared<KeyboardEvent>(type(), bubbles(), cancelable(), charCode, keyCode, keyLocation,
                                           ctrlKey, altKey, shiftKey);
}

String KeyboardEvent::toString() const {
    return describe(u"KeyboardEvent", numberField(u"charCode", charCode) + numberField(u"keyCode", keyCode) +
                                          numberField(u"keyLocation", keyLocation) +
                                          boolField(u"ctrlKey", ctrlKey) + boolField(u"altKey", altKey) +
                                          boolField(u"shiftKey", shiftKey));
}

}  // namespace platform

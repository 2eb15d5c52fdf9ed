/*
 * Copies and prints a timer event, which has no fields beyond Event's own.
 */
#include "platform/events/TimerEvent.hpp"

namespace platform {

EventPtr TimerEvent::clone() const { return std::make_shared<TimerEvent>(type(), bubbles(), cancelable()); }

String TimerEvent::toString() const { return describe(u"TimerEvent"); }

}  // namespace platform

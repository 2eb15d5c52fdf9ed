/*
 * Copies a Facebook answer event as its own type, fields included.
 */
#include "platform/extensions/FacebookExtensionEvent.hpp"

namespace platform {

EventPtr FacebookExtensionEvent::clone() const { return std::make_shared<FacebookExtensionEvent>(*this); }

}  // namespace platform

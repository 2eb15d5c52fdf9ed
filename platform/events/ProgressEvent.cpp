/*
 * Copies and prints a progress event; the constructor takes both byte counts, so the copy needs no
 * assignments afterwards.
 */
#include "platform/events/ProgressEvent.hpp"

namespace platform {

EventPtr ProgressEvent::clone() const {
    return std::make_shared<ProgressEvent>(type(), bubbles(), cancelable(), bytesLoaded, bytesTotal);
}

String ProgressEvent::toString() const {
    return describe(u"ProgressEvent", numberField(u"bytesLoaded", bytesLoaded) + numberField(u"bytesTotal", bytesTotal));
}

}  // namespace platform

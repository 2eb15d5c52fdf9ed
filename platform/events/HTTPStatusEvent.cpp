/*
 * Copies and prints HTTP status events; the text shows the URL but not the headers.
 */
#include "platform/events/HTTPStatusEvent.hpp"

namespace platform {

EventPtr HTTPStatusEvent::clone() const {
    auto e = std::make_shared<HTTPStatusEvent>(type(), bubbles(), cancelable(), status, redirected);
    // The constructor takes neither of these, so without the two assignments a re-dispatched event
    // would lose them.
    e->responseURL = responseURL;
    e->responseHeaders = responseHeaders;
    return e;
}

String HTTPStatusEvent::toString() const {
    return describe(u"HTTPStatusEvent", numberField(u"status", status) + boolField(u"redirected", redirected) +
                                            textField(u"responseURL", responseURL));
}

}  // namespace platform

#pragma once
#include <utility>
#include <vector>

#include "platform/events/Event.hpp"

namespace platform {

// The HTTP status of a load ("httpStatus" before the data, "httpResponseStatus" with the
// response's URL and headers). status is 0 when no status was received.
class HTTPStatusEvent : public Event {
public:
    static constexpr char16_t HTTP_STATUS[] = u"httpStatus";
    static constexpr char16_t HTTP_RESPONSE_STATUS[] = u"httpResponseStatus";

    using Header = std::pair<String, String>;  // name, value

    explicit HTTPStatusEvent(String type, bool bubbles = false, bool cancelable = false, int status = 0,
                             bool redirected = false)
        : Event(std::move(type), bubbles, cancelable), status(status), redirected(redirected) {}

    int status = 0;
    bool redirected = false;
    String responseURL;
    std::vector<Header> responseHeaders;

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform

#pragma once
#include "platform/events/Event.hpp"

namespace platform {

// A status report of a service or stream: code names the status, level is "status",
// "warning" or "error".
class StatusEvent : public Event {
public:
    static constexpr char16_t STATUS[] = u"status";

    explicit StatusEvent(String type = STATUS, bool bubbles = false, bool cancelable = false, String code = {},
                         String level = {})
        : Event(std::move(type), bubbles, cancelable), code(std::move(code)), level(std::move(level)) {}

    String code;
    String level;

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform

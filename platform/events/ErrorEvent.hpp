#pragma once
#include "platform/events/TextEvent.hpp"

namespace platform {

// A failure reported as an event: text describes it, errorID is the runtime's error number
// (0 when none). An error event that nobody hears becomes an uncaught error.
class ErrorEvent : public TextEvent {
public:
    static constexpr char16_t ERROR[] = u"error";

    explicit ErrorEvent(String type, bool bubbles = false, bool cancelable = false, String text = {},
                        int errorID = 0)
        : TextEvent(std::move(type), bubbles, cancelable, std::move(text)), errorID(errorID) {}

    int errorID = 0;

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform

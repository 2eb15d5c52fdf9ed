#pragma once
#include "platform/events/ErrorEvent.hpp"

namespace platform {

// A failed input or output operation (a load, a file).
class IOErrorEvent : public ErrorEvent {
public:
    static constexpr char16_t IO_ERROR[] = u"ioError";

    explicit IOErrorEvent(String type = IO_ERROR, bool bubbles = false, bool cancelable = false, String text = {},
                  int errorID = 0)
        : ErrorEvent(std::move(type), bubbles, cancelable, std::move(text), errorID) {}

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform

#pragma once
#include <exception>

#include "platform/events/ErrorEvent.hpp"

namespace platform {

// An error that happened away from the caller (a stream, a decoder); error is what was thrown
// there, when something was.
class AsyncErrorEvent : public ErrorEvent {
public:
    static constexpr char16_t ASYNC_ERROR[] = u"asyncError";

    explicit AsyncErrorEvent(String type = ASYNC_ERROR, bool bubbles = false, bool cancelable = false,
                             String text = {}, std::exception_ptr error = nullptr)
        : ErrorEvent(std::move(type), bubbles, cancelable, std::move(text)), error(std::move(error)) {}

    std::exception_ptr error;

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform

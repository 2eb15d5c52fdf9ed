/*
 * Gives security errors an event class of their own on top of ErrorEvent, which stores the text
 * and the error number.
 */
#pragma once
#include "platform/events/ErrorEvent.hpp"

namespace platform {

// An operation refused for security reasons.
class SecurityErrorEvent : public ErrorEvent {
public:
    static constexpr char16_t SECURITY_ERROR[] = u"securityError";

    // With no arguments this is a "securityError" event with empty text and number 0.
    explicit SecurityErrorEvent(String type = SECURITY_ERROR, bool bubbles = false, bool cancelable = false, String text = {},
                  int errorID = 0)
        : ErrorEvent(std::move(type), bubbles, cancelable, std::move(text), errorID) {}

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform

#pragma once
#include <exception>
#include <memory>

#include "platform/core/Error.hpp"
#include "platform/events/ErrorEvent.hpp"

namespace platform {

// What escaped a loop callback, or an error event nobody heard, as the runtime reports it on
// Runtime::uncaughtErrorEvents(). Cancelable: preventDefault() keeps the runtime from logging it.
// It holds either the thrown thing (exception(), plus error() when that was a platform::Error)
// or the unheard error event (errorEvent()); text describes it either way.
class UncaughtErrorEvent : public ErrorEvent {
public:
    static constexpr char16_t UNCAUGHT_ERROR[] = u"uncaughtError";

    explicit UncaughtErrorEvent(std::exception_ptr thrown, bool bubbles = true, bool cancelable = true);
    explicit UncaughtErrorEvent(std::shared_ptr<ErrorEvent> errorEvent, bool bubbles = true,
                                bool cancelable = true);

    bool isErrorEvent() const { return m_errorEvent != nullptr; }
    std::exception_ptr exception() const { return m_exception; }  // null for an error event
    // A copy of the thrown Error (its name tells the kind); null when something else was thrown.
    const Error* error() const { return m_error.get(); }
    const std::shared_ptr<ErrorEvent>& errorEvent() const { return m_errorEvent; }
    // Throws what was thrown again (callers that want its exact type catch it).
    [[noreturn]] void rethrow() const;

    EventPtr clone() const override;
    String toString() const override;

private:
    std::exception_ptr m_exception;
    std::shared_ptr<const Error> m_error;
    std::shared_ptr<ErrorEvent> m_errorEvent;
};

}  // namespace platform

/*
 * Turns a thrown exception or an unheard error event into one event with a text and an error
 * number. Each constructor fills one of the two sources, and the source that is set decides later
 * how the event is copied and rethrown.
 */
#include "platform/events/UncaughtErrorEvent.hpp"

namespace platform {

UncaughtErrorEvent::UncaughtErrorEvent(std::exception_ptr thrown, bool bubbles, bool cancelable)
    : ErrorEvent(UNCAUGHT_ERROR, bubbles, cancelable), m_exception(std::move(thrown)) {
    if (!m_exception) {
        text = u"unknown error";
        return;
    }
    text = describeException(m_exception);
    // An exception_ptr can't be inspected directly, so it is thrown again here and caught by type.
    // Anything but an Error ends in the empty handler and leaves m_error null.
    try {
        std::rethrow_exception(m_exception);
    } catch (const Error& e) {
        m_error = std::make_shared<const Error>(e);
        errorID = e.errorID;
    } catch (...) {
    }
}

UncaughtErrorEvent::UncaughtErrorEvent(std::shared_ptr<ErrorEvent> errorEvent, bool bubbles, bool cancelable)
    : ErrorEvent(UNCAUGHT_ERROR, bubbles, cancelable), m_errorEvent(std::move(errorEvent)) {
    if (!m_errorEvent) {
        text = u"unknown error";
        return;
    }
    // An "ioError" event with the text "not found" gives "Unhandled ioError: not found"; with
    // empty text the colon is left out.
    text = u"Unhandled " + m_errorEvent->type();
    if (!m_errorEvent->text.empty()) text += u": " + m_errorEvent->text;
    errorID = m_errorEvent->errorID;
}

void UncaughtErrorEvent::rethrow() const {
    if (m_exception) std::rethrow_exception(m_exception);
    // With no exception held, as for an error event, an Error is built from the text and number.
    throw Error(text, errorID);
}

EventPtr UncaughtErrorEvent::clone() const {
    std::shared_ptr<UncaughtErrorEvent> e =
        m_errorEvent ? std::make_shared<UncaughtErrorEvent>(m_errorEvent, bubbles(), cancelable())
                     : std::make_shared<UncaughtErrorEvent>(m_exception, bubbles(), cancelable());
    // The constructor derives both afresh from the source, so values changed since then have to be
    // carried over.
    e->text = text;
    e->errorID = errorID;
    return e;
}

String UncaughtErrorEvent::toString() const {
    return describe(u"UncaughtErrorEvent", textField(u"text", text) + numberField(u"errorID", errorID));
}

}  // namespace platform

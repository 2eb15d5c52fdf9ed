/*
 * Pins down what callers can observe of the event classes: cloning, type constants and the
 * wrapping of uncaught errors. A table pairs a factory with a field comparison for a kind, and one
 * test walks it, dispatching the event before cloning so that leaked dispatch state would show.
 * Further tests compare type constants with their literal texts and build UncaughtErrorEvent both
 * from an exception and from an error event. A new kind joins the clone test by gaining a table
 * row, with no new test body.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <tuple>
#include <typeinfo>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Error.hpp"
#include "platform/events/AsyncErrorEvent.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/FocusEvent.hpp"
#include "platform/events/HTTPStatusEvent.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/events/ProgressEvent.hpp"
#include "platform/events/SecurityErrorEvent.hpp"
#include "platform/events/SoftKeyboardEvent.hpp"
#include "platform/events/StatusEvent.hpp"
#include "platform/events/TextEvent.hpp"
#include "platform/events/TimerEvent.hpp"
#include "platform/events/TouchEvent.hpp"
#include "platform/events/UncaughtErrorEvent.hpp"

using namespace platform;

namespace {

// Each kind: an event with every field set away from its default, and a check that another
// event of the kind carries the same fields.
struct KindCase {
    // Serves twice: as the trace label and as the class name expected in the text form.
    // "MouseEvent" means the copy's toString must start with "[MouseEvent ", so this must match
    // the printed name exactly.
    const char* name;
    // Builds a new event per call, so no target or prevented state exists before the test
    // dispatches it.
    std::function<EventPtr()> make;
    // Reports differences through EXPECT macros instead of returning a result, so one run can list
    // several mismatches of a kind.
    std::function<void(const Event& original, const Event& copy)> same;
};

// Reads an event as its concrete class. The pointer form of dynamic_cast yields null on a
// mismatch, which is turned into a throw, so a row wired to the wrong class fails the test instead
// of dereferencing null.
template <class T>
const T& as(const Event& e) {
    auto* p = dynamic_cast<const T*>(&e);
    if (!p) throw std::runtime_error("wrong event class");
    return *p;
}

// Stands in as the related object of several rows. Comparisons go by its address, and its static
// lifetime keeps that pointer valid in the events and their copies.
EventDispatcher g_related;

// Field comparisons are written by hand, so a field added to an event class is covered once it is
// both set in make and listed in same.
const KindCase kKinds[] = {
    {"MouseEvent",
     [] {
         auto e = std::make_shared<MouseEvent>(MouseEvent::MOUSE_WHEEL, false, true, 3.5, 4.25, &g_related, true,
                                               true, true, true, -3);
         // The stage position is assigned after construction. 10 and 20 differ from each other and
         // from the local 3.5 and 4.25, so a clone that mixed up the coordinates would not compare
         // equal.
         e->stageX = 10;
         e->stageY = 20;
         return e;
     },
     [](const Event& a, const Event& b) {
         auto &x = as<MouseEvent>(a), &y = as<MouseEvent>(b);
         // std::tie makes tuples of references, so the fields are compared in order without being
         // copied. Both sides must list them in the same order.
         EXPECT_EQ(std::tie(x.localX, x.localY, x.stageX, x.stageY, x.delta),
                   std::tie(y.localX, y.localY, y.stageX, y.stageY, y.delta));
         EXPECT_EQ(std::tie(x.buttonDown, x.ctrlKey, x.altKey, x.shiftKey, x.relatedObject),
                   std::tie(y.buttonDown, y.ctrlKey, y.altKey, y.shiftKey, y.relatedObject));
     }},
    {"KeyboardEvent",
     [] {
         return std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, true, true, 97, Keyboard::A,
                                                KeyLocation::LEFT, true, false, true);
     },
     [](const Event& a, const Event& b) {
         auto &x = as<KeyboardEvent>(a), &y = as<KeyboardEvent>(b);
         EXPECT_EQ(std::tie(x.charCode, x.keyCode, x.keyLocation, x.ctrlKey, x.altKey, x.shiftKey),
                   std::tie(y.charCode, y.keyCode, y.keyLocation, y.ctrlKey, y.altKey, y.shiftKey));
     }},
    {"TextEvent", [] { return std::make_shared<TextEvent>(TextEvent::LINK, true, false, u"word:3"); },
     [](const Event& a, const Event& b) { EXPECT_EQ(as<TextEvent>(a).text, as<TextEvent>(b).text); }},
    {"FocusEvent",
     [] { return std::make_shared<FocusEvent>(FocusEvent::FOCUS_OUT, true, false, &g_related, true, 9); },
     [](const Event& a, const Event& b) {
         auto &x = as<FocusEvent>(a), &y = as<FocusEvent>(b);
         EXPECT_EQ(std::tie(x.relatedObject, x.shiftKey, x.keyCode), std::tie(y.relatedObject, y.shiftKey, y.keyCode));
     }},
    {"TimerEvent", [] { return std::make_shared<TimerEvent>(TimerEvent::TIMER_COMPLETE); },
     [](const Event&, const Event&) {}},  // no fields beyond the class
    {"ProgressEvent", [] { return std::make_shared<ProgressEvent>(ProgressEvent::PROGRESS, false, false, 512, 2048); },
     [](const Event& a, const Event& b) {
         auto &x = as<ProgressEvent>(a), &y = as<ProgressEvent>(b);
         EXPECT_EQ(std::tie(x.bytesLoaded, x.bytesTotal), std::tie(y.bytesLoaded, y.bytesTotal));
     }},
    {"ErrorEvent", [] { return std::make_shared<ErrorEvent>(ErrorEvent::ERROR, false, false, u"broken", 7); },
     [](const Event& a, const Event& b) {
         auto &x = as<ErrorEvent>(a), &y = as<ErrorEvent>(b);
         EXPECT_EQ(std::tie(x.text, x.errorID), std::tie(y.text, y.errorID));
     }},
    {"IOErrorEvent", [] { return std::make_shared<IOErrorEvent>(IOErrorEvent::IO_ERROR, false, false, u"Stream", 8); },
     [](const Event& a, const Event& b) {
         auto &x = as<IOErrorEvent>(a), &y = as<IOErrorEvent>(b);
         EXPECT_EQ(std::tie(x.text, x.errorID), std::tie(y.text, y.errorID));
     }},
    {"SecurityErrorEvent",
     [] { return std::make_shared<SecurityErrorEvent>(SecurityErrorEvent::SECURITY_ERROR, false, false, u"no", 9); },
     [](const Event& a, const Event& b) {
         auto &x = as<SecurityErrorEvent>(a), &y = as<SecurityErrorEvent>(b);
         EXPECT_EQ(std::tie(x.text, x.errorID), std::tie(y.text, y.errorID));
     }},
    {"AsyncErrorEvent",
     [] {
         // The exception is created inside the factory, and the comparison of error is by
         // identity: two exception_ptr values are equal when they refer to the same exception
         // object. A clone must therefore share the pointer, since an equal-looking new IOError
         // would fail.
         auto e = std::make_shared<AsyncErrorEvent>(AsyncErrorEvent::ASYNC_ERROR, false, false, u"decoder",
                                                    std::make_exception_ptr(IOError(u"eof")));
         e->errorID = 7;
         return e;
     },
     [](const Event& a, const Event& b) {
         auto &x = as<AsyncErrorEvent>(a), &y = as<AsyncErrorEvent>(b);
         EXPECT_EQ(std::tie(x.text, x.errorID, x.error), std::tie(y.text, y.errorID, y.error));
     }},
    {"HTTPStatusEvent",
     [] {
         auto e = std::make_shared<HTTPStatusEvent>(HTTPStatusEvent::HTTP_RESPONSE_STATUS, false, false, 301, true);
         // The URL and headers are filled in after construction, so a clone that merely repeated
         // the constructor call would lose them and fail the comparison.
         e->responseURL = u"https://example.org/b";
         e->responseHeaders = {{u"Content-Type", u"text/plain"}};
         return e;
     },
     [](const Event& a, const Event& b) {
         auto &x = as<HTTPStatusEvent>(a), &y = as<HTTPStatusEvent>(b);
         EXPECT_EQ(std::tie(x.status, x.redirected, x.responseURL, x.responseHeaders),
                   std::tie(y.status, y.redirected, y.responseURL, y.responseHeaders));
     }},
    {"StatusEvent", [] { return std::make_shared<StatusEvent>(StatusEvent::STATUS, false, false, u"Net.OK", u"status"); },
     [](const Event& a, const Event& b) {
         auto &x = as<StatusEvent>(a), &y = as<StatusEvent>(b);
         EXPECT_EQ(std::tie(x.code, x.level), std::tie(y.code, y.level));
     }},
    {"SoftKeyboardEvent",
     [] {
         return std::make_shared<SoftKeyboardEvent>(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATING, true, true, &g_related,
                                                    SoftKeyboardEvent::CONTENT_TRIGGERED);
     },
     [](const Event& a, const Event& b) {
         auto &x = as<SoftKeyboardEvent>(a), &y = as<SoftKeyboardEvent>(b);
         EXPECT_EQ(std::tie(x.relatedObject, x.triggerType), std::tie(y.relatedObject, y.triggerType));
     }},
    {"TouchEvent",
     [] {
         auto e = std::make_shared<TouchEvent>(TouchEvent::TOUCH_MOVE, true, false, 4, true, 1, 2);
         // These four fields are not passed to the constructor, so the clone has to carry them
         // over separately from the constructor arguments.
         e->stageX = 5;
         e->stageY = 6;
         e->pressure = 0.5;
         e->relatedObject = &g_related;
         return e;
     },
     [](const Event& a, const Event& b) {
         auto &x = as<TouchEvent>(a), &y = as<TouchEvent>(b);
         EXPECT_EQ(std::tie(x.touchPointID, x.isPrimaryTouchPoint, x.localX, x.localY, x.stageX, x.stageY, x.pressure,
                            x.relatedObject),
                   std::tie(y.touchPointID, y.isPrimaryTouchPoint, y.localX, y.localY, y.stageX, y.stageY, y.pressure,
                            y.relatedObject));
     }},
};

// Shows that a clone is ready to be dispatched afresh: it has the class, type, flags and fields of
// the original, but no target and no prevented default.
TEST(EventKinds, CloneKeepsClassAndFieldsButNotDispatchState) {
    for (const auto& k : kKinds) {
        SCOPED_TRACE(k.name);
        EventPtr original = k.make();
        // A new dispatcher per row keeps listeners from piling up, and its address is what the
        // original's target is checked against.
        EventDispatcher d;
        // Calls preventDefault during the dispatch, so that the later check on the copy looks for
        // a mark that could have been carried over.
        d.addEventListener(original->type(), [](Event& e) { e.preventDefault(); });
        d.dispatchEvent(original);
        // The target stays set once dispatch has returned. Without this check, a null target on
        // the copy would prove nothing.
        ASSERT_EQ(original->target(), &d);

        EventPtr copy = original->clone();
        // A failed ASSERT leaves the whole test function, so the rows after it do not run, while a
        // failed EXPECT lets the loop go on.
        ASSERT_NE(copy, nullptr);
        // typeid of the dereferenced pointers gives the dynamic classes and demands an exact
        // match. The cast in as is looser, since it also accepts a derived class.
        EXPECT_EQ(typeid(*copy), typeid(*original));
        EXPECT_EQ(copy->type(), original->type());
        EXPECT_EQ(copy->bubbles(), original->bubbles());
        EXPECT_EQ(copy->cancelable(), original->cancelable());
        EXPECT_EQ(copy->target(), nullptr);
        EXPECT_FALSE(copy->isDefaultPrevented());
        k.same(*original, *copy);
        // Its own name leads its text form.
        EXPECT_EQ(copy->toString().rfind(u"[" + String(k.name, k.name + std::strlen(k.name)) + u" ", 0), 0u);
    }
}

// Guards the literal texts, because code that listens with a plain string such as u"click" depends
// on the constant having exactly those characters.
TEST(EventKinds, TypeTexts) {
    const std::pair<StringView, const char16_t*> cases[] = {
        {MouseEvent::CLICK, u"click"},
        {MouseEvent::DOUBLE_CLICK, u"doubleClick"},
        {MouseEvent::RELEASE_OUTSIDE, u"releaseOutside"},
        {KeyboardEvent::KEY_DOWN, u"keyDown"},
        {TextEvent::LINK, u"link"},
        {FocusEvent::FOCUS_IN, u"focusIn"},
        {TimerEvent::TIMER_COMPLETE, u"timerComplete"},
        {ProgressEvent::PROGRESS, u"progress"},
        {IOErrorEvent::IO_ERROR, u"ioError"},
        {SecurityErrorEvent::SECURITY_ERROR, u"securityError"},
        {AsyncErrorEvent::ASYNC_ERROR, u"asyncError"},
        {HTTPStatusEvent::HTTP_RESPONSE_STATUS, u"httpResponseStatus"},
        {UncaughtErrorEvent::UNCAUGHT_ERROR, u"uncaughtError"},
        {SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE, u"softKeyboardActivate"},
        {TouchEvent::TOUCH_TAP, u"touchTap"},
        {EventType::ADDED_TO_STAGE, u"addedToStage"},
    };
    // Wrapping the raw pointer in a StringView makes this a comparison of characters, not of
    // addresses.
    for (const auto& [constant, text] : cases) EXPECT_EQ(constant, StringView(text));
    // 16777238 does not fit in 16 bits, so key codes need a wider type.
    EXPECT_EQ(Keyboard::BACK, 16777238u);
    EXPECT_EQ(Keyboard::ESCAPE, 27u);
}

// Covers the three sorts of thrown value: a platform error, a bare String and a standard
// exception. They share text, exception and rethrow, but the platform error alone yields a
// non-null error() and a non-zero errorID.
TEST(EventKinds, UncaughtErrorEventHoldsWhatWasThrown) {
    struct Case {
        const char* name;
        // An exception_ptr can hold a value of any copyable type, which is how a String fits
        // beside real exception classes.
        std::exception_ptr thrown;
        const char16_t* errorName;  // null: not a platform::Error
        int errorID;
    } cases[] = {
        {"TypeError", std::make_exception_ptr(TypeError(u"null object", 11)), u"TypeError", 11},
        {"bare String", std::make_exception_ptr(String(u"just text")), nullptr, 0},
        {"std::exception", std::make_exception_ptr(std::runtime_error("disk")), nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UncaughtErrorEvent e(c.thrown);
        EXPECT_TRUE(e.cancelable());
        EXPECT_FALSE(e.isErrorEvent());
        // Equality here means the same exception object, so the event must keep the pointer it was
        // given.
        EXPECT_EQ(e.exception(), c.thrown);
        EXPECT_EQ(e.text, describeException(c.thrown));
        EXPECT_EQ(e.errorID, c.errorID);
        if (c.errorName) {
            // Must be fatal, because the next line dereferences the result.
            ASSERT_NE(e.error(), nullptr);
            EXPECT_EQ(e.error()->name, c.errorName);
        } else {
            EXPECT_EQ(e.error(), nullptr);
        }
        try {
            e.rethrow();
            // Reached if rethrow returns normally. Without it, a rethrow that did nothing would
            // pass unnoticed, as the check in the handler would be skipped.
            ADD_FAILURE() << "rethrow returned";
        } catch (...) {
            // The thrown types have no common base, hence the catch-all. Describing the current
            // exception again and comparing it with the stored text shows that the same content
            // came back out.
            EXPECT_EQ(describeException(std::current_exception()), e.text);
        }
    }
}

// The other way to build the event: from an error event that nobody handled as such. errorEvent()
// then returns the very object passed in, while exception() and error() are both null, so a
// handler should ask isErrorEvent() first.
TEST(EventKinds, UncaughtErrorEventHoldsAnErrorEvent) {
    auto io = std::make_shared<IOErrorEvent>(IOErrorEvent::IO_ERROR, false, false, u"The download failed", 12);
    UncaughtErrorEvent e(io);
    EXPECT_TRUE(e.isErrorEvent());
    EXPECT_EQ(e.errorEvent(), io);
    EXPECT_EQ(e.exception(), nullptr);
    EXPECT_EQ(e.error(), nullptr);
    EXPECT_EQ(e.errorID, 12);
    // Looks for the type and the message as substrings, which leaves the rest of the wording free
    // to change.
    EXPECT_NE(e.text.find(u"ioError"), String::npos);
    EXPECT_NE(e.text.find(u"The download failed"), String::npos);
}

}  // namespace

/*
 * Checks what becomes of errors nobody handles: exceptions thrown from loop callbacks and error
 * events without a listener. Both are reported as an uncaught-error event on the runtime, and
 * unless a listener there prevents the default, they are written to the log. The fixture's
 * recordUncaught collects these events in uncaught and by default prevents the logging, while
 * logCount and logLines show what was logged. Throughout, one failing callback must not keep the
 * loop from running the others.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Error.hpp"
#include "platform/events/AsyncErrorEvent.hpp"
#include "platform/events/ErrorEvent.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/SecurityErrorEvent.hpp"
#include "platform/events/UncaughtErrorEvent.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace platform;

namespace {

class UncaughtErrorTest : public testsupport::RuntimeFixture {};

// Whatever a timer callback throws arrives as an uncaught-error event described by
// describeException, and the loop goes on to the next timer.
TEST_F(UncaughtErrorTest, TimerCallbackErrorsOfAnyType) {
    // Each row throws a different type; errorName also tells the checks below whether error()
    // should be set or null.
    struct Case {
        const char* name;
        std::function<void()> thrower;
        const char16_t* errorName;  // null: not a platform::Error
    } cases[] = {
        {"Error kind", [] { throw RangeError(u"index 7 out of range", 13); }, u"RangeError"},
        {"bare String", [] { throw String(u"Bounds: no parent"); }, nullptr},
        {"std::string", [] { throw std::string("utf-8 text"); }, nullptr},
        {"std::exception", [] { throw std::logic_error("broken invariant"); }, nullptr},
        {"int", [] { throw 42; }, nullptr},
    };
    recordUncaught();
    int later = 0;
    for (const auto& c : cases) {
        rt().setTimeout(10, c.thrower);
        // Due at the same instant as the thrower and created right after it, so it runs only if
        // the loop survives the throw.
        rt().setTimeout(10, [&] { ++later; });
    }
    rt().advance(10);
    EXPECT_EQ(later, static_cast<int>(std::size(cases)));
    // Must hold before the loop below, which uses one index for both lists.
    ASSERT_EQ(uncaught.size(), std::size(cases));
    for (size_t i = 0; i < uncaught.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto& u = *uncaught[i];
        EXPECT_FALSE(u.isErrorEvent());
        EXPECT_EQ(u.text, describeException(u.exception()));
        EXPECT_FALSE(u.text.empty());
        if (cases[i].errorName) {
            ASSERT_NE(u.error(), nullptr);
            EXPECT_EQ(u.error()->name, cases[i].errorName);
        } else {
            EXPECT_EQ(u.error(), nullptr);
        }
    }
    EXPECT_EQ(uncaught[1]->text, u"Bounds: no parent");  // a thrown text is its own description
    EXPECT_EQ(logCount(u"Uncaught error"), 0u);           // every one was prevented
}

TEST_F(UncaughtErrorTest, UnhandledIsLoggedAndTheLoopGoesOn) {
    // No listener is registered here, so the error goes to the log, and the timer due later shows
    // that the loop is still running.
    rt().post([] { throw TypeError(u"Cannot read a member of null.", 11); });
    bool after = false;
    rt().setTimeout(5, [&] { after = true; });
    rt().advance(10);
    EXPECT_TRUE(after);
    ASSERT_EQ(logCount(u"Uncaught error"), 1u);
    EXPECT_EQ(logCount(u"TypeError: Cannot read a member of null."), 1u);
}

TEST_F(UncaughtErrorTest, ListenerThatDoesNotPreventLeavesItLogged) {
    // Hearing the event is not enough to silence it: it is recorded and logged as well, because
    // only preventing the default keeps it out of the log.
    recordUncaught(/*preventDefault=*/false);
    rt().postInput([] { throw Error(u"input handler"); });
    rt().runOnce();
    EXPECT_EQ(uncaught.size(), 1u);
    EXPECT_EQ(logCount(u"Uncaught error: Error: input handler"), 1u);
}

TEST_F(UncaughtErrorTest, FrameAndRenderHookErrorsAreCaughtPerCallback) {
    recordUncaught();
    EventDispatcher first, second;
    int secondFrames = 0, renders = 0;
    first.addEventListener(EventType::ENTER_FRAME, [](Event&) { throw IllegalOperationError(u"frame"); });
    second.addEventListener(EventType::ENTER_FRAME, [&](Event&) { ++secondFrames; });
    rt().addRenderHook([] { throw String(u"render"); });
    rt().addRenderHook([&] { ++renders; });
    rt().stepFrame();
    rt().stepFrame();
    EXPECT_EQ(secondFrames, 2);
    EXPECT_EQ(renders, 2);
    // Two frames, each with one throwing listener and one throwing render hook, give 2 x 2 = 4
    // reports. The healthy listener and hook still run twice because every callback is caught on
    // its own.
    EXPECT_EQ(uncaught.size(), 4u);
}

TEST_F(UncaughtErrorTest, ErrorInsideAnUncaughtListenerIsLoggedNotReported) {
    int calls = 0;
    // Three more errors arise while this listener runs: one from guarded, one from an unheard
    // error event and one thrown by the listener itself. Reporting any of them as a new event
    // would call the listener again without end, so they are only logged and calls stays at 1.
    rt().uncaughtErrorEvents().addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR, [&](Event& e) {
        ++calls;
        e.preventDefault();
        rt().guarded([] { throw Error(u"nested"); });  // reported from inside: logged only
        EventDispatcher stray;
        stray.dispatchEvent(std::make_shared<IOErrorEvent>());  // likewise
        throw Error(u"listener broke");
    });
    rt().setTimeout(1, [] { throw Error(u"first"); });
    bool after = false;
    rt().setTimeout(2, [&] { after = true; });
    rt().advance(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(after);
    EXPECT_EQ(logCount(u"Error: nested"), 1u);
    EXPECT_EQ(logCount(u"ioError"), 1u);
    EXPECT_EQ(logCount(u"listener broke"), 1u);
    EXPECT_EQ(logCount(u"Uncaught error: Error: first"), 0u);  // it was prevented before the throw
}

TEST_F(UncaughtErrorTest, UnheardErrorEventsBecomeUncaught) {
    recordUncaught();
    // Factories rather than finished events, because each kind is dispatched twice and the second
    // dispatch should start with a fresh event.
    const std::function<EventPtr()> makers[] = {
        [] { return std::make_shared<IOErrorEvent>(IOErrorEvent::IO_ERROR, false, false, u"The download failed.", 12); },
        [] { return std::make_shared<SecurityErrorEvent>(); },
        [] { return std::make_shared<AsyncErrorEvent>(); },
        [] { return std::make_shared<ErrorEvent>(ErrorEvent::ERROR); },
        [] { return std::make_shared<Event>(IOErrorEvent::IO_ERROR); },  // a plain event of an error type
    };
    for (const auto& make : makers) {
        EventPtr e = make();
        SCOPED_TRACE(toUtf8(e->toString()));
        uncaught.clear();
        EventDispatcher loader;
        loader.dispatchEvent(e);
        ASSERT_EQ(uncaught.size(), 1u);
        ASSERT_TRUE(uncaught[0]->isErrorEvent());
        EXPECT_EQ(uncaught[0]->errorEvent()->type(), e->type());
        // Compares addresses, so it has to run while loader is still alive.
        EXPECT_EQ(uncaught[0]->errorEvent()->target(), &loader);
        // An ErrorEvent must be passed on as the same object. The plain Event in the last row is
        // not one, so for it only the type and the target are compared.
        if (dynamic_cast<ErrorEvent*>(e.get())) {
            EXPECT_EQ(uncaught[0]->errorEvent(), e);
        }

        // Heard anywhere on its way, it is not reported.
        uncaught.clear();
        // An empty listener is enough: what counts is that one exists for the type, not what it
        // does.
        loader.addEventListener(e->type(), [](Event&) {});
        loader.dispatchEvent(make());
        EXPECT_TRUE(uncaught.empty());
    }
}

TEST_F(UncaughtErrorTest, UnheardIoErrorWithoutListenerIsLogged) {
    EventDispatcher loader;
    // A listener for another type does not count as hearing the error.
    loader.addEventListener(EventType::COMPLETE, [](Event&) {});
    loader.dispatchEvent(std::make_shared<IOErrorEvent>(IOErrorEvent::IO_ERROR, false, false, u"The download failed", 12));
    loader.dispatchEvent(std::make_shared<Event>(EventType::COMPLETE));
    loader.dispatchEvent(std::make_shared<Event>(EventType::OPEN));  // unheard but not an error type
    EXPECT_EQ(logCount(u"Uncaught error: Unhandled ioError: The download failed"), 1u);
    // Of the three dispatches only the ioError may leave a line: COMPLETE is heard, and OPEN is no
    // error.
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(UncaughtErrorTest, ListenerErrorOutsideTheLoopReachesTheCaller) {
    recordUncaught();
    EventDispatcher d;
    d.addEventListener(u"go", [](Event&) { throw ArgumentError(u"bad argument"); });
    // Outside the loop there is a caller to receive the exception, so dispatchEvent lets it
    // through and nothing is reported.
    EXPECT_THROW(d.dispatchEvent(std::make_shared<Event>(u"go")), ArgumentError);
    EXPECT_TRUE(uncaught.empty());
    // The same dispatch from a loop callback is caught there.
    rt().post([&] { d.dispatchEvent(std::make_shared<Event>(u"go")); });
    // Here the exception passes through dispatchEvent in the same way, but the loop that runs the
    // posted callback catches it and reports it once.
    rt().drain();
    ASSERT_EQ(uncaught.size(), 1u);
    ASSERT_NE(uncaught[0]->error(), nullptr);
    EXPECT_EQ(uncaught[0]->error()->name, u"ArgumentError");
}

}  // namespace

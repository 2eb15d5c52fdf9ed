/*
 * Checks which log calls produce a line, how that line is worded and where it goes. A Logger
 * compares the level of a call with its trace level, builds the text from its name and the call
 * site, and sends it to the trace output and to an optional hook. Calls to exception throw the
 * text instead. LoggerFactory shares one Logger per class or name, so levels set by one holder
 * affect the others, and a hook set on the factory arrives only with a later request.
 */
#include "pimora/log/Logger.hpp"

#include <gtest/gtest.h>

#include "pimora/log/ExceptionLevels.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "platform/core/Error.hpp"
#include "tests/sdkcore/SdkFixture.hpp"

namespace sdktest {
namespace {

using pimora::Logger;
using platform::String;

class LoggerTest : public SdkFixture {};

// Passing this in place of the call site leaves the braces empty, so the expected texts need no
// line numbers.
const std::source_location kNoStack{};  // a runtime without stack traces

TEST_F(LoggerTest, TraceLevelDecidesWhichLevelsPrint) {
    // The levels are ordered info, debug, warn, fatal, and a name lets through its own level and
    // those after it. ALL and INFO therefore behave alike, and NONE stops all four.
    struct Case {
        const char16_t* level;
        bool info, debug, warn, fatal;
    } cases[] = {
        {u"ALL", true, true, true, true},    {u"INFO", true, true, true, true},
        {u"DEBUG", false, true, true, true}, {u"WARN", false, false, true, true},
        {u"FATAL", false, false, false, true}, {u"NONE", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.level));
        // The list is shared by all rows, so lines from the previous level have to go first.
        traced.clear();
        Logger log(u"[a::Foo]");
        log.TraceLevel(c.level);
        EXPECT_EQ(log.traceLevel(), c.level);
        // info takes no class or call site, which is why its line ends without braces.
        log.info(u"i");
        log.debug(u"d", u"Foo", kNoStack);
        log.warn(u"w", u"Foo", kNoStack);
        log.fatal(u"f", u"Foo", kNoStack);
        std::vector<String> expected;
        if (c.info) expected.push_back(u">> info | [a::Foo] : i");
        if (c.debug) expected.push_back(u">> debug | [a::Foo] : d { }");
        if (c.warn) expected.push_back(u">> warn | [a::Foo] : w { }");
        if (c.fatal) expected.push_back(u">> fatal | [a::Foo] : f { }");
        EXPECT_EQ(traced, expected);
    }
}

TEST_F(LoggerTest, LevelTextsOutsideTheNamesFallBack) {
    Logger log(u"n");
    EXPECT_EQ(log.traceLevel(), u"ALL");
    EXPECT_EQ(log.exceptionLevel(), u"NONE");
    // WARN is set before each text so that falling back to ALL shows as a change. Names are
    // matched with their case, so the lower-case warn counts as unknown; ALL itself gives the same
    // result as the fallback.
    for (const char16_t* bogus : {u"ALL", u"warn", u"", u"VERBOSE"}) {
        log.TraceLevel(u"WARN");
        log.TraceLevel(bogus);
        EXPECT_EQ(log.traceLevel(), u"ALL");
    }
    // The exception level falls back to the opposite end, NONE.
    for (const char16_t* bogus : {u"NONE", u"fatal", u""}) {
        log.ExceptionLevel(u"WARN");
        log.ExceptionLevel(bogus);
        EXPECT_EQ(log.exceptionLevel(), u"NONE");
    }
    log.ExceptionLevel(u"ALL");
    EXPECT_EQ(log.exceptionLevel(), u"ALL");
}

TEST_F(LoggerTest, LocatedLinesCarryTheCallersClassFunctionAndLine) {
    Logger log(u"[a::Foo]");
    // The expected number is that of the line directly below, so the call must stay there with
    // nothing in between. It passes no location, so the default picks up the call site, whose
    // function is TestBody, the method that TEST_F generates.
    const int line = __LINE__ + 1;
    log.warn(u"x", u"Foo");
    ASSERT_EQ(traced.size(), 1u);
    String expected = u">> warn | [a::Foo] : x {<className>Foo</className><functionName>TestBody</functionName>"
                      u"<lineNumber>" +
                      platform::fromUtf8(std::to_string(line)) + u"</lineNumber> }";
    EXPECT_EQ(traced[0], expected);

    // This call has a markup of its own. The class name does not appear in it, and without a call
    // site the data element holds only blanks.
    log.externalLoggingDebug(u"y", u"Bar", kNoStack);
    EXPECT_EQ(traced.back(), u"<debug><logName>[a::Foo] </logName> y<data>  </data></debug>");
}

TEST_F(LoggerTest, FunctionNamesAreCutFromTheSignature) {
    // The name is the last part before the parameter list. The first bracket cannot be trusted to
    // open that list: in std::function<void(int)> it belongs to the return type, and operator()
    // carries brackets in its name. Lambda and template suffixes are dropped, and a text without a
    // parameter list gives an empty name.
    const std::pair<const char*, const char16_t*> cases[] = {
        {"void pimora::GuiComponents::setComponentID(const String&, int)", u"setComponentID"},
        {"pimora::Foo::Foo()", u"Foo"},
        {"int main()", u"main"},
        {"pimora::Foo::bar()::<lambda(int)>", u"bar"},
        {"std::function<void(int)> a::B::make(int)", u"make"},
        {"void {anonymous}::helper()", u"helper"},
        {"bool a::B::operator()(int) const", u"operator()"},
        {"void f(T) [with T = int]", u"f"},
        {"<anonymous>", u""},
    };
    for (const auto& [signature, name] : cases) {
        SCOPED_TRACE(signature);
        EXPECT_EQ(Logger::bareFunctionName(signature), name);
    }
}

TEST_F(LoggerTest, ExceptionAlwaysThrowsAndPrintsNothing) {
    // The rows combine open and closed levels to show that neither setting has a say in whether
    // exception throws.
    struct Case {
        const char16_t* trace;
        const char16_t* exception;
    } cases[] = {{u"ALL", u"NONE"}, {u"NONE", u"NONE"}, {u"FATAL", u"ALL"}};
    for (const Case& c : cases) {
        Logger log(u"[a::Foo]", c.exception, c.trace);
        try {
            // The location comes from this call, so the message holds a line number that moves
            // with edits. Only its beginning and end are compared.
            log.exception(u"bad call", u"Foo");
            FAIL() << "exception returned";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.name, u"Error");
            ASSERT_TRUE(platform::startsWith(e.message, u"bad call {<className>Foo</className><functionName>"));
            EXPECT_TRUE(platform::endsWith(e.message, u"</lineNumber> }"));
        }
        try {
            log.exception(u"bare", u"Foo", kNoStack);
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message, u"bare { }");
        }
        // The text travels in the error alone: it is not traced, and it is not remembered as the
        // last line either.
        EXPECT_TRUE(traced.empty());
        EXPECT_FALSE(log.getLastLine().has_value());
    }
}

TEST_F(LoggerTest, ExceptionLevelMakesNoWarningThrow) {
    Logger log(u"[a::Foo]");
    // Both calls are at or above this level, yet they print as usual and return.
    log.ExceptionLevel(u"WARN");
    EXPECT_NO_THROW(log.warn(u"w", u"Foo"));
    EXPECT_NO_THROW(log.fatal(u"f", u"Foo"));
    EXPECT_EQ(traced.size(), 2u);
}

TEST_F(LoggerTest, UnfilteredLinesAndTheLastLine) {
    Logger a(u"[a]");
    Logger b(u"[b]");
    // NONE silences info, but printLine and externalLoggingDebug do not ask the level, so two of
    // the three calls below get out. The filtered one leaves the last line unchanged, and another
    // logger's last line is not affected.
    a.TraceLevel(u"NONE");
    EXPECT_FALSE(a.getLastLine().has_value());
    a.printLine(u"raw text", true);
    a.externalLoggingDebug(u"ext", u"C", kNoStack);
    a.info(u"filtered");
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0], u"raw text");
    EXPECT_EQ(a.getLastLine(), traced[1]);
    EXPECT_FALSE(b.getLastLine().has_value());
    // The name is read when a line is built, so renaming shows from the next line on.
    a.setName(u"[renamed]");
    a.TraceLevel(u"ALL");
    a.info(u"now");
    EXPECT_EQ(a.getLastLine(), String(u">> info | [renamed] : now"));
}

TEST_F(LoggerTest, PrintoutHookGetsEveryLineAndItsErrorsAreDropped) {
    Logger log(u"[h]");
    std::vector<String> hooked;
    // The hook stores the line before it throws, so the test can tell that it was called although
    // its error never reaches the caller.
    log.setGlobalPrintout([&](const String& line) {
        hooked.push_back(line);
        throw platform::Error(u"hook broke");
    });
    EXPECT_NO_THROW(log.info(u"one"));
    EXPECT_NO_THROW(log.printLine(u"two"));
    EXPECT_EQ(hooked, (std::vector<String>{u">> info | [h] : one", u"two"}));
    EXPECT_EQ(traced, hooked) << "the line still reaches the trace output";
    // Null removes the hook, and the count stays at 2 after another line.
    log.setGlobalPrintout(nullptr);
    log.info(u"three");
    EXPECT_EQ(hooked.size(), 2u);
}


class LoggerFactoryTest : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
    }
    void TearDown() override {
        SdkFixture::TearDown();
    }
    // These descriptors stand for classes that need not exist; the factory works from the
    // qualified name alone.
    const platform::ClassInfo foo{u"a::Foo"};
    const platform::ClassInfo bar{u"guiModule.gui.basic::Bar"};
};

using pimora::LoggerFactory;

TEST_F(LoggerFactoryTest, OneLoggerPerClassNamedByItsQualifiedName) {
    // The exception level comes first and the trace level second, so FATAL is the one that
    // filters. They count only when the logger is created.
    auto first = LoggerFactory::fromClass(foo, u"WARN", u"FATAL");
    auto second = LoggerFactory::fromClass(foo);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name(), u"[a::Foo]");
    EXPECT_EQ(first->traceLevel(), u"FATAL") << "later requests ignore their levels";
    EXPECT_EQ(LoggerFactory::fromClass(bar)->name(), u"[guiModule.gui.basic::Bar]");
    EXPECT_EQ(LoggerFactory::fromClass<pimora::Logger>()->name(), u"[log::Logger]");

    // A level set through one holder silences the other's lines.
    second->TraceLevel(u"NONE");
    first->fatal(u"quiet", u"Foo");
    EXPECT_TRUE(traced.empty());
    second->TraceLevel(u"WARN");
    first->warn(u"heard", u"Foo", {});
    EXPECT_EQ(traced, std::vector<String>{u">> warn | [a::Foo] : heard { }"});
}

TEST_F(LoggerFactoryTest, PrintoutReachesClassLoggersAtTheirNextRequestOnly) {
    // Both loggers are fetched before the hook is set, to show that setting it does not reach
    // loggers already handed out.
    auto early = LoggerFactory::fromClass(foo);
    auto named = LoggerFactory::fromName(u"Flow");
    std::vector<String> hooked;
    LoggerFactory::setGlobalPrintout([&](const String& line) { hooked.push_back(line); });
    early->info(u"before");
    named->info(u"named");
    EXPECT_TRUE(hooked.empty());
    // fromClass passes the current hook to the shared logger on each request, so the logger that
    // early points to is hooked from here on as well. Loggers from fromName are left without it,
    // even when requested again.
    LoggerFactory::fromClass(foo)->info(u"after");
    EXPECT_EQ(hooked, std::vector<String>{u">> info | [a::Foo] : after"});
    EXPECT_EQ(LoggerFactory::fromName(u"Flow"), named);
    EXPECT_EQ(named->name(), u"[Flow]");
    named->info(u"still not");
    EXPECT_EQ(hooked.size(), 1u);
    // Removing the hook works the same way, through the next request for the class.
    LoggerFactory::setGlobalPrintout(nullptr);
    LoggerFactory::fromClass(foo)->info(u"off again");
    EXPECT_EQ(hooked.size(), 1u);
}

TEST_F(LoggerFactoryTest, PurgeMakesFreshLoggersWithDefaultLevels) {
    auto old = LoggerFactory::fromClass(foo, u"ALL", u"WARN");
    auto oldNamed = LoggerFactory::fromName(u"n", u"ALL", u"WARN");
    // The factory lets go of its loggers here. The test still holds the old ones, so their
    // addresses cannot be reused and the comparisons below prove that new objects were made.
    LoggerFactory::purgeLoggers();
    auto fresh = LoggerFactory::fromClass(foo);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->traceLevel(), u"ALL");
    EXPECT_EQ(fresh->exceptionLevel(), u"NONE");
    EXPECT_NE(LoggerFactory::fromName(u"n"), oldNamed);
    EXPECT_EQ(old->traceLevel(), u"WARN") << "the old one lives on for its holders";
}

}  // namespace
}  // namespace sdktest

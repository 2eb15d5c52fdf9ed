/*
 * Checks where traced lines go: to stdout as UTF-8 with a newline after each, or to an injected
 * sink, which then takes them in place of stdout.
 */
#include "platform/system/Trace.hpp"
#include "platform/core/ProcessState.hpp"

#include <gtest/gtest.h>

#include <vector>

using platform::String;
using platform::Trace;

namespace {

TEST(Trace, WritesOneUtf8LinePerCallToStdout) {
    platform::ProcessState::reset();
    testing::internal::CaptureStdout();
    Trace::trace(u"h\u00e9llo \U0001F600");
    Trace::trace(u"");
    Trace::trace(u"second");
    // The empty call still writes its newline, hence the two in a row.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "h\xc3\xa9llo \xf0\x9f\x98\x80\n\nsecond\n");
}

TEST(Trace, AnInjectedSinkTakesTheLines) {
    std::vector<String> lines;
    Trace::setSink([&](const String& line) { lines.push_back(line); });
    testing::internal::CaptureStdout();
    Trace::trace(u"one");
    Trace::trace(u"two");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(lines, (std::vector<String>{u"one", u"two"}));
    // The sink holds a reference to the local vector, so it must be dropped before the test
    // returns.
    platform::ProcessState::reset();
}

}  // namespace

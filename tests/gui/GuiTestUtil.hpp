#pragma once
// Small checks shared by the GUI tests.
#include <gtest/gtest.h>

#include "platform/core/String.hpp"

namespace guitest {

// A message raised through a logger's exception: the text, then " {" + a location naming the
// class, a function and a line + " }". The location is checked for its form only, so moving a
// line does not break the test.
inline void expectLoggerMessage(const platform::String& message, platform::StringView text,
                                platform::StringView className) {
    ASSERT_TRUE(platform::startsWith(message, text)) << platform::toUtf8(message);
    const platform::String suffix = message.substr(text.size());
    EXPECT_TRUE(platform::startsWith(suffix, u" {<className>" + platform::String(className) + u"</className>"))
        << platform::toUtf8(suffix);
    EXPECT_TRUE(platform::contains(suffix, u"</functionName><lineNumber>")) << platform::toUtf8(suffix);
    EXPECT_TRUE(platform::endsWith(suffix, u"</lineNumber> }")) << platform::toUtf8(suffix);
}

}  // namespace guitest

#include "tests/facebook/FacebookFixture.hpp"

#include "platform/system/Trace.hpp"
#include "platform/extensions/ExtensionRegistry.hpp"
#include "tests/support/SdkStatics.hpp"

namespace facebooktest {

using platform::String;

void FacebookTest::SetUp() {
    RuntimeFixture::SetUp();
    testsupport::resetServiceStatics();
    platform::ExtensionRegistry::resetForTests();
    platform::Trace::setSink([this](const String& line) { lines.push_back(line); });
}

void FacebookTest::TearDown() {
    platform::Trace::resetForTests();
    platform::ExtensionRegistry::resetForTests();
    testsupport::resetServiceStatics();
    RuntimeFixture::TearDown();
}

size_t FacebookTest::lineCount(platform::StringView text) const {
    size_t n = 0;
    for (const auto* list : {&lines, &logLines})
        for (const String& line : *list) n += line.find(text) != String::npos ? 1 : 0;
    return n;
}

void FacebookTest::expectNoLineHolds(const std::vector<String>& secrets) const {
    for (const String& s : secrets) EXPECT_EQ(lineCount(s), 0u) << platform::toUtf8(s);
}

}  // namespace facebooktest

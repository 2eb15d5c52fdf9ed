#include <gtest/gtest.h>

#include "pimora/facebookAPI/paradigms/FacebookConnectionNative.hpp"
#include "platform/extensions/FakeFacebookExtension.hpp"
#include "tests/facebook/FacebookFixture.hpp"

namespace facebooktest {
namespace {

using namespace platform;
using pimora::FacebookConnectionNative;

class NativeTest : public FacebookTest {
protected:
    int completed = 0;
    std::vector<std::optional<String>> failures;
    void initConnection(FacebookConnectionNative& fb, const String& suffix = u"") {
        fb.init(String(u"123456789012345"), [this] { ++completed; },
                [this](const std::optional<String>& m) { failures.push_back(m); }, nullptr, false, std::nullopt, suffix);
    }
};

TEST_F(NativeTest, WithoutTheExtensionInitIsSilentAndCallsNothing) {
    FacebookConnectionNative fb;
    EXPECT_FALSE(FacebookConnectionNative::isSupported());
    EXPECT_NO_THROW(initConnection(fb));
    rt().advance(100);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(lineCount(u"Extension is not supported on this platform."), 2u);
}

TEST_F(NativeTest, InitAnswersAtOnceByTheDevicesAvailability) {
    for (bool available : {true, false}) {
        SCOPED_TRACE(available);
        completed = 0;
        failures.clear();
        auto fake = FakeFacebookExtension::install();
        fake->facebookAvailable = available;
        FacebookConnectionNative fb;
        EXPECT_TRUE(fake->calls().empty()) << "construction touches the extension";
        EXPECT_TRUE(FacebookConnectionNative::isSupported());
        initConnection(fb, u"lite");
        EXPECT_EQ(completed, available ? 1 : 0);
        if (available) {
            EXPECT_TRUE(failures.empty());
            ASSERT_EQ(fake->lastArgs(u"init").size(), 2u);
            EXPECT_EQ(fake->lastArgs(u"init")[0].toString(), u"123456789012345");
            EXPECT_EQ(fake->lastArgs(u"init")[1].toString(), u"lite");
        } else {
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_EQ(failures[0], std::optional<String>(u"Facebook not supported on this device"));
            EXPECT_EQ(fake->callCount(u"init"), 0u);
            EXPECT_EQ(lineCount(u"Warning: Facebook not supported on this device."), 1u);
        }
    }
}

}  // namespace
}  // namespace facebooktest

// System information, network utilities and GUIDs.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

#include "pimora/utils/NetworkUtils.hpp"
#include "pimora/utils/SystemInformation.hpp"
#include "pimora/utils/UUID/GUID.hpp"
#include "platform/core/Number.hpp"
#include "platform/system/Capabilities.hpp"
#include "platform/system/NetworkInfo.hpp"
#include "platform/system/Sha1.hpp"
#include "tests/sdkcore/SdkFixture.hpp"

namespace sdktest {
namespace {

using pimora::GUID;
using pimora::NetworkUtils;
using pimora::SystemInformation;
using platform::Capabilities;
using platform::NetworkInfo;
using platform::NetworkInterface;
using platform::String;

class SystemAndIdTest : public SdkFixture {};

TEST_F(SystemAndIdTest, OsCodeComesFromTheVersionTextAndDecidesDesktop) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"AND", false}, {u"IOS", false}, {u"WIN", true}, {u"MAC", true}, {u"LNX", true}};
    for (const auto& [code, desktop] : cases) {
        SCOPED_TRACE(platform::toUtf8(code));
        // The detected values are kept after the first read, so without this reset every later
        // case would still see the first code.
        SystemInformation::resetForTests();
        Capabilities::setOsCodeOverride(code);
        EXPECT_EQ(SystemInformation::opSystem(), code);
        EXPECT_EQ(SystemInformation::isDesktop(), desktop);
    }
}

TEST_F(SystemAndIdTest, DetectionRunsOnceAtTheFirstRead) {
    Capabilities::setOsCodeOverride(u"AND");
    Capabilities::setHasNativeApplicationOverride(false);
    // Reading any one value detects them all: only the browser and the AIR flag are read before
    // the overrides change, yet opSystem still reports the earlier AND.
    EXPECT_FALSE(SystemInformation::Browser().has_value());
    EXPECT_FALSE(SystemInformation::isAIR());
    Capabilities::setOsCodeOverride(u"WIN");
    Capabilities::setHasNativeApplicationOverride(true);
    EXPECT_EQ(SystemInformation::opSystem(), u"AND");
    EXPECT_FALSE(SystemInformation::isAIR());
    EXPECT_FALSE(SystemInformation::Browser().has_value());
    // Only a reset lets the next read pick up the new overrides.
    SystemInformation::resetForTests();
    EXPECT_TRUE(SystemInformation::isAIR());
    EXPECT_EQ(SystemInformation::opSystem(), u"WIN");
}

// Without a display name the interface name is used for both fields.
NetworkInterface iface(const char16_t* name, bool active, const char16_t* mac, const char16_t* display = nullptr) {
    NetworkInterface ni;
    ni.name = name;
    ni.displayName = display ? display : name;
    ni.active = active;
    ni.hardwareAddress = mac;
    return ni;
}

TEST_F(SystemAndIdTest, HardwareIdIsTheFirstInterfacesAddressWhateverItsState) {
    // The first interface is inactive and the second is active, which shows that order alone
    // decides.
    NetworkInfo::setInterfacesForTests(std::vector<NetworkInterface>{
        iface(u"eth0", false, u"00-11-22-33-44-55"), iface(u"wlan0", true, u"66-77-88-99-AA-BB")});
    EXPECT_EQ(NetworkUtils::getHardwareID(), u"00-11-22-33-44-55");
    NetworkInfo::setInterfacesForTests(std::vector<NetworkInterface>{});
    EXPECT_EQ(NetworkUtils::getHardwareID(), u"");
    NetworkInfo::setInterfacesForTests(std::vector<NetworkInterface>{iface(u"wifi", true, u"01-02-03-04-05-06")});
    // Without platform support the list is ignored: the active wifi interface yields neither an
    // address nor an online state.
    NetworkInfo::setSupportedForTests(false);
    EXPECT_EQ(NetworkUtils::getHardwareID(), u"");
    EXPECT_FALSE(NetworkUtils::isOnline());
}

TEST_F(SystemAndIdTest, OnlineNeedsAnActiveInterfaceOfTheKnownNames) {
    // WiFi and mobile count while active. The display name Local Area Connection also counts,
    // whatever the interface name, but must match in case. Being active isn't enough for an
    // unknown name such as wlan0.
    struct Case {
        NetworkInterface ni;
        bool online;
    } cases[] = {
        {iface(u"WiFi", true, u""), true},
        {iface(u"mobile", true, u""), true},
        {iface(u"mobile", false, u""), false},
        {iface(u"eth0", true, u"", u"Local Area Connection"), true},
        {iface(u"eth0", true, u"", u"local area connection"), false},
        {iface(u"wlan0", true, u""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.ni.name + u"/" + c.ni.displayName));
        // An inactive interface comes first, so the check has to look past the first entry, unlike
        // the hardware id.
        NetworkInfo::setInterfacesForTests(std::vector<NetworkInterface>{iface(u"lo0", false, u""), c.ni});
        EXPECT_EQ(NetworkUtils::isOnline(), c.online);
    }
}

TEST_F(SystemAndIdTest, GuidHasTheShapeAndDiffersWithinOneMillisecond) {
    // The groups hold 8 + 4 + 4 + 4 + 12 = 32 digits, and the 4 dashes bring the length to 36.
    const std::regex shape("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    std::set<String> seen;
    for (int i = 0; i < 50; ++i) {
        String id = GUID::create();
        EXPECT_EQ(id.size(), 36u);
        EXPECT_TRUE(std::regex_match(platform::toUtf8(id), shape)) << platform::toUtf8(id);
        // The set drops duplicates, so its final size equals the loop count only if all
        // identifiers differ.
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50u) << "the virtual clock did not move: the counter makes them differ";
}

TEST_F(SystemAndIdTest, GuidIsTheDigestOfClockCapabilitiesRandomAndCounter) {
    // The fraction makes the rounding down of the clock in the expected source text matter.
    rt().advance(1234.6);
    rt().setRandomSeed(42);
    // Draws the number the generator will use, then seeds again so that create() gets the same
    // one.
    const double r = rt().random();
    rt().setRandomSeed(42);
    GUID::create();  // counter 0
    // The first call used up a draw, so the seed is set again; the second identifier then differs
    // from the first only in its counter.
    rt().setRandomSeed(42);
    String second = GUID::create();  // counter 1, same random draw

    // The parts are joined without separators: whole milliseconds, the capabilities string, the
    // draw scaled by the largest double, and the counter. A change in their order or number format
    // changes every identifier.
    String source = platform::Number::toString(std::floor(rt().wallClockMs())) + Capabilities::serverString() +
                    platform::Number::toString(r * 1.7976931348623157e+308) + u"1";
    // SHA-1 gives 40 hex digits; the identifier takes the first 32 and drops the last 8.
    String hex = platform::toUpperCase(platform::Sha1::hexOfCodeUnits(source));
    EXPECT_EQ(second, hex.substr(0, 8) + u"-" + hex.substr(8, 4) + u"-" + hex.substr(12, 4) + u"-" +
                          hex.substr(16, 4) + u"-" + hex.substr(20, 12));

    // The same clock, random source and counter give the same identifier.
    GUID::resetForTests();
    rt().setRandomSeed(42);
    String again = GUID::create();
    GUID::resetForTests();
    rt().setRandomSeed(42);
    EXPECT_EQ(GUID::create(), again);
    EXPECT_NE(again, second);
}

TEST_F(SystemAndIdTest, GuidRandomPartIsWrittenAsTheRuntimeWritesNumbers) {
    rt().setRandomSeed(7);
    const double r = rt().random();
    rt().setRandomSeed(7);
    String source = GUID::sourceText(rt().random());
    String number = platform::Number::toString(r * 1.7976931348623157e+308);
    EXPECT_NE(source.find(number), String::npos);
    // The largest double is about 1.8e+308, so scaling an ordinary draw below 1 leaves an exponent
    // of three digits starting with 30, written in exponent form.
    EXPECT_NE(number.find(u"e+30"), String::npos) << platform::toUtf8(number);
    // The trailing 0 is the counter, which has not moved yet in this test, placed directly after
    // the number.
    EXPECT_TRUE(platform::endsWith(source, number + u"0"));
}

}  // namespace
}  // namespace sdktest

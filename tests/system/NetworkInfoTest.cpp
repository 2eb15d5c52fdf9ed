/*
 * Checks the list of network interfaces, once with made-up entries and once with those of the
 * machine running the test. In both, loopback interfaces must come after the others. The made-up
 * list pins the exact order; the real one is checked against what the kernel publishes under /sys.
 * The fixture's reset afterwards removes what a test has injected.
 */
#include "platform/system/NetworkInfo.hpp"
#include "platform/core/ProcessState.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

using platform::NetworkInfo;
using platform::NetworkInterface;
using platform::String;
using platform::toUtf8;

namespace {

class NetworkInfoTest : public ::testing::Test {
protected:
    void TearDown() override { platform::ProcessState::reset(); }
};

NetworkInterface iface(const char16_t* name, bool loopback) {
    NetworkInterface i;
    i.name = name;
    i.displayName = name;
    i.loopback = loopback;
    return i;
}

TEST_F(NetworkInfoTest, InjectedInterfacesComeBackLoopbackLast) {
    NetworkInfo::setInterfacesForTests(std::vector<NetworkInterface>{
        iface(u"lo", true), iface(u"eth0", false), iface(u"lo2", true), iface(u"wlan0", false)});
    std::vector<String> names;
    for (const auto& i : NetworkInfo::findInterfaces()) names.push_back(i.name);
    // Within each group the given order is kept: eth0 before wlan0, then lo before lo2.
    EXPECT_EQ(names, (std::vector<String>{u"eth0", u"wlan0", u"lo", u"lo2"}));

    // An injected empty list is still an injection: the result is empty and does not turn to the
    // real interfaces. Support is a separate setting and stays true.
    NetworkInfo::setInterfacesForTests(std::vector<NetworkInterface>{});
    EXPECT_TRUE(NetworkInfo::findInterfaces().empty());
    EXPECT_TRUE(NetworkInfo::isSupported());
    NetworkInfo::setSupportedForTests(false);
    EXPECT_FALSE(NetworkInfo::isSupported());
}

TEST(NetworkInfo, HardwareAddressesAreUpperCaseWithDashes) {
    // Each byte takes two digits, zeros included, and dashes stand only between bytes, so one byte
    // has none and no bytes give an empty text.
    const std::pair<std::vector<unsigned char>, const char16_t*> cases[] = {
        {{0x00, 0x1a, 0x2b, 0xc3, 0xd4, 0xef}, u"00-1A-2B-C3-D4-EF"},
        {{0, 0, 0, 0, 0, 0}, u"00-00-00-00-00-00"},
        {{0xff}, u"FF"},
        {{}, u""},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(NetworkInfo::formatHardwareAddress(bytes.data(), bytes.size()), text);
}

// Brings the kernel's lower-case, colon-separated form into the one expected of NetworkInfo. A
// file that cannot be read gives an empty string.
std::string sysAddress(const std::string& name) {
    std::ifstream in("/sys/class/net/" + name + "/address");
    std::string line;
    std::getline(in, line);
    // The cast to unsigned char matters because toupper is undefined for negative values.
    for (char& c : line) c = c == ':' ? '-' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return line;
}

TEST_F(NetworkInfoTest, TheMachinesInterfacesComeLoopbackLast) {
    auto list = NetworkInfo::findInterfaces();
    ASSERT_FALSE(list.empty()) << "a Linux machine has a loopback interface at least";
    bool seenLoopback = false;
    std::set<String> names;
    for (const auto& i : list) {
        SCOPED_TRACE(toUtf8(i.name));
        EXPECT_TRUE(names.insert(i.name).second) << "listed once";
        EXPECT_EQ(i.displayName, i.name);
        // The flag is updated only after this check, so the first loopback passes and a later
        // ordinary interface fails.
        if (seenLoopback) {
            EXPECT_TRUE(i.loopback) << "a non-loopback interface after a loopback";
        }
        seenLoopback = seenLoopback || i.loopback;
        // The outer group is optional, since an interface may have no hardware address.
        EXPECT_TRUE(std::regex_match(toUtf8(i.hardwareAddress), std::regex("([0-9A-F]{2}(-[0-9A-F]{2})*)?")));
        // Compared only where the address file can be opened.
        if (std::ifstream("/sys/class/net/" + toUtf8(i.name) + "/address")) {
            EXPECT_EQ(toUtf8(i.hardwareAddress), sysAddress(toUtf8(i.name)));
        }
        if (i.loopback) {
            EXPECT_TRUE(i.active);
            bool hasLoopbackAddress = false;
            for (const auto& a : i.addresses)
                hasLoopbackAddress |= a.address == u"127.0.0.1" || a.address == u"::1";
            EXPECT_TRUE(hasLoopbackAddress);
        }
        for (const auto& a : i.addresses) {
            EXPECT_TRUE(a.ipVersion == u"IPv4" || a.ipVersion == u"IPv6");
            // The prefix cannot be longer than the address: 32 bits for IPv4, 128 for IPv6.
            EXPECT_LE(a.prefixLength, a.ipVersion == u"IPv4" ? 32 : 128);
        }
    }
    // Without this the order check could pass on a list that has no loopback at all.
    EXPECT_TRUE(seenLoopback);
}

}  // namespace

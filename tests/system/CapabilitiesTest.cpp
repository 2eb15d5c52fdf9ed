/*
 * Checks what Capabilities reports about the platform, the screen and the language, and the query
 * string it builds from such facts. Values come from three places: overrides set by the test,
 * environment variables, and the machine or built-in defaults. The tests step through these to
 * show which one wins. The fixture resets the process state on both sides of each test, so that an
 * override set in one does not reach the next.
 */
#include "platform/system/Capabilities.hpp"
#include "platform/core/ProcessState.hpp"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cmath>
#include <regex>

#include "platform/core/Error.hpp"
#include "tests/support/ScopedEnv.hpp"

using platform::Capabilities;
using platform::String;
using platform::toUtf8;
using testsupport::ScopedEnv;

namespace {

class CapabilitiesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ProcessState::reset(); }
    void TearDown() override { platform::ProcessState::reset(); }
    // Unset for the whole test, so that a value in the developer's shell cannot change the
    // expected LNX. As a member it is set up before SetUp and put back after TearDown.
    ScopedEnv osEnv{"LEXIQUILL_OS_CODE", nullptr};
};

// "1.2.3" -> "1,2,3,0", computed here from the build's version independently of the code.
std::string versionNumbers() {
    std::string v = LEXIQUILL_VERSION, out;
    int parts = 1;
    for (char c : v) {
        if (c == '.') {
            out += ',';
            ++parts;
        } else {
            out += c;
        }
    }
    // Pads to four numbers: "1.2" has two parts, so it becomes "1,2,0,0".
    for (; parts < 4; ++parts) out += ",0";
    return out;
}

TEST_F(CapabilitiesTest, VersionStartsWithTheOsCode) {
    EXPECT_EQ(toUtf8(Capabilities::version()), "LNX " + versionNumbers());
    EXPECT_TRUE(std::regex_match(toUtf8(Capabilities::version()), std::regex("LNX \\d+,\\d+,\\d+,\\d+")));
    EXPECT_EQ(Capabilities::appVersionNumber(), platform::fromUtf8(LEXIQUILL_VERSION));
}

TEST_F(CapabilitiesTest, OsCodeOverrideAndEnvironment) {
    for (const char16_t* code : {u"AND", u"IOS", u"WIN", u"MAC", u"LNX"}) {
        SCOPED_TRACE(toUtf8(code));
        Capabilities::setOsCodeOverride(code);
        EXPECT_EQ(Capabilities::osCode(), code);
        // The first four characters are the three-letter code and the space after it.
        EXPECT_EQ(Capabilities::version().substr(0, 4), String(code) + u" ");
    }
    Capabilities::setOsCodeOverride(u"AND");
    // Codes are matched exactly: lower case, longer names and a leading space are refused.
    for (const char16_t* bad : {u"and", u"LINUX", u"XYZ", u" AND"})
        EXPECT_THROW(Capabilities::setOsCodeOverride(bad), platform::ArgumentError);
    EXPECT_EQ(Capabilities::osCode(), u"AND") << "a refused code changes nothing";

    {
        ScopedEnv env("LEXIQUILL_OS_CODE", "IOS");
        EXPECT_EQ(Capabilities::osCode(), u"AND") << "the override beats the environment";
        // An empty override removes the override, which lets the environment variable through.
        Capabilities::setOsCodeOverride(u"");
        EXPECT_EQ(Capabilities::osCode(), u"IOS");
    }
    {
        ScopedEnv env("LEXIQUILL_OS_CODE", "bogus");
        EXPECT_EQ(Capabilities::osCode(), u"LNX") << "an unknown code in the environment is ignored";
    }
    // Set just before the reset to show that the reset clears an override.
    Capabilities::setOsCodeOverride(u"WIN");
    platform::ProcessState::reset();
    EXPECT_EQ(Capabilities::osCode(), u"LNX");
}

TEST_F(CapabilitiesTest, ServerStringIsStableAndUrlEncoded) {
    const String first = Capabilities::serverString();
    // Two calls with nothing changed in between must give the same text.
    EXPECT_EQ(first, Capabilities::serverString());
    const std::string text = toUtf8(first);
    EXPECT_EQ(text.rfind("A=t&SA=t&", 0), 0u);
    // Every pair is key=value with nothing a URL would have to escape.
    EXPECT_TRUE(std::regex_match(text, std::regex("[A-Z0-9]+=[A-Za-z0-9%.\\-_!~*'()]*(&[A-Z0-9]+=[A-Za-z0-9%.\\-_!~*'()]*)*")))
        << text;
    std::string version = toUtf8(Capabilities::version());
    // Encodes the version as the query string should: "LNX 1,2,3,0" becomes "LNX%201%2C2%2C3%2C0".
    std::string encoded = std::regex_replace(std::regex_replace(version, std::regex(" "), "%20"),
                                             std::regex(","), "%2C");
    // The & on both sides makes the match cover the whole value and not just its beginning.
    EXPECT_NE(text.find("&V=" + encoded + "&"), std::string::npos) << text;
    EXPECT_NE(text.find("&R=450x800&"), std::string::npos);
    EXPECT_NE(text.find("&PT=Desktop&"), std::string::npos);

    Capabilities::setOsCodeOverride(u"AND");
    // The string follows a later change of the OS code, so it is not fixed by the first call.
    EXPECT_NE(Capabilities::serverString(), first);
    EXPECT_NE(toUtf8(Capabilities::serverString()).find("&V=AND%20"), std::string::npos);
    Capabilities::setOsCodeOverride(u"");
    Capabilities::setScreenResolution(1080, 1920);
    EXPECT_NE(toUtf8(Capabilities::serverString()).find("&R=1080x1920&"), std::string::npos);
}

TEST_F(CapabilitiesTest, MachineAndScreenFacts) {
    // The expected OS name is read from the kernel here, so the test holds on whatever release it
    // runs on.
    utsname u{};
    ASSERT_EQ(uname(&u), 0);
    EXPECT_EQ(toUtf8(Capabilities::os()), std::string(u.sysname) + " " + u.release);
    EXPECT_EQ(Capabilities::screenResolutionX(), 450);
    EXPECT_EQ(Capabilities::screenResolutionY(), 800);
    Capabilities::setScreenResolution(1440, 2560);
    EXPECT_EQ(Capabilities::screenResolutionX(), 1440);
    EXPECT_EQ(Capabilities::screenResolutionY(), 2560);
    // Zero, negative and NaN sizes are refused, on either axis.
    for (auto [x, y] : {std::pair{0.0, 10.0}, {10.0, -1.0}, {std::nan(""), 10.0}})
        EXPECT_THROW(Capabilities::setScreenResolution(x, y), platform::ArgumentError);
    // The refused calls have left the earlier width in place.
    EXPECT_EQ(Capabilities::screenResolutionX(), 1440);
    EXPECT_EQ(Capabilities::pixelAspectRatio(), 1);
    EXPECT_EQ(Capabilities::screenDPI(), 72);
    EXPECT_EQ(Capabilities::playerType(), u"Desktop");
    EXPECT_FALSE(Capabilities::isDebugger());
    EXPECT_EQ(Capabilities::manufacturer(), u"Lexiquill Linux");
    EXPECT_TRUE(Capabilities::hasNativeApplication());
    Capabilities::setHasNativeApplicationOverride(false);
    EXPECT_FALSE(Capabilities::hasNativeApplication());
}

TEST_F(CapabilitiesTest, LanguageIsTheLocalesTwoLetterCode) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char16_t* expected;
    };
    // LC_ALL comes before LC_MESSAGES, and that before LANG. An empty LC_ALL counts as unset, so
    // the third row gives pt. Names without a two-letter language, such as C, POSIX or fil_PH,
    // fall back to en.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", u"de"},
        {"fr_FR", nullptr, "de_DE", u"fr"},
        {"", "pt_BR.UTF-8", "de_DE", u"pt"},
        {nullptr, nullptr, "EN_us", u"en"},
        {nullptr, nullptr, "ja", u"ja"},
        {nullptr, nullptr, "C", u"en"},
        {nullptr, nullptr, "POSIX", u"en"},
        {nullptr, nullptr, "C.UTF-8", u"en"},
        {nullptr, nullptr, "fil_PH", u"en"},
        {nullptr, nullptr, nullptr, u"en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "(none)");
        // All three are set or unset for each row, so the machine's own locale has no say. They
        // are put back at the end of the pass.
        ScopedEnv a("LC_ALL", c.lcAll), m("LC_MESSAGES", c.lcMessages), l("LANG", c.lang);
        EXPECT_EQ(Capabilities::language(), c.expected);
    }
}

}  // namespace

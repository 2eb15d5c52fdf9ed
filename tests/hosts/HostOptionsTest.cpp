/*
 * Pins down what HostOptions::parse() makes of an argument list: the defaults, the values it
 * reads, the screenshot time it derives and the lists it refuses with an ArgumentError. Refused
 * lists run as a parameterized suite, one test for each list, and a separate loop checks the
 * wording of some refusals. Parsing is not only about text, since the screenshot's path is checked
 * against the file system too.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.hpp"
#include "platform/hosts/HostOptions.hpp"

namespace {

using platform::HostOptions;

TEST(HostOptionsTest, Defaults) {
    const HostOptions o = HostOptions::parse(std::vector<std::string>{});
    EXPECT_EQ(o.width, 450);
    EXPECT_EQ(o.height, 800);
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.screenshot.empty());
    // With neither --at nor scripted input, the screenshot time falls back to 500 ms.
    EXPECT_EQ(o.screenshotTime(), 500);
    EXPECT_TRUE(o.input.softKeyboardEnabled);
}

TEST(HostOptionsTest, ReadsEveryOption) {
    // The inputs are given at 300, at 900 and with no time at all. The tap without an @ part
    // counts as time 0, so it must come out first although it was written last. The back key
    // carries its time in the option itself, a tap in the value that follows.
    const HostOptions o = HostOptions::parse(
        {"--size", "750x1334", "--headless", "--screenshot", "out.png", "--at", "1200", "--settings", "s.xml",
         "--virtual-time", "--run-ms", "50", "--tap", "10,20@300", "--back@900", "--tap", "1.5,2", "--no-soft-keyboard",
         "--soft-keyboard-height", "300"});
    EXPECT_EQ(o.width, 750);
    EXPECT_EQ(o.height, 1334);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.screenshotTime(), 1200);
    EXPECT_EQ(o.settings, "s.xml");
    EXPECT_TRUE(o.virtualTime);
    EXPECT_EQ(o.runMs, 50);
    EXPECT_FALSE(o.input.softKeyboardEnabled);
    EXPECT_EQ(o.input.softKeyboardHeight, 300);
    // In time order.
    ASSERT_EQ(o.script.size(), 3u);
    EXPECT_EQ(o.script[0].x, 1.5);
    EXPECT_EQ(o.script[0].atMs, 0);
    EXPECT_EQ(o.script[1].y, 20);
    EXPECT_EQ(o.script[1].atMs, 300);
    EXPECT_EQ(o.script[2].kind, HostOptions::ScriptedInput::Kind::Back);
    EXPECT_EQ(o.script[2].atMs, 900);
}

TEST(HostOptionsTest, TheScreenshotWaitsForTheLastScriptedInput) {
    // The last input at 2000 puts the screenshot 100 ms later, at 2100. An input at 100 would give
    // 200, but the time does not drop below the default 500. An explicit --at wins over both, even
    // when it comes before the input.
    EXPECT_EQ(HostOptions::parse({"--tap", "1,1@2000"}).screenshotTime(), 2100);
    EXPECT_EQ(HostOptions::parse({"--tap", "1,1@100"}).screenshotTime(), 500);
    EXPECT_EQ(HostOptions::parse({"--tap", "1,1@2000", "--at", "10"}).screenshotTime(), 10);
}

// Each parameter is one whole argument list.
class BadCommandLine : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadCommandLine, IsRefused) { EXPECT_THROW(HostOptions::parse(GetParam()), platform::ArgumentError); }

// Sizes take whole decimal numbers only, so 45.5x800 is refused although a tap may be at 1.5,2.
// Negative times, trailing letters, missing values, a zero keyboard height and an unknown option
// are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(std::vector<std::string>{"--size"}, std::vector<std::string>{"--size", "450"},
                      std::vector<std::string>{"--size", "0x800"}, std::vector<std::string>{"--size", "450x9000"},
                      std::vector<std::string>{"--size", "4000x8000"}, std::vector<std::string>{"--size", "45.5x800"},
                      std::vector<std::string>{"--size", "axb"}, std::vector<std::string>{"--at", "-1"},
                      std::vector<std::string>{"--at", "12ms"}, std::vector<std::string>{"--screenshot", ""},
                      std::vector<std::string>{"--tap", "10"}, std::vector<std::string>{"--tap", "1,2@x"},
                      std::vector<std::string>{"--back@-5"}, std::vector<std::string>{"--soft-keyboard-height", "0"},
                      std::vector<std::string>{"--frobnicate"}));

TEST(HostOptionsTest, RefusalsNameTheReason) {
    // The reason is searched for as a part of the message, so the text around it may vary. The two
    // path cases rely on /nonexistent-dir being absent and /tmp being a directory.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--at", "0x10"}, "--at: \"0x10\" is not a decimal number"},
        {{"--at", "inf"}, "--at: \"inf\" is not a decimal number"},
        {{"--run-ms", "nan"}, "--run-ms: \"nan\" is not a decimal number"},
        {{"--at", "1e300"}, "--at: a time cannot be more than 3600000 ms"},
        {{"--tap", "1,1@99999999999"}, "--tap: a time cannot be more than 3600000 ms"},
        {{"--run-ms", "3600001"}, "--run-ms: a time cannot be more than 3600000 ms"},
        {{"--screenshot", "/nonexistent-dir/x.png"}, "cannot be written: No such file or directory"},
        {{"--screenshot", "/tmp"}, "is a directory"},
    };
    for (const auto& c : cases) {
        try {
            HostOptions::parse(c.args);
            // Reached only when parse() did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.args[0] << " " << c.args.back() << " accepted";
        } catch (const platform::ArgumentError& e) {
            EXPECT_NE(platform::toUtf8(e.message).find(c.reason), std::string::npos) << platform::toUtf8(e.message);
        }
    }
    // The limit itself is allowed: 3600000 passes where 3600001 is refused. Exponents are valid
    // numbers, so 1.5e3 reads as 1500, and 1e300 above is refused for its size, not its form.
    EXPECT_EQ(HostOptions::parse({"--at", "3600000"}).atMs, 3600000);
    EXPECT_EQ(HostOptions::parse({"--at", "1.5e3"}).atMs, 1500);
}

}  // namespace

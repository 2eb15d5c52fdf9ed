/*
 * Checks which URLs Browser agrees to open and how they reach the program that opens them. The
 * fixture replaces the spawner with one that records argument lists, so its tests start no
 * program. The last test does without the fixture and starts a real process to see that an
 * argument arrives unchanged.
 */
#include "platform/system/Browser.hpp"
#include "platform/core/ProcessState.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/Error.hpp"
#include "tests/support/TempDir.hpp"

using platform::Browser;
using platform::String;

namespace {

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ProcessState::reset();
        // The lambda holds this fixture's address, so TearDown resets the process state before the
        // fixture is destroyed.
        Browser::setSpawner([this](const std::vector<std::string>& argv) { spawned.push_back(argv); });
    }
    void TearDown() override { platform::ProcessState::reset(); }
    std::vector<std::vector<std::string>> spawned;
};

TEST_F(BrowserTest, OnlyWebAndMailUrlsAreOpened) {
    // The scheme is matched without regard to case, but must stand at the very start and be
    // followed by something. Control characters refuse the whole URL. The NUL case gives its
    // length of 21, since a plain literal would end at the NUL after 19 characters.
    const std::pair<String, bool> cases[] = {
        {u"http://example.com/", true},
        {u"https://example.com/search?q=a%20b", true},
        {u"HTTPS://EXAMPLE.COM", true},
        {u"mailto:someone@example.com", true},
        {u"file:///etc/passwd", false},
        {u"javascript:alert(1)", false},
        {u"ftp://example.com", false},
        {u"custom-scheme://run", false},
        {u"www.example.com", false},
        {u"/local/path", false},
        {u"-http://example.com", false},
        {u" http://example.com", false},
        {u"http:example.com", false},
        {u"http://", false},
        {u"mailto:", false},
        {u"http://example.com/\nsecond line", false},
        {String(u"http://example.com/\0x", 21), false},
        {u"", false},
    };
    for (const auto& [url, allowed] : cases) {
        SCOPED_TRACE(platform::toUtf8(url));
        EXPECT_EQ(Browser::isAllowedUrl(url), allowed);
        // Emptied for each URL, so that the size check below sees this call alone.
        spawned.clear();
        if (allowed) {
            Browser::navigateToURL(url);
            ASSERT_EQ(spawned.size(), 1u);
        } else {
            EXPECT_THROW(Browser::navigateToURL(url), platform::SecurityError);
            EXPECT_TRUE(spawned.empty()) << "nothing started for a refused URL";
        }
    }
}

TEST_F(BrowserTest, TheUrlIsOneArgumentOfXdgOpen) {
    // Full of spaces, quotes and shell operators, plus a non-ASCII letter, to show that nothing is
    // split, escaped or dropped.
    const String url = u"https://example.com/search?q=a b;c'd\"$(rm -rf ~)&x=`y`|z>w \u00e9";
    Browser::navigateToURL(url);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", platform::toUtf8(url)}));
}

TEST_F(BrowserTest, AnInjectedOpenerTakesTheUrlInstead) {
    std::vector<String> opened;
    Browser::setOpener([&](const String& url) { opened.push_back(url); });
    Browser::navigateToURL(u"mailto:a@b.example");
    // The URL check comes before the injected opener too, so the refused URL is missing from
    // opened.
    EXPECT_THROW(Browser::navigateToURL(u"file:///x"), platform::SecurityError);
    EXPECT_EQ(opened, (std::vector<String>{u"mailto:a@b.example"}));
    EXPECT_TRUE(spawned.empty());
}

TEST(BrowserSpawn, ARealSpawnPassesTheArgumentUntouched) {
    testsupport::TempDir dir;
    // touch makes a file named exactly as its argument; a shell would have split or run it.
    const std::string name = "a b;c'd\"$(echo x)`id`&|*";
    const auto target = dir.path() / name;
    Browser::spawnDetached({"touch", target.string()});
    // The call may return before touch has done its work, so the file is awaited for up to 500 *
    // 10 ms = 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(target); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(target));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    // Splitting the name at its space would have left more than one file.
    EXPECT_EQ(entries, 1);

    // A program that cannot be started is reported to the caller, although the process is
    // detached.
    EXPECT_THROW(Browser::spawnDetached({"lexiquill-no-such-program"}), platform::IOError);
    EXPECT_THROW(Browser::spawnDetached({}), platform::ArgumentError);
}

}  // namespace

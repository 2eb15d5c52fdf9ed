/*
 * Checks the clipboard first with its built-in memory store, then with a backend put in by the
 * test. Callers keep using the one general clipboard while the backend behind it is swapped. The
 * fixture resets the process state around each test, so no text carries over.
 */
#include "platform/system/Clipboard.hpp"
#include "platform/core/ProcessState.hpp"

#include <gtest/gtest.h>

#include <vector>

using platform::Clipboard;
using platform::String;

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ProcessState::reset(); }
    void TearDown() override { platform::ProcessState::reset(); }
};

TEST_F(ClipboardTest, InMemoryText) {
    Clipboard& c = Clipboard::generalClipboard();
    EXPECT_EQ(&c, &Clipboard::generalClipboard());
    EXPECT_FALSE(c.hasText());
    EXPECT_EQ(c.getText(), u"");
    // Holds a lone surrogate and a surrogate pair: text must come back unit for unit, without
    // repair.
    const String text(u"line one\nline \xD800 two \U0001F600");
    c.setText(text);
    EXPECT_TRUE(c.hasText());
    EXPECT_EQ(c.getText(), text);
    c.setText(u"");
    EXPECT_TRUE(c.hasText()) << "an empty text is still a text";
    c.clear();
    EXPECT_FALSE(c.hasText());
    EXPECT_EQ(c.getText(), u"");
    c.setText(u"left over");
    platform::ProcessState::reset();
    EXPECT_FALSE(Clipboard::generalClipboard().hasText());
}

// Logs the changes in calls, but not the reads. The optional keeps "no text" apart from an empty
// text.
class RecordingBackend : public platform::ClipboardBackend {
public:
    std::vector<String> calls;
    std::optional<String> held;
    void setText(const String& t) override {
        calls.push_back(u"set " + t);
        held = t;
    }
    std::optional<String> text() const override { return held; }
    void clear() override {
        calls.push_back(u"clear");
        held.reset();
    }
};

TEST_F(ClipboardTest, AnInstalledBackendGetsEveryCall) {
    auto backend = std::make_shared<RecordingBackend>();
    Clipboard::setBackend(backend);
    Clipboard& c = Clipboard::generalClipboard();
    c.clear();
    c.setText(u"copied");
    EXPECT_EQ(c.getText(), u"copied");
    EXPECT_EQ(backend->calls, (std::vector<String>{u"clear", u"set copied"}));
    // Changed behind the clipboard's back: the next read must ask the backend again and not repeat
    // "copied".
    backend->held = u"from elsewhere";
    EXPECT_EQ(c.getText(), u"from elsewhere");
    Clipboard::setBackend(nullptr);
    // The reference taken earlier still works after the swap, and "from elsewhere" went with the
    // old backend.
    EXPECT_FALSE(c.hasText()) << "back to a fresh in-memory clipboard";
}

}  // namespace

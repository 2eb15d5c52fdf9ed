/*
 * Rebuilds the runtime around each test and routes its log lines and uncaught errors into the
 * fixture's vectors.
 */
#include "tests/support/RuntimeFixture.hpp"

namespace testsupport {

void RuntimeFixture::SetUp() { freshState(); }

void RuntimeFixture::TearDown() { platform::Runtime::resetForTests(); }

void RuntimeFixture::freshState() {
    platform::Runtime::resetForTests();
    // logLines is not emptied here, so lines from before a second freshState() still count.
    rt().setLogSink([this](const platform::String& line) { logLines.push_back(line); });
    configure();
}

void RuntimeFixture::recordUncaught(bool preventDefault) {
    rt().uncaughtErrorEvents().addEventListener(
        platform::UncaughtErrorEvent::UNCAUGHT_ERROR, [this, preventDefault](platform::Event& e) {
            auto* u = dynamic_cast<platform::UncaughtErrorEvent*>(&e);
            ASSERT_NE(u, nullptr);
            // The event is only lent to the listener, so a clone is kept.
            uncaught.push_back(std::static_pointer_cast<platform::UncaughtErrorEvent>(u->clone()));
            if (preventDefault) e.preventDefault();
        });
}

// Counts lines, not occurrences: a line holding the text twice adds one.
size_t RuntimeFixture::logCount(platform::StringView text) const {
    size_t n = 0;
    for (const auto& line : logLines)
        if (line.find(text) != platform::String::npos) ++n;
    return n;
}

}  // namespace testsupport

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/events/UncaughtErrorEvent.hpp"
#include "platform/runtime/Runtime.hpp"

namespace testsupport {

// Gives each test pristine process state (platform::ProcessState::reset) with a fresh runtime
// on a virtual clock (time 0, 30 fps) whose log lines are kept in logLines, and leaves pristine
// state behind.
class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pristine process state and a fresh runtime again, then configure().
    void freshState();
    // What a fixture sets up in every fresh state (sinks, directories, scripts).
    virtual void configure() {}

    platform::Runtime& rt() { return platform::Runtime::instance(); }
    double now() { return rt().clock().nowMs(); }
    // Keeps every uncaught-error event in `uncaught`, preventing the default when asked.
    void recordUncaught(bool preventDefault = true);
    // Log lines that contain the text.
    size_t logCount(platform::StringView text) const;

    std::vector<platform::String> logLines;
    std::vector<std::shared_ptr<platform::UncaughtErrorEvent>> uncaught;
};

}  // namespace testsupport

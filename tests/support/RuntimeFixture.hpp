#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/events/UncaughtErrorEvent.hpp"
#include "platform/runtime/Runtime.hpp"

namespace testsupport {

// Gives each test a fresh process runtime on a virtual clock (time 0, 30 fps) whose log lines
// are kept in logLines, and leaves a fresh one behind.
class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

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

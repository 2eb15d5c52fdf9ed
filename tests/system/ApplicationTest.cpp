/*
 * Checks both ways Application::exit can end: handed to an installed handler, or really ending the
 * process, which needs a child process to observe.
 */
#include "platform/system/Application.hpp"
#include "platform/core/ProcessState.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/support/ChildProcess.hpp"

using platform::Application;
using testsupport::ChildProcess;

namespace {

TEST(Application, AnInstalledHandlerGetsTheCodeAndTheProcessGoesOn) {
    std::vector<int> codes;
    Application::setExitHandler([&](int code) { codes.push_back(code); });
    Application::exit(3);
    // Without an argument the code is 0.
    Application::exit();
    EXPECT_EQ(codes, (std::vector<int>{3, 0}));
    // The handler refers to the local codes, so it is dropped before that vector goes away.
    platform::ProcessState::reset();
}

// The child's side of the next test.
TEST(ApplicationChild, Exit) {
    // The variable is set only by the parent test, so an ordinary run of the whole binary skips
    // this case instead of exiting.
    const char* code = std::getenv("LEXIQUILL_EXIT_CHILD");
    if (!code) GTEST_SKIP() << "runs only as a child of the exit test";
    Application::exit(std::atoi(code));
    ADD_FAILURE() << "exit returned";
}

TEST(Application, TheDefaultEndsTheProcessWithTheCode) {
    for (const char* code : {"0", "7"}) {
        ChildProcess child(TEST_BINARY_PATH, "ApplicationChild.Exit", {{"LEXIQUILL_EXIT_CHILD", code}});
        EXPECT_EQ(ChildProcess::exitCode(child.wait()), std::atoi(code));
    }
}

}  // namespace

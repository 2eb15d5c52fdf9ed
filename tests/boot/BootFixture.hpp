#pragma once
// Boot tests: the GUI-module fixture (pristine process state, headless stage, virtual time,
// module initiated); analytics talks to no real service, the stores live in a
// temporary directory, and the application's exit is recorded instead of ending the process.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/String.hpp"
#include "tests/support/GuiFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace boottest {

class BootFixture : public testsupport::GuiFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    void configure() override;
    void hostMade() override;

    // Advances virtual time by ms, running the frames and timers due meanwhile.
    void advance(double ms) { rt().advance(ms); }
    // Runs the loop until cond holds, waiting for real I/O (local files, a local HTTP peer).
    bool runUntil(const std::function<bool()>& cond, double maxVirtualMs = 60000);
    // Pristine process state: the GUI module not initiated and no stage recorded, as before the
    // start-up.
    void uninitiate();
    // Traced lines that start with ">> info | [guiModule::PimoraGuiModule] : ", without that.
    std::vector<platform::String> guiInfoLines() const;

    std::vector<int> exits;  // codes given to Application::exit

private:
    std::unique_ptr<testsupport::TempDir> m_stores;
};

// A file under the build directory's screenshot folder for this test binary.
std::string screenshotPath(const std::string& name);

}  // namespace boottest

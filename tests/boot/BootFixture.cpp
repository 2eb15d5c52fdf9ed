/*
 * Adds three things to the GUI fixture: a temporary directory for the stores, an analytics address
 * whose requests fail, and a record of exit codes. The directory is created before the base set-up
 * and removed after the base tear-down, so it outlasts everything that uses it.
 */
#include "tests/boot/BootFixture.hpp"

#include <filesystem>

#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/storage/LocalStore.hpp"
#include "platform/system/Application.hpp"

namespace boottest {

void BootFixture::SetUp() {
    // Comes first because configure dereferences m_stores.
    m_stores = std::make_unique<testsupport::TempDir>();
    GuiFixture::SetUp();
}

void BootFixture::TearDown() {
    GuiFixture::TearDown();
    m_stores.reset();
}

void BootFixture::hostMade() {
    platform::Application::setExitHandler([this](int code) { exits.push_back(code); });
}

void BootFixture::configure() {
    GuiFixture::configure();
    platform::LocalStore::setDirectory(m_stores->path());
    // Engines started here talk to no real service.
    pimora::Vexlo::setServiceUrl(u"http://analytics.test/API/");
    // The prefix must match the host set above, or engine requests would miss this scripted
    // failure.
    platform::ScriptedTransport::instance().scriptPrefix("http://analytics.test/", platform::ScriptedReply::fail());
}

bool BootFixture::runUntil(const std::function<bool()>& cond, double maxVirtualMs) {
    return rt().runUntil(cond, maxVirtualMs);
}

void BootFixture::uninitiate() { restart(); }

std::vector<platform::String> BootFixture::guiInfoLines() const {
    const platform::String prefix = u">> info | [guiModule::PimoraGuiModule] : ";
    std::vector<platform::String> out;
    // rfind with position 0 can match just at the start, so a line that has the prefix further in
    // is skipped.
    for (const auto& line : traced)
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
}

std::string screenshotPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(TEST_BINARY_PATH).parent_path() / "screenshots" / "boot";
    return (dir / name).string();
}

}  // namespace boottest

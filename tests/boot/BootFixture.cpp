#include "tests/boot/BootFixture.hpp"
#include "tests/support/SdkStatics.hpp"

#include <filesystem>

#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"
#include "pimora/guiModule/gui/stageEvents/StageEventsManager.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/storage/LocalStore.hpp"
#include "platform/system/Application.hpp"

namespace boottest {

void BootFixture::resetBootStatics() {
    testsupport::resetServiceStatics();
}

void BootFixture::SetUp() {
    resetBootStatics();
    GuiFixture::SetUp();
    resetBootStatics();
    m_stores = std::make_unique<testsupport::TempDir>();
    platform::LocalStore::resetForTests();
    platform::LocalStore::setDirectory(m_stores->path());
    platform::Application::setExitHandler([this](int code) { exits.push_back(code); });
    // Engines started here talk to no real service.
    pimora::Vexlo::setServiceUrl(u"http://analytics.test/API/");
    platform::ScriptedTransport::instance().scriptPrefix("http://analytics.test/", platform::ScriptedReply::fail());
}

void BootFixture::TearDown() {
    resetBootStatics();
    GuiFixture::TearDown();
    platform::LocalStore::resetForTests();
    m_stores.reset();
}

bool BootFixture::runUntil(const std::function<bool()>& cond, double maxVirtualMs) {
    return rt().runUntil(cond, maxVirtualMs);
}

void BootFixture::uninitiate() {
    // The stage-event fan-out first: it lets go of the stage the settings still hold.
    pimora::DraggingParsers::resetForTests();
    pimora::StageEventsManager::resetForTests();
    pimora::GuiModuleSettings::resetForTests();
    pimora::ScalingFactors::resetForTests();
    pimora::PimoraGuiModule::resetForTests();
}

std::vector<platform::String> BootFixture::guiInfoLines() const {
    const platform::String prefix = u">> info | [guiModule::PimoraGuiModule] : ";
    std::vector<platform::String> out;
    for (const auto& line : traced)
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
}

std::string screenshotPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(TEST_BINARY_PATH).parent_path() / "screenshots" / "boot";
    return (dir / name).string();
}

}  // namespace boottest

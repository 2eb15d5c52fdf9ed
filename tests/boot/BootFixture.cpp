#include "tests/boot/BootFixture.hpp"

#include <filesystem>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/analyticsSolutions/engines/generators/HardwareIDGenerator.hpp"
#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/animator/Animator.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/ads/PimoraAdsManager.hpp"
#include "pimora/guiModule/ads/ScreenAdsManager.hpp"
#include "pimora/guiModule/appCheif/AppChief.hpp"
#include "pimora/guiModule/gpu/StrScreenManager.hpp"
#include "pimora/guiModule/gui/SpSc.hpp"
#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"
#include "pimora/guiModule/gui/stageEvents/StageEventsManager.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/streamingData/ImageDownloader.hpp"
#include "pimora/pimoraGamesInitiator/Pimora.hpp"
#include "pimora/pimoraTutorialModule/PimoraTutorialModule.hpp"
#include "pimora/utils/MemoryTracker.hpp"
#include "pimora/utils/SystemInformation.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/resources/EmbeddedResources.hpp"
#include "platform/storage/LocalStore.hpp"
#include "platform/system/Application.hpp"
#include "platform/system/Capabilities.hpp"

namespace boottest {

void BootFixture::resetBootStatics() {
    pimora::Pimora::resetForTests();
    pimora::AppChief::resetForTests();
    pimora::ScreenManager::resetForTests();
    pimora::StrScreenManager::resetForTests();
    pimora::PimoraAdsManager::resetForTests();
    pimora::ScreenAdsManager::resetForTests();
    pimora::ImageDownloader::resetForTests();
    pimora::PimoraTutorialModule::resetForTests();
    pimora::SpSc::resetForTests();
    pimora::AssetsManager::resetForTests();
    pimora::TweenFactory::resetForTests();
    pimora::Animator::resetForTests();
    pimora::TimerUtils::resetForTests();
    pimora::ScreensSettings::resetForTests();
    pimora::Analytics::resetForTests();
    pimora::Vexlo::resetForTests();
    pimora::HardwareIDGenerator::resetForTests();
    pimora::MemoryTracker::resetForTests();
    pimora::SystemInformation::resetForTests();
    platform::Capabilities::resetForTests();
    platform::Application::resetForTests();
    platform::ScriptedTransport::resetForTests();
    platform::EmbeddedResources::resetForTests();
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

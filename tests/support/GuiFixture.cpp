#include "tests/support/GuiFixture.hpp"
#include "tests/support/SdkStatics.hpp"

#include <filesystem>

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/gui/componentsManagment/GuiComponents.hpp"
#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"
#include "pimora/guiModule/gui/stageEvents/StageEventsManager.hpp"
#include "pimora/guiModule/gui/toolTip/TooltipFactory.hpp"
#include "pimora/guiModule/gui/toolTip/TooltipManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/locale/LocaleManager.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "pimora/utils/MemoryTracker.hpp"
#include "platform/hosts/HostOptions.hpp"
#include "platform/net/Transports.hpp"
#include "platform/system/Trace.hpp"
#include "platform/text/FontRegistry.hpp"

namespace testsupport {

void GuiFixture::resetGuiStatics() {
    resetServiceStatics();
    // The fan-out first: it detaches from the stage the settings still hold.
    pimora::DraggingParsers::resetForTests();
    pimora::StageEventsManager::resetForTests();
    pimora::GuiComponents::resetForTests();
    pimora::TooltipManager::resetForTests();
    pimora::TooltipFactory::resetForTests();
    pimora::GuiModuleSettings::resetForTests();
    pimora::ScalingFactors::resetForTests();
    pimora::PimoraGuiModule::resetForTests();
    pimora::LocaleManager::resetForTests();
    pimora::LoggerFactory::resetForTests();
    pimora::DebugLogger::resetForTests();
    pimora::MemoryTracker::resetForTests();
    platform::Transports::resetForTests();
    platform::Trace::resetForTests();
    platform::Stage::resetForTests();
}

void GuiFixture::SetUp() {
    resetGuiStatics();
    RuntimeFixture::SetUp();
    platform::Trace::setSink([this](const platform::String& line) { traced.push_back(line); });
    initGui();
}

void GuiFixture::TearDown() {
    resetGuiStatics();
    m_host.reset();
    RuntimeFixture::TearDown();
}

void GuiFixture::initGui(double scalingFactor, int stageWidth, int stageHeight) {
    using pimora::GuiModuleSettings;
    pimora::DraggingParsers::resetForTests();
    pimora::StageEventsManager::resetForTests();
    GuiModuleSettings::resetForTests();
    pimora::ScalingFactors::resetForTests();
    if (!m_host || stage().stageWidth() != stageWidth || stage().stageHeight() != stageHeight) {
        platform::HostOptions options;
        options.headless = true;
        options.width = stageWidth;
        options.height = stageHeight;
        m_host.reset();
        m_host = std::make_unique<platform::HeadlessHost>(options);
    }
    GuiModuleSettings::setSTAGE_REF(m_host->stagePtr());
    GuiModuleSettings::STAGE_WIDTH = static_cast<uint32_t>(stageWidth);
    GuiModuleSettings::STAGE_HEIGHT = static_cast<uint32_t>(stageHeight);
    GuiModuleSettings::TEXT_FONT = platform::FontRegistry::APP_FONT_FAMILY;
    GuiModuleSettings::setSCALING_FACTOR(scalingFactor);
    pimora::PimoraGuiModule::setInitiated();
}

void GuiFixture::frames(int n) {
    for (int i = 0; i < n; ++i) rt().stepFrame();
}

bool GuiFixture::screenshot(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return m_host->writeScreenshot(path);
}

size_t GuiFixture::tracedCount(platform::StringView text) const {
    size_t n = 0;
    for (const auto& line : traced)
        if (line.find(text) != platform::String::npos) ++n;
    return n;
}

}  // namespace testsupport

#include "pimora/guiModule/PimoraGuiModule.hpp"

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/log/LoggerFactory.hpp"

namespace pimora {

const platform::ClassInfo& PimoraGuiModule::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule::PimoraGuiModule");
    return info;
}

void PimoraGuiModule::validateInitialization() {
    if (s_initiated) return;
    logger()->exception(
        u"GuiModule was not initialized! it will not work currectly. \n"
        u"To initiate - invoke PimoraGuiModule.init(stage, onComplete, 'settingsXmlLocation/settings.xml');\n",
        u"PimoraGuiModule");
}

std::shared_ptr<Logger> PimoraGuiModule::logger() { return LoggerFactory::fromClass(staticClassInfo()); }

void PimoraGuiModule::setENABLE_MOUSE(bool value) { GuiModuleSettings::ENABLE_MOUSE = value; }

void PimoraGuiModule::resetForTests() {
    s_initiated = false;
    s_assetIntegrator = nullptr;
}

}  // namespace pimora

/*
 * Gives the GUI module one logger, named after the module's front class, and uses it to raise an
 * error when code needs the module before its start-up has marked it initiated.
 */
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"

#include "pimora/log/Logger.hpp"
#include "pimora/log/LoggerFactory.hpp"

namespace pimora {

const platform::ClassInfo& GuiModuleStatus::moduleClassInfo() {
    static const platform::ClassInfo info(u"guiModule::PimoraGuiModule");
    return info;
}

std::shared_ptr<Logger> GuiModuleStatus::logger() { return LoggerFactory::fromClass(moduleClassInfo()); }

void GuiModuleStatus::validateInitialization() {
    // Costs one flag test after start-up, so callers can check on every read.
    if (s_fields->initiated) return;
    logger()->exception(
        u"GuiModule was not initialized! it will not work currectly. \n"
        u"To initiate - invoke PimoraGuiModule.init(stage, onComplete, 'settingsXmlLocation/settings.xml');\n",
        u"PimoraGuiModule");
}

}  // namespace pimora

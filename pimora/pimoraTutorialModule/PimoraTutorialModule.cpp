#include "pimora/pimoraTutorialModule/PimoraTutorialModule.hpp"

#include "pimora/log/Logger.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "platform/display/Stage.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(PimoraTutorialModule, u"pimoraTutorialModule::PimoraTutorialModule", nullptr)

std::shared_ptr<Logger> PimoraTutorialModule::logger() { return LoggerFactory::fromClass(staticClassInfo()); }

void PimoraTutorialModule::init(const std::shared_ptr<platform::Stage>& stage,
                                const std::function<void()>& onComplete, const platform::XmlElement& settingsXML) {
    if (!stage)
        logger()->exception(u"stage reference was null. Pimora must have a stage reference!", u"PimoraTutorialModule");
    if (!onComplete)
        logger()->exception(u"onComplete method is null. Pimora must have a on complete method reference!",
                            u"PimoraTutorialModule");
    TutorialSettings::STAGE_REF = stage;
    statics().s_onComplete = onComplete;
    for (const platform::XmlElement& setting : settingsXML.children())
        TutorialSettings::VALUES[setting.attribute(u"name")] = setting.attribute(u"value");
    statics().s_initiated = true;
    auto callback = statics().s_onComplete;
    callback();
}

void PimoraTutorialModule::guiModule(const platform::ClassInfo* clazz) { TutorialSettings::GUI_MODULE = clazz; }

}  // namespace pimora

#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"

#include "platform/display/Stage.hpp"

namespace pimora {

const platform::ClassInfo& TutorialSettings::staticClassInfo() {
    static const platform::ClassInfo info(u"pimoraTutorialModule.settings::TutorialSettings");
    return info;
}

}  // namespace pimora

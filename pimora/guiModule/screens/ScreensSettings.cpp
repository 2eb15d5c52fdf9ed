#include "pimora/guiModule/screens/ScreensSettings.hpp"

namespace pimora {

const platform::ClassInfo& ScreensSettings::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.screens::ScreensSettings");
    return info;
}

void ScreensSettings::resetForTests() {
    LOADING_ALPHA = 0.5;
    LOADING_FADE_COLOR = 0;
    TRANSITION_TIME = 0.3;
    SCREEN_BUILD_DELAY = 200;
    TRANSITION_EASE = &Cubic::easeInOut;
}

}  // namespace pimora

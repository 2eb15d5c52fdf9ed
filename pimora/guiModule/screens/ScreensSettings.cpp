/*
 * Supplies the class record of the screen-change constants, created on first request and shared
 * afterwards.
 */
#include "pimora/guiModule/screens/ScreensSettings.hpp"

namespace pimora {

const platform::ClassInfo& ScreensSettings::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.screens::ScreensSettings");
    return info;
}

}  // namespace pimora

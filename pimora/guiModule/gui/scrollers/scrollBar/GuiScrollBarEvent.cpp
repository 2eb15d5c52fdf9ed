/*
 * Gives the scroll bar event its class info, made once on the first call.
 */
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarEvent.hpp"

namespace pimora {

const platform::ClassInfo& GuiScrollBarEvent::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gui.scrollers.scrollBar::GuiScrollBarEvent");
    return info;
}

}  // namespace pimora

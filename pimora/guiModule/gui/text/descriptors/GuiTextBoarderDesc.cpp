/*
 * Supplies the descriptor's runtime class record, created on the first call and shared by later
 * ones.
 */
#include "pimora/guiModule/gui/text/descriptors/GuiTextBoarderDesc.hpp"

namespace pimora {

const platform::ClassInfo& GuiTextBoarderDesc::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gui.text.descriptors::GuiTextBoarderDesc");
    return info;
}

}  // namespace pimora

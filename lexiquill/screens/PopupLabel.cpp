/*
 * Makes the white, left-aligned label shared by the popups and the loading display; callers choose
 * just text and size.
 */
#include "lexiquill/screens/PopupLabel.hpp"

#include "lexiquill/settings/Globals.hpp"

namespace lexiquill {

pimora::GuiTextQuickPtr PopupLabel::make(const platform::String& text, uint32_t size) {
    auto label = platform::make<pimora::GuiTextQuick>(text, size, 0xFFFFFF, Globals::defTitleFont);
    label->setTextAlignment(pimora::GuiTextQuick::ALIGN_LEFT);
    return label;
}

}  // namespace lexiquill

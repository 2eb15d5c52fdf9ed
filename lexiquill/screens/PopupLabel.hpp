#pragma once
// The label of the app's message popups and loading display: white, left-aligned, in the title
// font, at a design size.
#include <cstdint>

#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"

namespace lexiquill {

class PopupLabel {
public:
    PopupLabel() = delete;
    static pimora::GuiTextQuickPtr make(const platform::String& text, uint32_t size);
};

}  // namespace lexiquill

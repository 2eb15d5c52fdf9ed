#pragma once
// The picture of a tooltip text, for the element that shows it on hover. Tooltips are drawn
// through a text element, which sits above the basic element, so the tooltip factory answers
// this (TooltipFactory.cpp defines draw, as its drawTooltip) and the basic element asks here
// without depending on the text elements.
#include "platform/core/String.hpp"
#include "platform/display/Bitmap.hpp"

namespace pimora {

class TooltipPicture {
public:
    TooltipPicture() = delete;

    static platform::BitmapPtr draw(const platform::String& text);
};

}  // namespace pimora

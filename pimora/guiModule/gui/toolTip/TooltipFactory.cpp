/*
 * Turns a text into a bitmap by laying a temporary label over a filled sprite and rasterising the
 * two together. The font, size and colours are read from process-wide fields at each call, so a
 * changed setting affects later pictures and not those already drawn.
 */
#include "pimora/guiModule/gui/toolTip/TooltipFactory.hpp"

#include "pimora/guiModule/gui/interfaces/TooltipPicture.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "platform/display/Sprite.hpp"

namespace pimora {

const platform::ClassInfo& TooltipFactory::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gui.toolTip::TooltipFactory");
    return info;
}

platform::BitmapPtr TooltipFactory::drawTooltip(const platform::String& txt) {
    auto label = platform::make<GuiTextQuick>(txt, TEXT_SIZE, TEXT_COLOR, TEXT_FONT);
    auto holder = platform::make<platform::Sprite>();
    holder->graphics().beginFill(TOOLTIP_BG_COLOR, 1);
    holder->graphics().drawRect(0, 0, label->width() * 1.1, label->height() * 1.1);
    holder->graphics().endFill();
    holder->addChild(label);
    // Centres the label: one of 100 by 20 gets a 110 by 22 background and moves 5 right and 1
    // down.
    label->setX((holder->width() - label->width()) * 0.5);
    label->setY((holder->height() - label->height()) * 0.5);
    platform::BitmapPtr picture = DrawingTools::CreateBitmap(*holder);
    holder->graphics().clear();
    label->destroy();
    holder->removeChild(label);
    return picture;
}

// The basic element's view of the tooltip pictures (see TooltipPicture).
platform::BitmapPtr TooltipPicture::draw(const platform::String& text) { return TooltipFactory::drawTooltip(text); }

}  // namespace pimora

#pragma once
// The white panel of the Enrichment and Tutorials screens: a filled rounded rectangle (corner
// ellipse s(80)) W - LEFT_GAP wide, as high as the stage below the menu button's bottom leaves
// after 2 x s(20), MENU_BTN_GAP and the banner. The Writer card is as large.
#include "platform/display/Sprite.hpp"

namespace lexiquill {

class WhitePanel {
public:
    WhitePanel() = delete;
    static double width();
    static double height();
    static platform::SpritePtr make();
    // The panel centred with its top s(20) + MENU_BTN_GAP below the header, and the search box
    // centred on it s(20) below its top.
    static void layOut(platform::DisplayObject& panel, platform::DisplayObject& search, double searchWidth,
                       double headerBottom);
};

}  // namespace lexiquill

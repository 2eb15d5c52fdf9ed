/*
 * Computes the size of the white panel from the stage and the menu button, draws it, and places it
 * with its search box. The size is worked out anew on each call, while a panel from make keeps the
 * size it was drawn with.
 */
#include "lexiquill/screens/WhitePanel.hpp"

#include <cmath>

#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/GeometricTools.hpp"

namespace lexiquill {

double WhitePanel::width() { return pimora::GuiModuleSettings::STAGE_WIDTH - Globals::LEFT_GAP; }

// Without a menu button the space is measured from the stage's top. With a stage of 1200, a button
// 80 high centred at 60, s(20) of 20, a gap of 10 and a banner of 90, the height is 1200 - 100 -
// 40 - 10 - 90 = 960.
double WhitePanel::height() {
    double menuBottom = 0;
    // The button's origin is its centre.
    if (const auto& menu = Globals::menuBtn()) menuBottom = pimora::GeometricTools::getStageY(*menu) + menu->height() / 2;
    return pimora::GuiModuleSettings::STAGE_HEIGHT - menuBottom - 2 * pimora::ScalingFactors::getScaleNum(20) -
           Globals::MENU_BTN_GAP - Globals::BANNER_HEIGHT;
}

platform::SpritePtr WhitePanel::make() {
    const double r = pimora::ScalingFactors::getScaleNum(80);
    auto panel = platform::make<platform::Sprite>();
    panel->graphics().beginFill(0xFFFFFF, 1);
    panel->graphics().drawRoundRect(0, 0, width(), height(), r, r);
    panel->graphics().endFill();
    panel->setCacheAsBitmap(true);
    return panel;
}

void WhitePanel::layOut(platform::DisplayObject& panel, platform::DisplayObject& search, double searchWidth,
                        double headerBottom) {
    const double s20 = pimora::ScalingFactors::getScaleNum(20);
    const double stageWidth = pimora::GuiModuleSettings::STAGE_WIDTH;
    panel.setX(std::round((stageWidth - width()) / 2));
    panel.setY(headerBottom + s20 + Globals::MENU_BTN_GAP);
    // The search box is offset from the panel's own x, so both objects need the same parent.
    search.setX(std::round(panel.x() + (width() - searchWidth) / 2));
    search.setY(panel.y() + s20);
}

}  // namespace lexiquill

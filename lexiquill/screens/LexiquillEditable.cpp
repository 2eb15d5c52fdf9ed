/*
 * Builds the header of the inner screens as a chain: the menu button's place fixes the separator,
 * and the separator fixes the logo and title. The starting point is Globals::menuBtnPos, which the
 * main menu's init writes, so that layout has to run first. A subclass calls this init before
 * placing its own content, because headerBottom depends on the logo made here.
 */
#include "lexiquill/screens/LexiquillEditable.hpp"

#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/settings/EmbeddedAssets.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "lexiquill/assets/AppPictures.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(LexiquillEditable, u"lexiquill.screens::LexiquillEditable",
                           &LexiquillScreen::staticClassInfo())

LexiquillEditable::LexiquillEditable(platform::MakeKey makeKey, const platform::String& id, Params params,
                                     const std::optional<platform::String>& transition)
    : LexiquillScreen(makeKey, id, transition), m_params(std::move(params)) {}

void LexiquillEditable::init() {
    LexiquillScreen::init();
    pimora::PimoraGuiModule::setBackgroundImage(platform::make<platform::Bitmap>(EmbeddedAssets::_mainbg()));

    using pimora::ScalingFactors;
    menuBtn = Globals::menuBtn();
    seperator = AppPictures::picture(u"seperator");
    title = platform::make<pimora::GuiTextQuick>(m_params.title, 48, 0xFFFFFF, Globals::defTitleFont);
    logo = platform::make<platform::Sprite>();
    logo->addChild(AppPictures::picture(u"logo", 0.9 * pimora::GuiModuleSettings::SCALING_FACTOR()));

    addChild(menuBtn);
    addChild(logo);
    addChild(seperator);
    addChild(title);

    // The main menu may have left the shared button raised by MENU_BTN_GAP, so both coordinates
    // are set again.
    menuBtn->setX(Globals::menuBtnPos.x);
    menuBtn->setY(Globals::menuBtnPos.y);
    seperator->setX(std::round((pimora::GuiModuleSettings::STAGE_WIDTH - seperator->width()) / 2));
    // The button's origin is its centre, so half its height is added to reach its lower edge. With
    // y 100, a button 60 high and a separator 40 high, the separator starts at 90 and ends at 130,
    // level with the button.
    seperator->setY(Globals::menuBtnPos.y + menuBtn->height() / 2 - seperator->height());
    const double sepBottom = seperator->y() + seperator->height();
    logo->setX(seperator->x() - ScalingFactors::getScaleNum(10) - logo->width());
    logo->setY(sepBottom - logo->height());
    title->setX(seperator->x() + seperator->width() + ScalingFactors::getScaleNum(10));
    title->setY(sepBottom + ScalingFactors::getScaleNum(16) - title->height());
}

// Gives 0 until init has made the logo, so content placed earlier would start at the top of the
// screen.
double LexiquillEditable::headerBottom() const { return logo ? logo->y() + logo->height() : 0; }

}  // namespace lexiquill

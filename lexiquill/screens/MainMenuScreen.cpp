/*
 * Lays out the main menu from the top down, each part placed under the one above, except the
 * support link, which is measured from the bottom of the stage. init also publishes
 * Globals::menuBtnPos, which LexiquillEditable::init reads, so it has to run before an inner
 * screen is laid out. reset prepares a new visit: it takes the shared button back, drops the
 * current card and enables the options again.
 */
#include "lexiquill/screens/MainMenuScreen.hpp"

#include <cmath>

#include "lexiquill/assets/AppPictures.hpp"
#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/components/menuGeneral/TechSupportComponent.hpp"
#include "lexiquill/gui/components/menuOptions/MenuOptionComponent.hpp"
#include "lexiquill/gui/components/menuOptions/MenuOptionsComponent.hpp"
#include "lexiquill/gui/components/search/MenuSearchComponent.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/settings/EmbeddedAssets.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(MainMenuScreen, u"lexiquill.screens::MainMenuScreen", &LexiquillScreen::staticClassInfo())

MainMenuScreen::MainMenuScreen(platform::MakeKey makeKey, const std::optional<platform::String>&)
    : LexiquillScreen(makeKey, ID, platform::String(u"SWEEP_RIGHT")) {}

void MainMenuScreen::init() {
    LexiquillScreen::init();
    pimora::PimoraGuiModule::setBackgroundImage(platform::make<platform::Bitmap>(EmbeddedAssets::_mainbg()));
    using pimora::GuiModuleSettings;
    using pimora::ScalingFactors;
    const double stageWidth = GuiModuleSettings::STAGE_WIDTH;

    m_search = platform::make<MenuSearchComponent>();
    m_menuOptions = platform::make<MenuOptionsComponent>();
    m_techSupport = platform::make<TechSupportComponent>();
    m_menuBtn = Globals::menuBtn();
    m_logo = platform::make<platform::Sprite>();
    m_logo->addChild(AppPictures::picture(u"logo"));

    addChild(m_menuBtn);
    addChild(m_logo);
    addChild(m_search);
    addChild(m_menuOptions);
    addChild(m_techSupport);

    m_logo->setX(std::round((stageWidth - m_logo->width()) / 2));
    m_logo->setY(Globals::TOP_GAP);
    // The button's origin is its centre: it stands on the logo's middle line. The inner screens'
    // headers take this position; here alone it stands MENU_BTN_GAP higher.
    m_menuBtn->setX(Globals::LEFT_GAP * 0.5 + m_menuBtn->width());
    // The two half heights of the button cancel out, leaving the logo's middle: a logo at y 20 and
    // 100 high with a button 60 high gives 20 + 20 + 30 = 70.
    m_menuBtn->setY(m_logo->y() + (m_logo->height() - m_menuBtn->height()) * 0.5 + m_menuBtn->height() * 0.5);
    // Must be stored before the next line raises the button; otherwise the headers of the inner
    // screens would move up by MENU_BTN_GAP too.
    Globals::menuBtnPos = platform::Point(m_menuBtn->x(), m_menuBtn->y());
    m_menuBtn->setY(m_menuBtn->y() - Globals::MENU_BTN_GAP);

    m_search->setX(std::round((stageWidth - m_search->wdt()) / 2));
    m_search->setY(m_logo->y() + m_logo->height() + ScalingFactors::getScaleNum(20));
    m_menuOptions->setX(std::round((stageWidth - m_menuOptions->width()) / 2));
    m_menuOptions->setY(m_search->y() + m_search->hgt() + ScalingFactors::getScaleNum(30));
    // Comes last because it takes its x from the options, which have just been centred.
    placeTechSupport();
}

// Runs in init and again on each reset, so the link's bottom stays BOTTOM_GAP above the stage's
// edge for whatever height it has at that moment.
void MainMenuScreen::placeTechSupport() {
    m_techSupport->setX(m_menuOptions->x() + Globals::MENU_INSIDE_LEFT_GAP);
    m_techSupport->setY(pimora::GuiModuleSettings::STAGE_HEIGHT - Globals::BOTTOM_GAP - m_techSupport->height());
}

void MainMenuScreen::reset() {
    LexiquillScreen::reset();
    // Changes only the button's parent; its coordinates stay as the last layout set them.
    addChild(m_menuBtn);
    // Code that uses the current card has to allow for null from here on, as
    // EnrichmentScreen::onCorrections does.
    GraphicManager::Instance().currentEditArea = nullptr;
    m_search->reset();
    // An option that was disabled during the last visit would otherwise stay so on return.
    for (const auto& option : m_menuOptions->items()) option->enabled = true;
    placeTechSupport();
}

void MainMenuScreen::moveToScreen() { m_menuOptions->moveToScreen(); }

}  // namespace lexiquill

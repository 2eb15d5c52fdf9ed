#include "lexiquill/screens/MainMenuScreen.hpp"

#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/settings/EmbeddedAssets.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "lexiquill/assets/AppPictures.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(MainMenuScreen, u"lexiquill.screens::MainMenuScreen", &LexiquillScreen::staticClassInfo())

MainMenuScreen::MainMenuScreen() : LexiquillScreen(ID, platform::String(u"SWEEP_RIGHT")) {}

void MainMenuScreen::init() {
    LexiquillScreen::init();
    pimora::PimoraGuiModule::setBackgroundImage(platform::make<platform::Bitmap>(EmbeddedAssets::_mainbg()));
    using pimora::GuiModuleSettings;
    m_menuBtn = Globals::menuBtn();
    m_logo = AppPictures::picture(u"logo");
    addChild(m_menuBtn);
    addChild(m_logo);
    m_logo->setX(std::round((GuiModuleSettings::STAGE_WIDTH - m_logo->width()) / 2));
    m_logo->setY(Globals::TOP_GAP);
    // The button beside the logo, centred on its middle line; the inner screens' headers take
    // this position. Here alone it stands MENU_BTN_GAP higher.
    m_menuBtn->setX(Globals::LEFT_GAP * 0.5 + m_menuBtn->width());
    m_menuBtn->setY(m_logo->y() + (m_logo->height() - m_menuBtn->height()) * 0.5 + m_menuBtn->height() * 0.5);
    Globals::menuBtnPos = platform::Point(m_menuBtn->x(), m_menuBtn->y());
    m_menuBtn->setY(m_menuBtn->y() - Globals::MENU_BTN_GAP);

}

void MainMenuScreen::reset() {
    LexiquillScreen::reset();
    addChild(m_menuBtn);
    GraphicManager::Instance().currentEditArea = nullptr;
}

}  // namespace lexiquill

/*
 * Builds the Writer screen in init and hooks it into the shared managers on each visit. The search
 * box comes first because its height sets the card's inner top gap, though it is added last to lie
 * on top. reset installs the back function, makes the card current and focuses it, then starts the
 * advert sequence. clear removes only the back function.
 */
#include "lexiquill/screens/WriterScreen.hpp"

#include <cmath>

#include "lexiquill/assets/AppPictures.hpp"
#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/gui/components/search/WriterSearchComponent.hpp"
#include "lexiquill/managers/AdsManager.hpp"
#include "lexiquill/managers/BackManager.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(WriterScreen, u"lexiquill.screens::WriterScreen", &LexiquillEditable::staticClassInfo())

WriterScreen::WriterScreen(platform::MakeKey makeKey)
    : LexiquillEditable(makeKey, ID, {Globals::phrases()->titleWriter}, platform::String(u"SWEEP_LEFT")) {}

void WriterScreen::init() {
    LexiquillEditable::init();
    const double s20 = pimora::ScalingFactors::getScaleNum(20);
    const double stageWidth = pimora::GuiModuleSettings::STAGE_WIDTH;
    m_search = platform::make<WriterSearchComponent>();
    m_editArea = platform::make<EditArea>(u"writerEditArea", Globals::INPUT_TEXT_GAP_FROM_SEARCH + m_search->hgt());
    addChild(m_editArea);
    addChild(m_search);
    m_editArea->setX(std::round((stageWidth - m_editArea->cardWidth()) / 2));
    m_editArea->setY(headerBottom() + s20 + Globals::MENU_BTN_GAP);
    m_search->setX(std::round((stageWidth - m_search->wdt()) / 2));
    // The box overlaps the card, s(20) below its top, in the space the card's gap argument
    // reserves.
    m_search->setY(m_editArea->y() + s20);
}

void WriterScreen::reset() {
    LexiquillEditable::reset();
    BackManager::Instance().currBackFunction = [] { pimora::ScreenManager::Instance().gotoScreen(u"MainMenuScreen"); };
    addChild(menuButton());
    m_editArea->reset();
    // The card stays registered after clear, so code such as TextPopup can still find it while
    // another screen is up.
    GraphicManager::Instance().currentEditArea = m_editArea;
    m_editArea->autoFocus();
    // The banner is taken down before the interstitial and comes back only from the interstitial's
    // callback.
    AdsManager::clearBanner();
    AdsManager::showInterstitial([] { AdsManager::showBanner(); });
}

void WriterScreen::clear() {
    LexiquillEditable::clear();
    BackManager::Instance().currBackFunction = nullptr;
}

}  // namespace lexiquill

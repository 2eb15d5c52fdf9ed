/*
 * Builds the Translator screen once in init and rearms it on each visit in reset. The card is made
 * after the search box because its inner top gap includes the box's height. reset publishes the
 * card through GraphicManager, the back function through BackManager, and then gives the card
 * focus. clear undoes the card and the shared source pane held by Globals, but leaves the back
 * function in place.
 */
#include "lexiquill/screens/TranslatorScreen.hpp"

#include <cmath>

#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/components/FromTranslator.hpp"
#include "lexiquill/gui/components/TranslatorEditArea.hpp"
#include "lexiquill/gui/components/search/WriterSearchComponent.hpp"
#include "lexiquill/managers/AdsManager.hpp"
#include "lexiquill/managers/BackManager.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(TranslatorScreen, u"lexiquill.screens::TranslatorScreen",
                           &LexiquillEditable::staticClassInfo())

TranslatorScreen::TranslatorScreen(platform::MakeKey makeKey)
    : LexiquillEditable(makeKey, ID, {Globals::phrases()->translator}, platform::String(u"SWEEP_LEFT")) {}

void TranslatorScreen::init() {
    LexiquillEditable::init();
    const double s20 = pimora::ScalingFactors::getScaleNum(20);
    m_search = platform::make<WriterSearchComponent>();
    m_card = platform::make<TranslatorEditArea>(u"translatorEditArea", Globals::INPUT_TEXT_GAP_FROM_SEARCH + m_search->hgt());
    // The search box lies over the card's top.
    addChild(m_card);
    addChild(m_search);
    // Only horizontal centring is rounded; the card's top sits s(20) plus MENU_BTN_GAP below the
    // header, and the box another s(20) below that.
    m_card->setX(std::round((pimora::GuiModuleSettings::STAGE_WIDTH - m_card->cardWidth()) / 2));
    m_card->setY(headerBottom() + s20 + Globals::MENU_BTN_GAP);
    m_search->setX(std::round((pimora::GuiModuleSettings::STAGE_WIDTH - m_search->wdt()) / 2));
    m_search->setY(m_card->y() + s20);
}

void TranslatorScreen::reset() {
    LexiquillEditable::reset();
    addChild(menuButton());
    m_card->reset();
    // Set before autoFocus, so the card is already the current one when it takes focus.
    GraphicManager::Instance().currentEditArea = m_card;
    BackManager::Instance().currBackFunction = &Globals::returnToMenu;
    m_card->autoFocus();
    m_search->reset();
    AdsManager::showInterstitial([] {});
}

void TranslatorScreen::clear() {
    LexiquillEditable::clear();
    m_card->clear();
    // The pane is cleared through the shared reference first; once the reference is null it can no
    // longer be reached from here.
    if (const auto& pane = Globals::fromTranslate()) pane->clear();
    Globals::fromTranslate() = nullptr;
}

}  // namespace lexiquill

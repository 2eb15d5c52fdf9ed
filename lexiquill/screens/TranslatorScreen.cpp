#include "lexiquill/screens/TranslatorScreen.hpp"

#include <cmath>

#include "lexiquill/gui/buttons/MenuBtn.hpp"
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

TranslatorScreen::TranslatorScreen()
    : LexiquillEditable(ID, {Globals::phrases()->translator}, platform::String(u"SWEEP_LEFT")) {}

void TranslatorScreen::init() {
    LexiquillEditable::init();
    const double s20 = pimora::ScalingFactors::getScaleNum(20);
    m_search = platform::make<WriterSearchComponent>();
    addChild(m_search);
    m_search->setX(std::round((pimora::GuiModuleSettings::STAGE_WIDTH - m_search->wdt()) / 2));
    // Where it lies inside the card's top area once the card is there.
    m_search->setY(headerBottom() + s20 + Globals::MENU_BTN_GAP + s20);
}

void TranslatorScreen::reset() {
    LexiquillEditable::reset();
    addChild(menuButton());
    GraphicManager::Instance().currentEditArea = nullptr;
    BackManager::Instance().currBackFunction = &Globals::returnToMenu;
    m_search->reset();
    AdsManager::showInterstitial([] {});
}

void TranslatorScreen::clear() { LexiquillEditable::clear(); }

}  // namespace lexiquill

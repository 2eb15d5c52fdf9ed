/*
 * Builds the panel, search box, accordion and two buttons, then connects them to the Writer card.
 * init creates the parts and places them, each position taken from the panel or the search box.
 * The accordion exists only after init, so update, which just hands the correction and info on to
 * it, must come later. Content thus flows in through update, and onCorrections leads back out to
 * the card held by GraphicManager.
 */
#include "lexiquill/screens/EnrichmentScreen.hpp"

#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/buttons/MoveToBtn.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapComponent.hpp"
#include "lexiquill/gui/components/search/WriterSearchComponent.hpp"
#include "lexiquill/managers/AdsManager.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/screens/WhitePanel.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(EnrichmentScreen, u"lexiquill.screens::EnrichmentScreen",
                           &LexiquillEditable::staticClassInfo())

EnrichmentScreen::EnrichmentScreen(platform::MakeKey makeKey)
    : LexiquillEditable(makeKey, ID, {Globals::phrases()->titleWriter}, platform::String(u"SWEEP_LEFT")) {}

void EnrichmentScreen::init() {
    LexiquillEditable::init();
    m_search = platform::make<WriterSearchComponent>();
    m_bg = WhitePanel::make();
    // The screen owns both buttons and the buttons own their callbacks, so capturing a strong
    // pointer would form a cycle that is never freed.
    std::weak_ptr<EnrichmentScreen> weak = sharedAs<EnrichmentScreen>();
    m_nextBtn = platform::make<MoveToBtn>(
        u"nextEnrichmentBtn", true,
        [weak] {
            if (auto self = weak.lock()) self->m_accordion->openNext();
        },
        Globals::phrases()->next);
    m_prevBtn = platform::make<MoveToBtn>(
        u"prevEnrichmentBtn", false,
        [weak] {
            if (auto self = weak.lock()) self->onCorrections();
        },
        Globals::phrases()->corrections);
    addChild(m_bg);
    addChild(m_search);
    const double g = Globals::EDIT_AREA_INNER_X_GAP;
    const double b = Globals::BOTTOM_GAP_OF_CORRECTION_PANEL;
    // The accordion gets the panel's width less g on either side, and the height left under the
    // search box less 20 scaled units and 1.5 b, which leaves room for the buttons.
    m_accordion = platform::make<SwapComponent>(
        WhitePanel::width() - 2 * g,
        WhitePanel::height() - m_search->height() - pimora::ScalingFactors::getScaleNum(20) - 1.5 * b);
    addChild(m_accordion);
    addChild(m_nextBtn);
    addChild(m_prevBtn);
    WhitePanel::layOut(*m_bg, *m_search, m_search->wdt(), headerBottom());
    m_accordion->setX(m_bg->x() + g);
    m_accordion->setY(m_search->y() + m_search->hgt());
    // Puts the button row 0.15 b above the panel's lower edge. Both buttons share this value,
    // which is worked out from the next button's height alone.
    const double top = m_bg->y() + WhitePanel::height() - m_nextBtn->height() -
                       0.15 * Globals::BOTTOM_GAP_OF_CORRECTION_PANEL;
    m_prevBtn->setX(m_bg->x() + g);
    m_prevBtn->setY(top);
    m_nextBtn->setX(m_bg->x() + WhitePanel::width() - g - m_nextBtn->width());
    m_nextBtn->setY(top);
}

void EnrichmentScreen::reset() {
    LexiquillEditable::reset();
    // The menu button is one object shared by the screens, so each visit has to take it back from
    // the screen that held it last.
    addChild(menuButton());
    m_search->reset();
    AdsManager::showInterstitial([] {});
}

void EnrichmentScreen::update(const std::shared_ptr<CorrectionDesc>& correction,
                              const std::shared_ptr<InfoDesc>& info) {
    m_accordion->update(correction, info);
}

void EnrichmentScreen::onCorrections() {
    pimora::ScreenManager::Instance().gotoScreen(u"WriterScreen", platform::String(u"SWEEP_LEFT"));
    // The cast gives null when no edit area is current, as after a visit to the main menu, or when
    // it is of another type; then only the screen changes.
    auto card = std::dynamic_pointer_cast<EditArea>(GraphicManager::Instance().currentEditArea);
    if (card && card->currentCorrectionDesc) card->showCorrections(card->currentCorrectionDesc);
}

}  // namespace lexiquill

#include "lexiquill/screens/EnrichmentScreen.hpp"

#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/buttons/MoveToBtn.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/gui/components/search/WriterSearchComponent.hpp"
#include "lexiquill/managers/AdsManager.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/screens/WhitePanel.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(EnrichmentScreen, u"lexiquill.screens::EnrichmentScreen",
                           &LexiquillEditable::staticClassInfo())

EnrichmentScreen::EnrichmentScreen()
    : LexiquillEditable(ID, {Globals::phrases()->titleWriter}, platform::String(u"SWEEP_LEFT")) {}

void EnrichmentScreen::init() {
    LexiquillEditable::init();
    m_search = platform::make<WriterSearchComponent>();
    m_bg = WhitePanel::make();
    m_nextBtn = platform::make<MoveToBtn>(u"nextEnrichmentBtn", true, nullptr, Globals::phrases()->next);
    std::weak_ptr<EnrichmentScreen> weak = sharedAs<EnrichmentScreen>();
    m_prevBtn = platform::make<MoveToBtn>(
        u"prevEnrichmentBtn", false,
        [weak] {
            if (auto self = weak.lock()) self->onCorrections();
        },
        Globals::phrases()->corrections);
    addChild(m_bg);
    addChild(m_search);
    addChild(m_nextBtn);
    addChild(m_prevBtn);
    WhitePanel::layOut(*m_bg, *m_search, m_search->wdt(), headerBottom());
    const double g = Globals::EDIT_AREA_INNER_X_GAP;
    const double top = m_bg->y() + WhitePanel::height() - m_nextBtn->height() -
                       0.15 * Globals::BOTTOM_GAP_OF_CORRECTION_PANEL;
    m_prevBtn->setX(m_bg->x() + g);
    m_prevBtn->setY(top);
    m_nextBtn->setX(m_bg->x() + WhitePanel::width() - g - m_nextBtn->width());
    m_nextBtn->setY(top);
}

void EnrichmentScreen::reset() {
    LexiquillEditable::reset();
    addChild(menuButton());
    m_search->reset();
    AdsManager::showInterstitial([] {});
}

void EnrichmentScreen::onCorrections() {
    pimora::ScreenManager::Instance().gotoScreen(u"WriterScreen", platform::String(u"SWEEP_LEFT"));
    auto card = std::dynamic_pointer_cast<EditArea>(GraphicManager::Instance().currentEditArea);
    if (card && card->currentCorrectionDesc) card->showCorrections(card->currentCorrectionDesc);
}

}  // namespace lexiquill

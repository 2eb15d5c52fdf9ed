/*
 * Builds the tutorials list in the background of a screen change and shows the screen once the
 * list is ready. init may be called repeatedly: the first call makes the header parts and starts
 * the list, and later calls return early. The list's callback leads to onCompleteLoadTutorial,
 * which adds the parts, places them and switches to the screen if it is not current. building and
 * loadingComplete report the progress from m_component and completeLoading.
 */
#include "lexiquill/screens/TutorialsScreen.hpp"

#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/components/panels/tutorials/TutorialComponent.hpp"
#include "lexiquill/gui/components/search/WriterSearchComponent.hpp"
#include "lexiquill/managers/AdsManager.hpp"
#include "lexiquill/screens/WhitePanel.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/TimerUtils.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(TutorialsScreen, u"lexiquill.screens::TutorialsScreen",
                           &LexiquillEditable::staticClassInfo())

TutorialsScreen::TutorialsScreen(platform::MakeKey makeKey)
    : LexiquillEditable(makeKey, ID, {Globals::phrases()->tutorials}, platform::String(u"SWEEP_LEFT")) {}

void TutorialsScreen::init() {
    if (building()) return;
    // The option calls init until the list is complete; the header and panel are made once.
    if (!m_headerBuilt) {
        LexiquillEditable::init();
        m_headerBuilt = true;
        m_search = platform::make<WriterSearchComponent>();
        m_bg = WhitePanel::make();
        // With a panel 800 high, a search box of 100, s(20) of 20 and a bottom gap of 30, the list
        // gets 650, which ends it 30 above the panel's bottom.
        m_listHeight = WhitePanel::height() - m_search->hgt() - pimora::ScalingFactors::getScaleNum(20) -
                       Globals::BOTTOM_GAP_OF_CORRECTION_PANEL;
        m_listWidth = WhitePanel::width() - 2 * Globals::EDIT_AREA_INNER_X_GAP;
    }
    if (m_component) return;
    std::weak_ptr<TutorialsScreen> weak = sharedAs<TutorialsScreen>();
    // The callback uses m_component, so it has to come after make has returned and the member is
    // set.
    m_component = platform::make<TutorialComponent>(
        [weak] {
            if (auto self = weak.lock()) self->onCompleteLoadTutorial();
        },
        m_listHeight, m_listWidth, m_listHeight * 0.075, m_listHeight * 0.55);
}

void TutorialsScreen::onCompleteLoadTutorial() {
    auto& screens = pimora::ScreenManager::Instance();
    screens.clearLoading();
    // Set before gotoScreen, so building() is already false if the switch asks for it.
    completeLoading = true;
    // The panel goes in first so that the search box and the list lie over it.
    addChild(m_bg);
    addChild(m_search);
    addChild(m_component);
    WhitePanel::layOut(*m_bg, *m_search, m_search->wdt(), headerBottom());
    m_component->setX(std::round(m_bg->x() + (WhitePanel::width() - m_listWidth) / 2));
    m_component->setY(m_search->y() + m_search->hgt());
    // A build that the screen manager started on a direct visit finds the screen current.
    if (screens.currentScreenID() != ID) screens.gotoScreen(ID);
}

void TutorialsScreen::reset() {
    LexiquillEditable::reset();
    addChild(menuButton());
    m_search->reset();
    AdsManager::showInterstitial([] {});
}

}  // namespace lexiquill

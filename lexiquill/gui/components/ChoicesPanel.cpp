/*
 * Stacks the parts of the panel from the top down and fills them for one correction at a time. The
 * constructor creates the parts and fixes the list's height; update() passes the type's
 * StatusParams to the title, the list and two of the lines, adds the parts on its first run and
 * places them. The list and the buttons hang on positions computed just before them, so the order
 * of these steps matters.
 */
#include "lexiquill/gui/components/ChoicesPanel.hpp"

#include "lexiquill/gui/buttons/MoveToBtn.hpp"
#include "lexiquill/gui/components/panels/PanelLine.hpp"
#include "lexiquill/gui/components/panels/choices/ChoicesPanelTitle.hpp"
#include "lexiquill/gui/components/panels/choices/ChoicesScroller.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ChoicesPanel, u"lexiquill.gui.components::ChoicesPanel", &pimora::GuiElement::staticClassInfo())

ChoicesPanel::ChoicesPanel(platform::MakeKey makeKey, const platform::String& id, double w, double h, double inset)
    : pimora::GuiElement(makeKey, id), m_w(w), m_h(h) {
    const double band = pimora::ScalingFactors::getScaleNum(70);
    m_title = platform::make<ChoicesPanelTitle>(w, band, inset);
    // The list gets what the title and the bottom band leave: 600 high with a title of 70 and a
    // band of 120 gives 410.
    m_listHeight = h - m_title->height() - Globals::BOTTOM_GAP_OF_CORRECTION_PANEL;
    m_mainArea = platform::make<ChoicesScroller>(w, m_listHeight, inset);
    m_titleLine = platform::make<PanelLine>(u"titleLine", w, Globals::regularColor);
    m_choicesLineUp = platform::make<PanelLine>(u"choicesLineUp", w, Globals::regularColor);
    m_choicesLineDown = platform::make<PanelLine>(u"choicesLineDown", w, Globals::regularColor);
    const auto& phrases = *Globals::phrases();
    // The two actions capture nothing and reach the manager through its Instance(), so they do not
    // depend on the panel's lifetime.
    m_nextBtn = platform::make<MoveToBtn>(u"nextEditBtn", true, [] { TextParserManager::Instance().onNext(); },
                                          phrases.next);
    m_prevBtn = platform::make<MoveToBtn>(u"prevEditBtn", false, [] { TextParserManager::Instance().onPrev(); },
                                          phrases.prev);
}

StatusParams ChoicesPanel::update(const std::optional<platform::String>& type,
                                  const std::shared_ptr<CorrectionDesc>& correction) {
    StatusParams p = Globals::getStatusParams(type);
    m_title->update(p);
    // Stands in for the suggestions of a null correction, which empties the list; being static, it
    // outlives the call.
    static const std::vector<std::shared_ptr<SuggestionDesc>> none;
    m_mainArea->update(p, correction ? correction->suggestions : none, correction);
    m_choicesLineUp->update(p);
    m_choicesLineDown->update(p);

    // On the first update the order of this list is also the stacking order; later updates find
    // each part in place and only move it.
    for (const auto& part : std::initializer_list<platform::DisplayObjectPtr>{m_titleLine, m_title, m_choicesLineUp,
                                                                              m_mainArea, m_choicesLineDown})
        if (part->parent() != this) addChild(part);
    m_titleLine->setY(0);
    m_title->setY(m_titleLine->y() + 1);
    m_choicesLineUp->setY(m_title->y() + m_title->height());
    m_mainArea->setY(m_choicesLineUp->y() + 1);
    m_choicesLineDown->setY(m_choicesLineUp->y() + 1 + m_listHeight);

    if (m_nextBtn->parent() != this) addChild(m_nextBtn);
    if (m_prevBtn->parent() != this) addChild(m_prevBtn);
    // With the sizes 600, 70 and 120 the lines stand at 0, 71 and 482, and the buttons at 482 + 1
    // + 42 = 525.
    const double buttonsY = m_choicesLineDown->y() + 1 + 0.35 * Globals::BOTTOM_GAP_OF_CORRECTION_PANEL;
    m_nextBtn->setX(m_w - m_nextBtn->width());
    m_prevBtn->setX(0);
    m_nextBtn->setY(buttonsY);
    m_prevBtn->setY(buttonsY);
    return p;
}

}  // namespace lexiquill

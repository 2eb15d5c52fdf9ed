/*
 * Builds the accordion once, then refills it for each correction. postConstruct makes the header
 * and the six rows, and m_items holds the rows in screen order, the order that m_currIndexOpen
 * indexes. A tap comes back as a SwapEvent and goes through select, as do openNext and an update
 * without an explanation code. update fills what is known locally and sends a request, whose reply
 * reaches onWordInfo later. Rows change height without moving their neighbours, so each of these
 * paths ends in stack.
 */
#include "lexiquill/gui/components/panels/enrichment/SwapComponent.hpp"

#include "lexiquill/gui/buttons/EnrichmentBtn.hpp"
#include "lexiquill/gui/components/panels/PanelLine.hpp"
#include "lexiquill/gui/components/panels/enrichment/DefinitionItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/ExplanationItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/HowToUseItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapEvent.hpp"
#include "lexiquill/gui/components/panels/enrichment/SynonymsItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/ThesaurusItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/WritingReviewItem.hpp"
#include "lexiquill/managers/ClientServerManager.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "lexiquill/server/descriptors/DefinitionDesc.hpp"
#include "lexiquill/server/descriptors/EnrichmentDesc.hpp"
#include "lexiquill/server/descriptors/ExplanationDesc.hpp"
#include "lexiquill/server/descriptors/SuggestionDesc.hpp"
#include "lexiquill/server/descriptors/ThesaurusDesc.hpp"
#include "lexiquill/server/descriptors/UsageDesc.hpp"
#include "lexiquill/server/requests/WordInfoRequest.hpp"
#include "lexiquill/server/responses/WordInfoResponse.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/ShapeFactory.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(SwapComponent, u"lexiquill.gui.components.panels.enrichment::SwapComponent",
                           &LexiquillComponent::staticClassInfo())

double SwapComponent::GAP() { return pimora::ScalingFactors::getScaleNum(20); }

SwapComponent::SwapComponent(platform::MakeKey makeKey, double width, double height, const platform::String& id)
    : LexiquillComponent(makeKey, id), m_width(width), m_height(height) {}

// Runs in dependency order: the badge's height fixes the header, the header fixes the space left
// for the rows, and the rows must exist before they can be stacked.
void SwapComponent::postConstruct() {
    LexiquillComponent::postConstruct();
    // The badge only shows the correction's colour: it has no action and is never enabled.
    m_enrichmentBtn = platform::make<EnrichmentBtn>();
    const double headerH = m_enrichmentBtn->height() + 2 * GAP();
    // Kept as a member because stack starts the first row at this height each time it runs.
    m_headerHeight = headerH;
    m_header = platform::make<platform::Sprite>();
    m_header->addChild(pimora::ShapeFactory::createRect(m_width, headerH, 0, 0));
    m_enrichmentBtn->setX((m_width - m_enrichmentBtn->width()) / 2);
    m_enrichmentBtn->setY((headerH - m_enrichmentBtn->height()) / 2);
    m_header->addChild(m_enrichmentBtn);
    m_line = platform::make<PanelLine>(u"swapComponentLine", m_width, Globals::enrichmentLineColor);
    m_line->setY(headerH);
    m_header->addChild(m_line);
    addChild(m_header);

    // One open row and five closed ones fill the height under the header.
    const double rest = m_height - headerH;
    // With a height of 1000 and a header of 100, rest is 900: the open row gets 495 and each
    // closed row 405 / 5 = 81.
    const double hgtOpen = 0.55 * rest;
    const double hgtClose = (rest - hgtOpen) / 5;
    const auto& phrases = *Globals::phrases();
    // The rows get this component as their owner, so their click events are dispatched here. This
    // row starts open, which matches the initial m_currIndexOpen of 0.
    m_explanation = platform::make<ExplanationItem>(this, m_width, hgtClose, hgtOpen, phrases.explanation, nullptr,
                                                    true, u"explanationItem");
    m_howToUse = platform::make<HowToUseItem>(this, m_width, hgtClose, hgtOpen, phrases.howToUse, nullptr, false,
                                              u"howToUseItem");
    m_thesaurus = platform::make<ThesaurusItem>(this, m_width, hgtClose, hgtOpen, phrases.thesaurus, nullptr, false,
                                                u"thesaurusItem");
    m_synonyms = platform::make<SynonymsItem>(this, m_width, hgtClose, hgtOpen, phrases.synonyms, nullptr, false,
                                              u"synonymsItem");
    m_definition = platform::make<DefinitionItem>(this, m_width, hgtClose, hgtOpen, phrases.definition, nullptr,
                                                  false, u"definitionItem");
    m_writingReview = platform::make<WritingReviewItem>(this, m_width, hgtClose, hgtOpen, phrases.writingReview,
                                                        nullptr, false, u"writingReviewItem");
    // The order sets both the screen position and the sequence openNext follows.
    m_items = {m_explanation, m_howToUse, m_thesaurus, m_synonyms, m_definition, m_writingReview};
    for (const auto& item : m_items) addChild(item);
    stack();
    // Rows do not open themselves on a tap; without this listener a tap would change nothing.
    addEventListener(SwapEvent::SWAP_ITEM_CLICKED, platform::bind(this, &SwapComponent::onSwapClicked));
}

// Places each row where the one above ends. With a header of 100, an open first row of 495 + 1 and
// closed rows of 81 + 1, the rows start at 100, 596, 678 and so on. Call it after anything that
// may open or close a row.
void SwapComponent::stack() {
    double y = m_headerHeight;
    for (const auto& item : m_items) {
        item->setY(y);
        y = item->y() + item->height();
    }
}

void SwapComponent::onSwapClicked(SwapEvent& e) { select(e.swapID); }

// Closing the others in the same pass keeps at most one row open. An id that matches no row closes
// them all and leaves m_currIndexOpen as it was.
void SwapComponent::select(const platform::String& swapID) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->id() == swapID) {
            m_items[i]->open();
            m_currIndexOpen = i;
        } else {
            m_items[i]->close();
        }
    }
    stack();
}

// Fills the local parts at once and leaves the four word rows to the reply. Both arguments may be
// null: a null correction gives a request without a word and status parameters for no type. The
// parameters that tint the badge are also returned to the caller.
StatusParams SwapComponent::update(const std::shared_ptr<CorrectionDesc>& correction,
                                   const std::shared_ptr<InfoDesc>& info) {
    std::optional<platform::String> code;
    if (correction && !correction->suggestions.empty() && correction->suggestions.front())
        code = correction->suggestions.front()->explanationCode;
    // The code comes from the first suggestion. With one, the open row stays as it is; without one
    // there is nothing to explain, so How To Use is opened instead.
    if (code) {
        const auto& table = TextParserManager::Instance().explanations;
        if (table.isObject() && table.has(*code)) {
            if (auto desc = ExplanationDesc::fromObj(table.get(*code))) {
                // The code is the table's key, so it is put on the descriptor before the row
                // receives it.
                desc->code = code;
                m_explanation->updateData(desc);
            }
        }
    } else {
        select(m_howToUse->id());
    }

    // The callback holds a weak pointer so that a pending request does not keep the accordion
    // alive. A reply that comes after its destruction, or is not a WordInfoResponse, is dropped.
    std::weak_ptr<SwapComponent> self = std::static_pointer_cast<SwapComponent>(shared_from_this());
    ClientServerManager::Instance().sendRequest(
        std::make_shared<WordInfoRequest>(correction ? correction->word : std::nullopt),
        [self](const GeneralResponsePtr& response) {
            auto accordion = self.lock();
            auto reply = std::dynamic_pointer_cast<WordInfoResponse>(response);
            if (accordion && reply) accordion->onWordInfo(*reply);
        });

    const StatusParams params = Globals::getStatusParams(correction ? correction->type : std::nullopt);
    m_enrichmentBtn->update(params);
    m_writingReview->updateData(params, info);
    stack();
    return params;
}

// Applies one reply to the four word rows. The unlocking comes first because an earlier reply may
// have locked a row that this one can fill. A row whose updateData gives false is then closed and
// locked again. If that was the open row, no other opens in its place, and m_currIndexOpen still
// points at it, so openNext goes on from there.
void SwapComponent::onWordInfo(const WordInfoResponse& reply) {
    m_howToUse->unlock();
    m_definition->unlock();
    m_synonyms->unlock();
    m_thesaurus->unlock();
    if (!m_howToUse->updateData(reply.usage)) m_howToUse->lockClose();
    if (!m_definition->updateData(reply.definition)) m_definition->lockClose();
    if (!m_synonyms->updateData(reply.enrichment)) m_synonyms->lockClose();
    if (!m_thesaurus->updateData(reply.thesaurus)) m_thesaurus->lockClose();
    // Rows may have closed above, so the ones below them have to move up.
    stack();
}

void SwapComponent::openNext() {
    // Explanation and Writing Review are never locked, so the search ends within five steps.
    for (size_t steps = 0; steps < m_items.size(); ++steps) {
        // The remainder wraps the last row to the first: from index 5, (5 + 1) % 6 gives 0.
        const size_t candidate = (m_currIndexOpen + 1) % m_items.size();
        if (m_items[candidate]->enable) {
            select(m_items[candidate]->id());
            return;
        }
        // Moves past the locked row so that the next step tries the one after it. From index 0
        // with row 1 locked, the index becomes 1 and row 2 is tried next.
        m_currIndexOpen = candidate;
    }
}

}  // namespace lexiquill

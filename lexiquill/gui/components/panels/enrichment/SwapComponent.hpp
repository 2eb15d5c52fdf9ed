#pragma once
// The Enrichment accordion: a header with the Enrichment badge, then six rows (Explanation, How
// To Use, Thesaurus, Synonyms, Definition, Writing Review) stacked from the header down, of
// which at most one is open. update fills it for a correction: the Explanation from the
// explanations table, the four word rows from a "word_info" reply (each locked when the reply
// has nothing for it; every reply is applied, in arrival order), the badge's tint and the
// review of the last check. openNext opens the next row that is not locked, wrapping round.
#include <memory>
#include <vector>

#include "lexiquill/gui/components/LexiquillComponent.hpp"
#include "lexiquill/gui/components/panels/StatusParams.hpp"
#include "platform/display/Sprite.hpp"

namespace lexiquill {

class CorrectionDesc;
class DefinitionItem;
class EnrichmentBtn;
class ExplanationItem;
class HowToUseItem;
class InfoDesc;
class PanelLine;
class SwapEvent;
class SwapItem;
class SynonymsItem;
class ThesaurusItem;
class WordInfoResponse;
class WritingReviewItem;

class SwapComponent : public LexiquillComponent {
public:
    PLATFORM_CLASS_INFO

    // scale(20): the header's margin above and below the badge.
    static double GAP();

    SwapComponent(platform::MakeKey makeKey, double width, double height, const platform::String& id = {});
    void postConstruct() override;

    StatusParams update(const std::shared_ptr<CorrectionDesc>& correction, const std::shared_ptr<InfoDesc>& info);
    void openNext();

    const std::vector<std::shared_ptr<SwapItem>>& items() const { return m_items; }
    size_t currIndexOpen() const { return m_currIndexOpen; }
    const std::shared_ptr<EnrichmentBtn>& enrichmentBtn() const { return m_enrichmentBtn; }
    const std::shared_ptr<PanelLine>& line() const { return m_line; }
    const platform::SpritePtr& header() const { return m_header; }
    const std::shared_ptr<ExplanationItem>& explanationItem() const { return m_explanation; }
    const std::shared_ptr<HowToUseItem>& howToUseItem() const { return m_howToUse; }
    const std::shared_ptr<ThesaurusItem>& thesaurusItem() const { return m_thesaurus; }
    const std::shared_ptr<SynonymsItem>& synonymsItem() const { return m_synonyms; }
    const std::shared_ptr<DefinitionItem>& definitionItem() const { return m_definition; }
    const std::shared_ptr<WritingReviewItem>& writingReviewItem() const { return m_writingReview; }
    // The reply handler; public so that a reply can be applied as it arrives.
    void onWordInfo(const WordInfoResponse& reply);

private:
    void onSwapClicked(SwapEvent& e);
    // Opens the row of that id, closes the others and stacks them again.
    void select(const platform::String& swapID);
    void stack();

    double m_width;
    double m_height;
    double m_headerHeight = 0;
    platform::SpritePtr m_header;
    std::shared_ptr<EnrichmentBtn> m_enrichmentBtn;
    std::shared_ptr<PanelLine> m_line;
    std::shared_ptr<ExplanationItem> m_explanation;
    std::shared_ptr<HowToUseItem> m_howToUse;
    std::shared_ptr<ThesaurusItem> m_thesaurus;
    std::shared_ptr<SynonymsItem> m_synonyms;
    std::shared_ptr<DefinitionItem> m_definition;
    std::shared_ptr<WritingReviewItem> m_writingReview;
    std::vector<std::shared_ptr<SwapItem>> m_items;
    size_t m_currIndexOpen = 0;
};

}  // namespace lexiquill

/*
 * Turns the adjective and adverb lists into one text line each for the Synonyms tab. The result
 * tells the row whether to stay available: false makes it close, and the accordion then locks it.
 */
#include "lexiquill/gui/components/panels/enrichment/SynonymsArea.hpp"

#include "lexiquill/server/descriptors/EnrichmentDesc.hpp"


namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(SynonymsArea, u"lexiquill.gui.components.panels.enrichment::SynonymsArea",
                           &EnrichmentTextArea::staticClassInfo())

SynonymsArea::SynonymsArea(platform::MakeKey makeKey, double width, double height)
    : EnrichmentTextArea(makeKey, u"SynonymsArea", width, height, 0x1D82C6) {}

bool SynonymsArea::updateData(const std::shared_ptr<EnrichmentDesc>& desc) {
    // An empty list counts as present: only lists the reply leaves out are left out.
    if (!desc || (desc->adj.isNullish() && desc->adv.isNullish())) {
        // Replaces the previous word's text, so it does not linger.
        show(u"", false);
        return false;
    }
    platform::String html;
    // Each list is tested separately, so a reply with adverbs alone gives a single Adv line.
    if (!desc->adj.isNullish()) html += u"Adj: " + listText(desc->adj) + u"\n";
    if (!desc->adv.isNullish()) html += u"Adv: " + listText(desc->adv) + u"\n";
    show(html, true);
    return true;
}

}  // namespace lexiquill

/*
 * Shows the related words under a heading, or reports false so that the row closes and gets
 * locked.
 */
#include "lexiquill/gui/components/panels/enrichment/ThesaurusArea.hpp"

#include "lexiquill/server/descriptors/ThesaurusDesc.hpp"
#include "lexiquill/server/descriptors/ThesaurusInfoDesc.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ThesaurusArea, u"lexiquill.gui.components.panels.enrichment::ThesaurusArea",
                           &EnrichmentTextArea::staticClassInfo())

ThesaurusArea::ThesaurusArea(platform::MakeKey makeKey, double width, double height)
    : EnrichmentTextArea(makeKey, u"ThesaurusArea", width, height, 0x1D82C6) {}

bool ThesaurusArea::updateData(const std::shared_ptr<ThesaurusDesc>& desc) {
    // The tests run from the outside in, as each one relies on those before it. Unlike in
    // SynonymsArea, an empty list counts as nothing to show, so no heading appears without words.
    if (!desc || !desc->info || desc->info->thesaurus.isNullish() || desc->info->thesaurus.length() == 0) {
        show(u"", false);
        return false;
    }
    show(heading(Globals::phrases()->thesaurus) + listText(desc->info->thesaurus) + u"\n", true);
    return true;
}

}  // namespace lexiquill

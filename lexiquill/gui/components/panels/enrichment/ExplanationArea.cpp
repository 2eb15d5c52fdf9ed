/*
 * Joins the parts of an explanation into one HTML text and shows it, or empties the tab when there
 * is no explanation text. The other parts are optional and cannot fill the tab alone.
 */
#include "lexiquill/gui/components/panels/enrichment/ExplanationArea.hpp"

#include "lexiquill/server/descriptors/ExplanationDesc.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ExplanationArea, u"lexiquill.gui.components.panels.enrichment::ExplanationArea",
                           &EnrichmentTextArea::staticClassInfo())

ExplanationArea::ExplanationArea(platform::MakeKey makeKey, double width, double height)
    : EnrichmentTextArea(makeKey, u"ExplanationArea", width, height, Globals::explanationColor) {}

bool ExplanationArea::updateData(const std::shared_ptr<ExplanationDesc>& desc) {
    if (!desc || !desc->Explanation || desc->Explanation->empty()) {
        show(u"", false);
        return false;
    }
    const auto& phrases = *Globals::phrases();
    platform::String html;
    // Only presence is tested here and below, so a part that is present but empty still adds its
    // heading.
    if (desc->RuleName) html += heading(*desc->RuleName);
    html += *desc->Explanation + u"\n";
    // The part before ends in one line break and this one opens with another, which leaves a blank
    // line between them.
    if (desc->Definition) html += u"\n" + heading(phrases.definition) + *desc->Definition + u"\n";
    if (desc->Example) html += u"\n" + heading(phrases.example) + *desc->Example + u"\n";
    html += u"\n";
    show(html, true);
    return true;
}

}  // namespace lexiquill

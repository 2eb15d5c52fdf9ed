/*
 * Composes the prepositions and samples of a word into one HTML text and tells the caller whether
 * any list was found. The text and the result are tracked apart, so the tab can hold text while
 * updateData returns false.
 */
#include "lexiquill/gui/components/panels/enrichment/HowToUseArea.hpp"

#include "lexiquill/server/descriptors/PrepositionsDesc.hpp"
#include "lexiquill/server/descriptors/UsageDesc.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(HowToUseArea, u"lexiquill.gui.components.panels.enrichment::HowToUseArea",
                           &EnrichmentTextArea::staticClassInfo())

HowToUseArea::HowToUseArea(platform::MakeKey makeKey, double width, double height)
    : EnrichmentTextArea(makeKey, u"HowToUseArea", width, height, 0x1D82C6) {}

bool HowToUseArea::updateData(const std::shared_ptr<UsageDesc>& desc) {
    if (!desc) {
        show(u"", false);
        return false;
    }
    const auto& phrases = *Globals::phrases();
    platform::String html;
    bool something = false;
    if (desc->prep) {
        // This heading goes in before either list is looked at and does not set something: with
        // both lists null and no samples, it is all that is shown and the result is false.
        html += heading(u"*" + phrases.prepositions);
        // An empty list still counts: only null leaves a part out.
        if (!desc->prep->noun.isNullish()) {
            html += u"  " + heading(u"*" + phrases.noun) + listText(desc->prep->noun) + u"\n";
            something = true;
        }
        if (!desc->prep->verb.isNullish()) {
            html += u"  " + heading(u"*" + phrases.verb) + listText(desc->prep->verb) + u"\n";
            something = true;
        }
    }
    // Samples follow a stricter rule than the lists above: an empty list is left out too. The null
    // test comes first so that length is asked only of a real value.
    if (!desc->samples.isNullish() && desc->samples.length() > 0) {
        html += u"  " + heading(u"*" + phrases.samples) + listText(desc->samples) + u"\n";
        something = true;
    }
    // The scroller shows whatever was composed, also when it holds only the heading.
    show(html, true);
    return something;
}

}  // namespace lexiquill

/*
 * Clears the tab and reports that it has nothing to show, whatever descriptor comes in, null or
 * not.
 */
#include "lexiquill/gui/components/panels/enrichment/DefinitionArea.hpp"

#include "lexiquill/server/descriptors/DefinitionDesc.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(DefinitionArea, u"lexiquill.gui.components.panels.enrichment::DefinitionArea",
                           &EnrichmentTextArea::staticClassInfo())

DefinitionArea::DefinitionArea(platform::MakeKey makeKey, double width, double height)
    : EnrichmentTextArea(makeKey, u"DefinitionArea", width, height, 0x1D82C6) {}

bool DefinitionArea::updateData(const std::shared_ptr<DefinitionDesc>&) {
    // Passing false leaves the label out of the scroller, so the view stays empty.
    show(u"", false);
    return false;
}

}  // namespace lexiquill

/*
 * Registers the class info under SwapItem; the row's constructors are inherited from SwapAreaItem.
 */
#include "lexiquill/gui/components/panels/enrichment/ExplanationItem.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ExplanationItem, u"lexiquill.gui.components.panels.enrichment::ExplanationItem", &SwapItem::staticClassInfo())

}  // namespace lexiquill

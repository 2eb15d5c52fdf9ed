/*
 * Defines the class info of SynonymsItem, with SwapItem as its parent.
 */
#include "lexiquill/gui/components/panels/enrichment/SynonymsItem.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(SynonymsItem, u"lexiquill.gui.components.panels.enrichment::SynonymsItem", &SwapItem::staticClassInfo())

}  // namespace lexiquill

/*
 * Registers the class info, with SwapItem as the parent; the constructors come from SwapAreaItem.
 */
#include "lexiquill/gui/components/panels/enrichment/DefinitionItem.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(DefinitionItem, u"lexiquill.gui.components.panels.enrichment::DefinitionItem", &SwapItem::staticClassInfo())

}  // namespace lexiquill

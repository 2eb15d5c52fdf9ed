/*
 * Defines the class info of HowToUseItem, with SwapItem as its parent.
 */
#include "lexiquill/gui/components/panels/enrichment/HowToUseItem.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(HowToUseItem, u"lexiquill.gui.components.panels.enrichment::HowToUseItem", &SwapItem::staticClassInfo())

}  // namespace lexiquill

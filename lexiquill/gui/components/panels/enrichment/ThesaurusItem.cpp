/*
 * Defines the class info of ThesaurusItem, with SwapItem as its parent.
 */
#include "lexiquill/gui/components/panels/enrichment/ThesaurusItem.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ThesaurusItem, u"lexiquill.gui.components.panels.enrichment::ThesaurusItem", &SwapItem::staticClassInfo())

}  // namespace lexiquill

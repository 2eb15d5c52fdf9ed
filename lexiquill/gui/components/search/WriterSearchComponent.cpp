/*
 * Supplies a light grey bar, grey text and its own icon to SearchComponent, which holds all the
 * behaviour; the style is read once, at construction.
 */
#include "lexiquill/gui/components/search/WriterSearchComponent.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(WriterSearchComponent, u"lexiquill.gui.components.search::WriterSearchComponent", &SearchComponent::staticClassInfo())

WriterSearchComponent::WriterSearchComponent(platform::MakeKey makeKey) : SearchComponent(makeKey, ID, style()) {}

SearchConf WriterSearchComponent::style() {
    return {.color = 0xF0F0F0, .assetName = u"searchIconEdit", .font = u"Scada", .fontSize = 26, .fontColor = 0x8E8E93};
}

}  // namespace lexiquill

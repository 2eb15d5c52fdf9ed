/*
 * Supplies a light blue bar and its icon and font to SearchComponent, which does the work; style()
 * is static because it runs before the base exists.
 */
#include "lexiquill/gui/components/search/MenuSearchComponent.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(MenuSearchComponent, u"lexiquill.gui.components.search::MenuSearchComponent", &SearchComponent::staticClassInfo())

MenuSearchComponent::MenuSearchComponent(platform::MakeKey makeKey) : SearchComponent(makeKey, ID, style()) {}

SearchConf MenuSearchComponent::style() {
    return {.color = 0x8CD2FF, .assetName = u"searchIcon", .font = u"Scada", .fontSize = 26, .fontColor = 0x1E83C4};
}

}  // namespace lexiquill

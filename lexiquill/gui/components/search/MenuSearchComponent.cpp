#include "lexiquill/gui/components/search/MenuSearchComponent.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(MenuSearchComponent, u"lexiquill.gui.components.search::MenuSearchComponent", &SearchComponent::staticClassInfo())

MenuSearchComponent::MenuSearchComponent() : SearchComponent(ID, style()) {}

SearchConf MenuSearchComponent::style() {
    SearchConf conf;
    conf.assetName = u"searchIcon";
    conf.color = 0x8CD2FF;
    conf.font = u"Scada";
    conf.fontColor = 0x1E83C4;
    conf.fontSize = 26;
    return conf;
}

}  // namespace lexiquill

#include "lexiquill/gui/components/search/WriterSearchComponent.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(WriterSearchComponent, u"lexiquill.gui.components.search::WriterSearchComponent", &SearchComponent::staticClassInfo())

WriterSearchComponent::WriterSearchComponent() : SearchComponent(ID, style()) {}

SearchConf WriterSearchComponent::style() {
    SearchConf conf;
    conf.assetName = u"searchIconEdit";
    conf.color = 0xF0F0F0;
    conf.font = u"Scada";
    conf.fontColor = 0x8E8E93;
    conf.fontSize = 26;
    return conf;
}

}  // namespace lexiquill

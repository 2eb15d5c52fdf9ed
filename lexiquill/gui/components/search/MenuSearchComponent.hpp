#pragma once
// The search box of the main menu.
#include "lexiquill/gui/components/search/SearchComponent.hpp"

namespace lexiquill {

class MenuSearchComponent : public SearchComponent {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"MenuSearchComponent";
    explicit MenuSearchComponent(platform::MakeKey makeKey);
    static SearchConf style();
};

}  // namespace lexiquill

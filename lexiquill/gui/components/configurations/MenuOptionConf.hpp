#pragma once
// The style of a main-menu option: the general style and the text colour of its off picture.
#include "lexiquill/gui/components/configurations/GeneralComponentConf.hpp"

namespace lexiquill {

class MenuOptionConf : public GeneralComponentConf {
public:
    uint32_t fontOffColor = 0;
};

}  // namespace lexiquill

#pragma once
// The base of the app's larger components: pressable through IClickable like a button, but with
// no click listener and no click report of its own.
#include "pimora/guiModule/gui/buttons/GuiGeneralButton.hpp"

namespace lexiquill {

class LexiquillComponent : public pimora::GuiGeneralButton {
public:
    PLATFORM_CLASS_INFO

    explicit LexiquillComponent(platform::MakeKey makeKey, const platform::String& id = {});
};

}  // namespace lexiquill

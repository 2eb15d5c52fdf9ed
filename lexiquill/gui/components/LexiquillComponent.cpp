/*
 * Hands the make key and id straight to the button base and names that base as parent in the class
 * info.
 */
#include "lexiquill/gui/components/LexiquillComponent.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(LexiquillComponent, u"lexiquill.gui.components::LexiquillComponent",
                           &pimora::GuiGeneralButton::staticClassInfo())

LexiquillComponent::LexiquillComponent(platform::MakeKey makeKey, const platform::String& id)
    : pimora::GuiGeneralButton(makeKey, id) {}

}  // namespace lexiquill

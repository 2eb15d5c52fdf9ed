/*
 * Gives the operations of a text card empty defaults, so a caller can use them on whichever card
 * is current and a card overrides only what it supports; replace here leaves colorfulText
 * untouched, so an override has to set it.
 */
#include "lexiquill/gui/components/EditAreaAbstrcat.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(EditAreaAbstrcat, u"lexiquill.gui.components::EditAreaAbstrcat",
                           &pimora::GuiElement::staticClassInfo())

EditAreaAbstrcat::EditAreaAbstrcat(platform::MakeKey makeKey, const platform::String& id)
    : pimora::GuiElement(makeKey, id) {}

void EditAreaAbstrcat::resize(double) {}
void EditAreaAbstrcat::reset() {}
void EditAreaAbstrcat::autoFocus() {}
void EditAreaAbstrcat::replace(const platform::String&) {}
platform::String EditAreaAbstrcat::text() const { return {}; }
void EditAreaAbstrcat::perfectText() {}
void EditAreaAbstrcat::showCorrections(const std::shared_ptr<CorrectionDesc>&) {}
void EditAreaAbstrcat::onEdit() {}

}  // namespace lexiquill

/*
 * Supplies the inert default of a title-line widget: a plain element whose width and value hooks
 * have empty bodies.
 */
#include "lexiquill/gui/components/LexiquillEnrichmentExtraComponent.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(LexiquillEnrichmentExtraComponent,
                           u"lexiquill.gui.components::LexiquillEnrichmentExtraComponent",
                           &pimora::GuiElement::staticClassInfo())

LexiquillEnrichmentExtraComponent::LexiquillEnrichmentExtraComponent(platform::MakeKey makeKey,
                                                                     const platform::String& id)
    : pimora::GuiElement(makeKey, id) {}

// An empty body rather than a pure virtual, so a subclass overrides just the hook it needs.
void LexiquillEnrichmentExtraComponent::update(const platform::Value&) {}

void LexiquillEnrichmentExtraComponent::resize(double) {}

}  // namespace lexiquill

/*
 * Makes a menu link from the support phrase and ties its click to the browser. The phrase is read
 * and drawn in the constructor, so Globals::phrases() must be set before the link is made, and a
 * later change of phrases does not alter it.
 */
#include "lexiquill/gui/components/menuGeneral/TechSupportComponent.hpp"

#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/system/Browser.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(TechSupportComponent, u"lexiquill.gui.components.menuGeneral::TechSupportComponent",
                           &MenuGeneralComponent::staticClassInfo())

TechSupportComponent::TechSupportComponent(platform::MakeKey makeKey)
    : MenuGeneralComponent(makeKey, ID, Globals::phrases()->techSupport) {}

// The base's own set-up runs first, then the click is connected.
void TechSupportComponent::postConstruct() {
    MenuGeneralComponent::postConstruct();
    addEventListener(platform::MouseEvent::CLICK, platform::bind(this, &TechSupportComponent::onTap));
}

// The browser is started with the address as one argument, never through a shell.
void TechSupportComponent::onTap(platform::MouseEvent&) { platform::Browser::navigateToURL(Globals::supportURL); }

}  // namespace lexiquill

/*
 * Fixes the screen type to SCREEN and turns the optional transition name into the value the SDK's
 * screen expects. Subclasses call init and reset here before building or refreshing their own
 * content.
 */
#include "lexiquill/screens/LexiquillScreen.hpp"

#include "pimora/guiModule/screens/types/ScreenType.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(LexiquillScreen, u"lexiquill.screens::LexiquillScreen",
                           &pimora::GuiBasicScreen::staticClassInfo())

namespace {
// No name yields a default-constructed value, the same one a popup passes when its caller gives no
// transition.
pimora::TransitionValue transitionOf(const std::optional<platform::String>& name) {
    return name ? pimora::TransitionValue(*name) : pimora::TransitionValue();
}
}  // namespace

LexiquillScreen::LexiquillScreen(platform::MakeKey makeKey, const platform::String& id,
                                 const std::optional<platform::String>& transition)
    : pimora::GuiBasicScreen(makeKey, id, pimora::ScreenType::SCREEN, transitionOf(transition)) {}

void LexiquillScreen::init() { pimora::GuiBasicScreen::init(); }
void LexiquillScreen::reset() { pimora::GuiBasicScreen::reset(); }
void LexiquillScreen::clear() { pimora::GuiBasicScreen::clear(); }
void LexiquillScreen::destroy() { pimora::GuiBasicScreen::destroy(); }

}  // namespace lexiquill

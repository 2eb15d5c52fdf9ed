/*
 * Fixes the screen type to POPUP and leaves the life cycle to the SDK's screen, to which each
 * operation forwards. LangPopup calls reset and clear here before its own steps, so anything added
 * to them runs first there.
 */
#include "lexiquill/screens/LexiquillPopup.hpp"

#include "pimora/guiModule/screens/types/ScreenType.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(LexiquillPopup, u"lexiquill.screens::LexiquillPopup",
                           &pimora::GuiBasicScreen::staticClassInfo())

LexiquillPopup::LexiquillPopup(platform::MakeKey makeKey, const platform::String& id,
                               const pimora::TransitionValue& transition)
    : pimora::GuiBasicScreen(makeKey, id, pimora::ScreenType::POPUP, transition) {}

void LexiquillPopup::init() { pimora::GuiBasicScreen::init(); }
void LexiquillPopup::reset() { pimora::GuiBasicScreen::reset(); }
void LexiquillPopup::clear() { pimora::GuiBasicScreen::clear(); }
void LexiquillPopup::destroy() { pimora::GuiBasicScreen::destroy(); }

}  // namespace lexiquill

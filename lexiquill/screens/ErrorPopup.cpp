/*
 * Hands TextPopup a ready-made label; the phrase is read once, during construction, so a different
 * message has to come through updateText.
 */
#include "lexiquill/screens/ErrorPopup.hpp"

#include "lexiquill/screens/PopupLabel.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ErrorPopup, u"lexiquill.screens::ErrorPopup", &TextPopup::staticClassInfo())

ErrorPopup::ErrorPopup(platform::MakeKey makeKey)
    : TextPopup(makeKey, ID, PopupLabel::make(Globals::phrases()->errorActive, 40)) {}

}  // namespace lexiquill

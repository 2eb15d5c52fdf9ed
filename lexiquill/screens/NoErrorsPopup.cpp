/*
 * Supplies only the id and a label of size 55 whose phrase is read at construction; everything
 * else this popup does comes from TextPopup.
 */
#include "lexiquill/screens/NoErrorsPopup.hpp"

#include "lexiquill/screens/PopupLabel.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(NoErrorsPopup, u"lexiquill.screens::NoErrorsPopup", &TextPopup::staticClassInfo())

NoErrorsPopup::NoErrorsPopup(platform::MakeKey makeKey)
    : TextPopup(makeKey, ID, PopupLabel::make(Globals::phrases()->noError, 55)) {}

}  // namespace lexiquill

#pragma once
// The text card of the current screen, and the router of every error code to the app's one error
// popup (Globals::errorPopup, registered as "ErrorPopup").
//
// Routing (showErrorPopup):
//   "Illegal param value"   text = errorActive, then the description when showDesc
//   "noInternet", "custom"  text = the description when showDesc, else unchanged
//   any other code, or none no popup: the main menu
// The popup is then opened through one check: over a screen it opens at once; over itself it
// takes the new text and its reset runs again (no second change of screen, so closing it returns
// to what lies under it); over another popup that popup is cleared and closed, and the error
// popup opens 200 ms later.
#include <cmath>
#include <memory>
#include <optional>

#include "lexiquill/gui/components/EditAreaAbstrcat.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"

namespace lexiquill {

class GraphicManager {
public:
    static const platform::ClassInfo& staticClassInfo();

    static GraphicManager& Instance();

    // The card of the current Writer or Translator screen; none on the main menu.
    EditAreaAbstrcatPtr currentEditArea;

    void showErrorPopup(const std::optional<platform::String>& code, const std::optional<platform::String>& description,
                        bool showDesc = false);
    // resize of the current card, when there is one.
    void resizeEditArea(double keyboardTop = NAN);
    // The width of the current card (TypeError when there is none).
    double getBgWdt() const;
    // Whether the stage reports a soft-keyboard rectangle that is not all zero.
    bool keyboardOn() const;

private:
    friend class platform::ProcessState;
    GraphicManager() = default;

    // Sets the popup clickable and shows it (or, when it is shown already, runs its reset again).
    void openErrorPopup();
    void checkPopupsAndOpen();
};

}  // namespace lexiquill

#pragma once
// What the error router (GraphicManager) needs of the app's error popup, which the screens make:
// its text and whether a tap closes it. Globals::errorPopup holds the popup by this face.
#include "platform/core/String.hpp"

namespace lexiquill {

class ErrorPopupView {
public:
    static constexpr const char16_t* ID = u"ErrorPopup";

    virtual ~ErrorPopupView() = default;
    virtual void updateText(const platform::String& text) = 0;
    virtual void setEnableClick(bool enable) = 0;
};

}  // namespace lexiquill

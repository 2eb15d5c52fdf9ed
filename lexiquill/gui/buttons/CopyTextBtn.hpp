#pragma once
// The copy button of the text cards (element id "CopyTextBtn"): the picture "copyIcon" inside a
// transparent margin of s(25) that also takes taps. Its x, y, width and height are the picture's.
// The copy puts the current card's text, without mark-up, on the clipboard and opens the copy
// popup; with no current card or an empty text nothing is copied. Taps while disabled are held
// in needToClick as on the check button.
#include "lexiquill/gui/buttons/LexiquillBtn.hpp"
#include "platform/display/Bitmap.hpp"

namespace lexiquill {

class CopyTextBtn : public LexiquillBtn {
public:
    PLATFORM_CLASS_INFO

    CopyTextBtn();

    void simulateClick() override;
    double width() const override;
    double height() const override;

    bool enable = true;
    bool needToClick = false;

protected:
    void onClick(platform::MouseEvent& e) override;

private:
    void copy();
    platform::BitmapPtr m_picture;
};

}  // namespace lexiquill

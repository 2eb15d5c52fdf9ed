#pragma once
// The copy button of the text cards (element id "CopyTextBtn"): the picture "copyIcon" inside a
// transparent margin of s(25) that also takes taps. Its x, y, width and height are the picture's.
// The copy puts the current card's text, without mark-up, on the clipboard and opens the copy
// popup; with no current card or an empty text nothing is copied. Taps while disabled are held
// back while disabled (HeldTapBtn).
#include "lexiquill/gui/buttons/HeldTapBtn.hpp"
#include "platform/display/Bitmap.hpp"

namespace lexiquill {

class CopyTextBtn : public HeldTapBtn {
public:
    PLATFORM_CLASS_INFO

    explicit CopyTextBtn(platform::MakeKey makeKey);

    double width() const override;
    double height() const override;

protected:
    // The copy.
    void act() override;

private:
    platform::BitmapPtr m_picture;
};

}  // namespace lexiquill

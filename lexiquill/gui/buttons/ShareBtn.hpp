#pragma once
// The share place of the text cards (element id "ShareBtn"): a hidden "shareBtn" picture that keeps
// its size for the layout, so the card can place it opposite the copy button. Taps and
// simulateClick do nothing and report nothing.
#include "lexiquill/gui/buttons/LexiquillBtn.hpp"
#include "platform/display/Bitmap.hpp"

namespace lexiquill {

class ShareBtn : public LexiquillBtn {
public:
    PLATFORM_CLASS_INFO

    explicit ShareBtn(platform::MakeKey makeKey);

    void simulateClick() override {}
    double width() const override { return m_picture->width(); }
    double height() const override { return m_picture->height(); }

protected:
    void onClick(platform::MouseEvent&) override {}

private:
    platform::BitmapPtr m_picture;
};

}  // namespace lexiquill

#pragma once
// The keyboard button of the Writer card (element id "DisplayKeyboardBtn"): "backIcon" (open) or
// "backIconUp" (closed, shown first), with a transparent margin of s(40) that also takes taps; its
// width and height are the picture's. It reports nothing: the card listens to its click.
#include "lexiquill/gui/buttons/LexiquillBtn.hpp"
#include "platform/display/Bitmap.hpp"

namespace lexiquill {

class DisplayKeyboardBtn : public LexiquillBtn {
public:
    PLATFORM_CLASS_INFO

    explicit DisplayKeyboardBtn(platform::MakeKey makeKey);

    void open();
    void close();
    bool isClose = true;

    double width() const override { return m_current->width(); }
    double height() const override { return m_current->height(); }
    const platform::BitmapPtr& shownPicture() const { return m_current; }

protected:
    void onClick(platform::MouseEvent&) override {}

private:
    void show(const platform::BitmapPtr& picture);

    platform::BitmapPtr m_open;
    platform::BitmapPtr m_closed;
    platform::BitmapPtr m_current;
};

}  // namespace lexiquill

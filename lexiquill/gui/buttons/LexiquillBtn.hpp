#pragma once
// The base of every app button. It hears its own taps: each "click" runs onClick, whose base
// version reports the tap (doClick: id, "Click", stage position, current screen). A subclass that
// keeps the report calls the base onClick first; one that replaces it reports nothing.
#include "pimora/guiModule/gui/buttons/GuiGeneralButton.hpp"
#include "platform/display/Bitmap.hpp"

namespace platform {
class MouseEvent;
}

namespace lexiquill {

class LexiquillBtn : public pimora::GuiGeneralButton {
public:
    PLATFORM_CLASS_INFO

    // The empty id gives an automatic one.
    explicit LexiquillBtn(platform::MakeKey makeKey, const platform::String& id = {});
    void postConstruct() override;

protected:
    // The tap handler; the base reports the click.
    virtual void onClick(platform::MouseEvent& e);
    // A fully transparent rectangle that still takes taps: a w x h picture at (x, y) grown by
    // margin design units on every side.
    static platform::BitmapPtr hitMargin(double x, double y, double w, double h, double margin);

private:
    void heardClick(platform::MouseEvent& e) { onClick(e); }
};

}  // namespace lexiquill

#pragma once
// The base of the buttons that hold back a tap while their card's keyboard layout moves (the
// check and copy buttons). A tap while enabled reports the click and acts; while disabled it only
// sets needToClick (one held tap at most), which the card replays with simulateClick: the report
// and the act, whatever enable says. Acting clears needToClick.
#include "lexiquill/gui/buttons/LexiquillBtn.hpp"

namespace lexiquill {

class HeldTapBtn : public LexiquillBtn {
public:
    PLATFORM_CLASS_INFO

    explicit HeldTapBtn(platform::MakeKey makeKey, const platform::String& id);

    void simulateClick() override;

    bool enable = true;
    bool needToClick = false;

protected:
    void onClick(platform::MouseEvent& e) override;
    // What the button does (needToClick is already cleared).
    virtual void act() = 0;

private:
    void run();
};

}  // namespace lexiquill

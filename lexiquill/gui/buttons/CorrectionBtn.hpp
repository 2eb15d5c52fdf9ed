#pragma once
// The check button of the text cards (element id "CorrectionBtn_" + the suffix given: "" on the
// Writer card, "Translator" on the Translator card). It shows "fullCheckBtn" (open, first) or
// "checkBtn" (closed), centred on the button's origin: setting x or y places the picture's top-left
// corner there, reading them gives its centre, and switching pictures keeps the centre.
//
// A tap while enabled reports the click, runs the action and clears needToClick; while disabled
// (the card's keyboard layout is moving) it only sets needToClick, which the card replays through
// simulateClick (report, action, needToClick cleared, whatever enable says).
#include <functional>

#include "lexiquill/gui/buttons/LexiquillBtn.hpp"
#include "platform/display/Bitmap.hpp"

namespace lexiquill {

class CorrectionBtn : public LexiquillBtn {
public:
    PLATFORM_CLASS_INFO

    explicit CorrectionBtn(const platform::String& idSuffix = {}, std::function<void()> action = nullptr);

    void open();
    void close();
    bool isOpen() const { return m_current == m_open; }
    double openHeight() const { return m_open->height(); }
    double closeHeight() const { return m_closed->height(); }

    void simulateClick() override;

    double x() const override;
    void setX(double value) override;
    double y() const override;
    void setY(double value) override;

    bool enable = true;
    bool needToClick = false;

protected:
    void onClick(platform::MouseEvent& e) override;

private:
    void show(const platform::BitmapPtr& picture);
    void act();

    std::function<void()> m_action;
    platform::BitmapPtr m_open;
    platform::BitmapPtr m_closed;
    platform::BitmapPtr m_current;
};

}  // namespace lexiquill

#pragma once
// The check button of the text cards (element id "CorrectionBtn_" + the suffix given: "" on the
// Writer card, "Translator" on the Translator card). It shows "fullCheckBtn" (open, first) or
// "checkBtn" (closed), centred on the button's origin: setting x or y places the picture's top-left
// corner there, reading them gives its centre, and switching pictures keeps the centre.
//
// Its taps are held back while disabled (HeldTapBtn); acting runs the action given.
#include <functional>

#include "lexiquill/gui/buttons/HeldTapBtn.hpp"
#include "platform/display/Bitmap.hpp"

namespace lexiquill {

class CorrectionBtn : public HeldTapBtn {
public:
    PLATFORM_CLASS_INFO

    explicit CorrectionBtn(platform::MakeKey makeKey, const platform::String& idSuffix = {},
                           std::function<void()> action = nullptr);

    void open();
    void close();
    bool isOpen() const { return m_current == m_open; }
    double openHeight() const { return m_open->height(); }
    double closeHeight() const { return m_closed->height(); }

    double x() const override;
    void setX(double value) override;
    double y() const override;
    void setY(double value) override;

protected:
    void act() override;

private:
    void show(const platform::BitmapPtr& picture);

    std::function<void()> m_action;
    platform::BitmapPtr m_open;
    platform::BitmapPtr m_closed;
    platform::BitmapPtr m_current;
};

}  // namespace lexiquill

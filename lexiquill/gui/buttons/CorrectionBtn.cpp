/*
 * Swaps between two pictures kept for the button's whole life, holding the shown one centred on
 * the origin. The setters read the size of m_current, so the constructor must show a picture
 * before anyone places the button.
 */
#include "lexiquill/gui/buttons/CorrectionBtn.hpp"

#include "lexiquill/assets/AppPictures.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(CorrectionBtn, u"lexiquill.gui.buttons::CorrectionBtn", &HeldTapBtn::staticClassInfo())

CorrectionBtn::CorrectionBtn(platform::MakeKey makeKey, const platform::String& idSuffix, std::function<void()> action)
    : HeldTapBtn(makeKey, u"CorrectionBtn_" + idSuffix), m_action(std::move(action)) {
    m_open = AppPictures::picture(u"fullCheckBtn");
    m_closed = AppPictures::picture(u"checkBtn");
    m_open->setSmoothing(true);
    m_closed->setSmoothing(true);
    show(m_open);
}

void CorrectionBtn::show(const platform::BitmapPtr& picture) {
    // m_current is null only on the first call, from the constructor.
    if (m_current == picture) return;
    if (m_current) removeChild(m_current);
    m_current = picture;
    picture->setX(-picture->width() / 2);
    picture->setY(-picture->height() / 2);
    addChild(picture);
}

void CorrectionBtn::open() { show(m_open); }
void CorrectionBtn::close() { show(m_closed); }

double CorrectionBtn::x() const { return HeldTapBtn::x(); }
// Takes a left edge and stores a centre: with a picture 80 wide, setX(100) stores 140, and x()
// then returns 140. Feeding x() back into setX() would therefore move the button.
void CorrectionBtn::setX(double value) { HeldTapBtn::setX(value + m_current->width() / 2); }
double CorrectionBtn::y() const { return HeldTapBtn::y(); }
void CorrectionBtn::setY(double value) { HeldTapBtn::setY(value + m_current->height() / 2); }

void CorrectionBtn::act() {
    if (m_action) {
        // Runs a copy, so the function object survives even if the action destroys this button.
        const auto action = m_action;
        action();
    }
}

}  // namespace lexiquill

/*
 * Shows one of two pictures and records the choice in isClose for other code to read. Only the
 * shown picture is a child, and the reported size follows it.
 */
#include "lexiquill/gui/buttons/DisplayKeyboardBtn.hpp"

#include "lexiquill/assets/AppPictures.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/ShapeFactory.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(DisplayKeyboardBtn, u"lexiquill.gui.buttons::DisplayKeyboardBtn",
                           &LexiquillBtn::staticClassInfo())

DisplayKeyboardBtn::DisplayKeyboardBtn(platform::MakeKey makeKey) : LexiquillBtn(makeKey, u"DisplayKeyboardBtn") {
    m_open = AppPictures::picture(u"backIcon");
    m_closed = AppPictures::picture(u"backIconUp");
    m_open->setSmoothing(true);
    m_closed->setSmoothing(true);
    // Sized once from the closed picture, so swapping pictures leaves the tap area unchanged.
    addChild(hitMargin(0, 0, m_closed->width(), m_closed->height(), 40));
    // Calls show() directly, as isClose already starts out true.
    show(m_closed);
}

void DisplayKeyboardBtn::show(const platform::BitmapPtr& picture) {
    if (m_current == picture) return;
    if (m_current) removeChild(m_current);
    m_current = picture;
    addChild(picture);
}

void DisplayKeyboardBtn::open() {
    show(m_open);
    isClose = false;
}

void DisplayKeyboardBtn::close() {
    show(m_closed);
    isClose = true;
}

}  // namespace lexiquill

/*
 * Passes each write of y or x to the base sprite, then tells the owner.
 */
#include "pimora/guiModule/gui/scrollers/scroller/list/ScrollList.hpp"

namespace pimora {

void ScrollList::setY(double value) {
    // Compared before the base write replaces the old value; both axes share this one direction.
    m_direction = sign(y(), value);
    platform::Sprite::setY(value);
    if (m_updateY) {
        // The copy survives a destroy() made during the call.
        const Callback callback = m_updateY;
        callback();
    }
}

void ScrollList::setX(double value) {
    m_direction = sign(x(), value);
    platform::Sprite::setX(value);
    if (m_updateX) {
        const Callback callback = m_updateX;
        callback();
    }
}

void ScrollList::destroy() {
    m_updateY = nullptr;
    m_updateX = nullptr;
}

}  // namespace pimora

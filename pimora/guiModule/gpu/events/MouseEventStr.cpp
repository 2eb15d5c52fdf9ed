/*
 * Supplies the pointer event's class description and its coordinates; a missing location gives
 * NaN, which fails every range comparison.
 */
#include "pimora/guiModule/gpu/events/MouseEventStr.hpp"

#include <cmath>

namespace pimora {

const platform::ClassInfo& MouseEventStr::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gpu.events::MouseEventStr");
    return info;
}

double MouseEventStr::mouseX() const { return m_location ? m_location->x : NAN; }
double MouseEventStr::mouseY() const { return m_location ? m_location->y : NAN; }

}  // namespace pimora

/*
 * Supplies the class record and a clone that carries over the type and both flags, so the copy
 * keeps its dynamic class.
 */
#include "pimora/guiModule/events/SideDragEvent.hpp"

namespace pimora {

const platform::ClassInfo& SideDragEvent::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.events::SideDragEvent");
    return info;
}

platform::EventPtr SideDragEvent::clone() const {
    return std::make_shared<SideDragEvent>(type(), bubbles(), cancelable());
}

}  // namespace pimora

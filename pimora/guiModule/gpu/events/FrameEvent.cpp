/*
 * Supplies the event's class description, built on the first call and shared afterwards.
 */
#include "pimora/guiModule/gpu/events/FrameEvent.hpp"

namespace pimora {

const platform::ClassInfo& FrameEvent::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gpu.events::FrameEvent");
    return info;
}

}  // namespace pimora

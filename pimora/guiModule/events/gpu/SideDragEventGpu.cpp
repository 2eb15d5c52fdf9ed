/*
 * Holds only the class record; the event's behaviour is inline in its header.
 */
#include "pimora/guiModule/events/gpu/SideDragEventGpu.hpp"

namespace pimora {

const platform::ClassInfo& SideDragEventGpu::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.events.gpu::SideDragEventGpu");
    return info;
}

}  // namespace pimora

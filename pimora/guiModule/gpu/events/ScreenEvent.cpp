/*
 * Supplies the event's class description, built on the first call and shared afterwards.
 */
#include "pimora/guiModule/gpu/events/ScreenEvent.hpp"

namespace pimora::gpu {

const platform::ClassInfo& ScreenEvent::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gpu.events::ScreenEvent");
    return info;
}

}  // namespace pimora::gpu

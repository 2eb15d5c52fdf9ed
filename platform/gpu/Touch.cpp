/*
 * Maps a touch into an object's space and tests whether an object is the target or one of its
 * ancestors.
 */
#include "platform/gpu/Touch.hpp"

#include "platform/display/DisplayObjectContainer.hpp"

namespace platform::gpu {

Point Touch::getLocation(const DisplayObject* space) const {
    Point global(m_globalX, m_globalY);
    return space ? space->globalToLocal(global) : global;
}

bool Touch::concerns(const DisplayObject& object) const {
    // An expired target gives false for every object.
    for (const DisplayObject* o = target().get(); o; o = o->parent()) {
        if (o == &object) return true;
    }
    return false;
}

}  // namespace platform::gpu

#pragma once
// One touch of the GPU layer: its phase, the object it concerns and where it is on the GPU stage.
#include <memory>

#include "platform/core/String.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/geom/Point.hpp"

namespace platform::gpu {

class Touch {
public:
    Touch(String phase, std::weak_ptr<DisplayObject> target, double globalX, double globalY)
        : m_phase(std::move(phase)), m_target(std::move(target)), m_globalX(globalX), m_globalY(globalY) {}

    const String& phase() const { return m_phase; }
    DisplayObjectPtr target() const { return m_target.lock(); }
    double globalX() const { return m_globalX; }
    double globalY() const { return m_globalY; }
    // The location in the space of `space` (the GPU stage's when null).
    Point getLocation(const DisplayObject* space) const;
    // Whether the touch's target is `object` or lies inside it.
    bool concerns(const DisplayObject& object) const;

private:
    String m_phase;
    std::weak_ptr<DisplayObject> m_target;
    double m_globalX;
    double m_globalY;
};

}  // namespace platform::gpu

/*
 * Forwards to the display object through a plain pointer, so a Transform must not outlive its
 * owner.
 */
#include "platform/display/Transform.hpp"

#include <cmath>

#include "platform/display/DisplayObject.hpp"

namespace platform {

Matrix Transform::matrix() const { return m_owner->matrix(); }

void Transform::setMatrix(const Matrix& m) { m_owner->setMatrix(m); }

ColorTransform Transform::colorTransform() const { return m_owner->colorTransform(); }

void Transform::setColorTransform(const ColorTransform& ct) { m_owner->setColorTransform(ct); }

Matrix Transform::concatenatedMatrix() const { return m_owner->concatenatedMatrix(); }

ColorTransform Transform::concatenatedColorTransform() const { return m_owner->concatenatedColorTransform(); }

// Rounds outward, taking the width from the rounded edges: x from 1.5 to 3.2 gives 1 and 4 - 1 =
// 3, where rounding up the width 1.7 would give 2.
Rectangle Transform::pixelBounds() const {
    Rectangle b = m_owner->globalBounds();
    double x0 = std::floor(b.x), y0 = std::floor(b.y);
    return {x0, y0, std::ceil(b.right()) - x0, std::ceil(b.bottom()) - y0};
}

}  // namespace platform

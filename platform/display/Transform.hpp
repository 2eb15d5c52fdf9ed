#pragma once
// The transform view of a display object: reading gives copies, setting applies them.
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform {

class DisplayObject;

class Transform {
public:
    explicit Transform(DisplayObject& owner) : m_owner(&owner) {}

    Matrix matrix() const;
    void setMatrix(const Matrix& m);
    ColorTransform colorTransform() const;
    void setColorTransform(const ColorTransform& ct);
    // Up to the root (the stage when on stage).
    Matrix concatenatedMatrix() const;
    ColorTransform concatenatedColorTransform() const;
    // The object's bounds on the root, in whole pixels.
    Rectangle pixelBounds() const;

private:
    DisplayObject* m_owner;
};

}  // namespace platform

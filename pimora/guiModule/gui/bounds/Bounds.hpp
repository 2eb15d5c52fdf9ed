#pragma once
// A box of stage coordinates in pixels whose sides may be open (NaN). The width and height are
// derived: a box open on one axis only takes the stage size recorded at start-up on that axis.
#include <cmath>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace platform {
class DisplayObject;
}

namespace pimora {

class Bounds {
public:
    static const platform::ClassInfo& staticClassInfo();

    // Throws the bare text "Bounds width cant be zero or negative!" (then the height's twin)
    // when a derived size is zero or negative; NaN sizes pass.
    explicit Bounds(double left = NAN, double right = NAN, double top = NAN, double bottom = NAN);

    double width() const;
    double height() const;
    double getLeft() const { return _left; }
    double getRight() const { return _right; }
    double getTop() const { return _top; }
    double getBottom() const { return _bottom; }
    // The right edge of an object lying to the left (and so on), in stage coordinates.
    void setLeft(platform::DisplayObject& obj);
    void setRight(platform::DisplayObject& obj);
    void setTop(platform::DisplayObject& obj);
    void setBottom(platform::DisplayObject& obj);
    void setLeftStageCoord(double val) { _left = val; }
    void setRightStageCoord(double val) { _right = val; }
    void setTopStageCoord(double val) { _top = val; }
    void setBottomStageCoord(double val) { _bottom = val; }

    // The free area between four objects (no size check).
    static Bounds fromBoundingObjects(platform::DisplayObject& top, platform::DisplayObject& bottom,
                                      platform::DisplayObject& left, platform::DisplayObject& right);

    // left, right, top and bottom in their shortest decimal form, joined with no separator
    // ("10200NaNNaN"); a part of the atlases' cache keys.
    platform::String toString() const;

private:
    struct Unchecked {};
    explicit Bounds(Unchecked) {}

    double _left = NAN;
    double _right = NAN;
    double _top = NAN;
    double _bottom = NAN;
};

}  // namespace pimora

/*
 * Converts positions between an object's parent and the stage by recursing up the parent chain,
 * with one helper shared by both axes for each direction. It also measures squared distances and
 * the top edge of a root's bounding box. Only the stage-to-object conversions write to the object,
 * and they put its position back.
 */
#include "pimora/utils/GeometricTools.hpp"

#include "platform/display/DisplayObjectContainer.hpp"

namespace pimora {

using platform::DisplayObject;

PLATFORM_DEFINE_CLASS_INFO(GeometricTools, u"utils::GeometricTools", nullptr)

namespace {

double stageSum(const DisplayObject& o, bool horizontal) {
    const DisplayObject* parent = o.parent();
    const double own = horizontal ? o.x() : o.y();
    // An object without a parent ends the recursion. For x 10 in a root at x 5 with scaleX 2, the
    // sum is 10 * 2 + 5 = 25.
    if (!parent) return own;
    return own * (horizontal ? parent->scaleX() : parent->scaleY()) + stageSum(*parent, horizontal);
}

// Each ancestor's position times its own scale, up to and including the root.
double ancestorsSum(const DisplayObject& o, bool horizontal) {
    const DisplayObject* parent = o.parent();
    if (!parent) return 0;
    const double term = horizontal ? parent->x() * parent->scaleX() : parent->y() * parent->scaleY();
    return term + ancestorsSum(*parent, horizontal);
}

}  // namespace

// Leaves out the square root, so compare the result with a squared distance: (0, 0) to (3, 4)
// gives 25.
double GeometricTools::DistanceSqure(const platform::Point& p0, const platform::Point& p1) {
    const double dx = p0.x - p1.x;
    const double dy = p0.y - p1.y;
    return dx * dx + dy * dy;
}

double GeometricTools::getStageX(const DisplayObject& obj) { return stageSum(obj, true); }

double GeometricTools::getStageY(const DisplayObject& obj) { return stageSum(obj, false); }

double GeometricTools::getObjX(double stageX, DisplayObject& obj) {
    const double was = obj.x();
    obj.setX(0);
    // The sum starts at the parent, so the object's own x is no part of it.
    const double result = stageX - ancestorsSum(obj, true);
    obj.setX(was);
    return result;
}

double GeometricTools::getObjY(double stageY, DisplayObject& obj) {
    const double was = obj.y();
    obj.setY(0);
    const double result = stageY - ancestorsSum(obj, false);
    obj.setY(was);
    return result;
}

double GeometricTools::getStageBoundsY(const DisplayObject& obj, const DisplayObject& s) {
    return obj.root()->getBounds(&s).y;
}

}  // namespace pimora

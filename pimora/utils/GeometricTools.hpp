#pragma once
// Positions between an object's parent and the stage, by walking the parent chain; rotation is
// never taken into account. getStageX scales each x by its direct parent's scaleX alone, and
// getObjX subtracts each ancestor's x times that ancestor's own scaleX, so the two undo each
// other exactly only when no ancestor is scaled. Layouts rely on these sums as they are.
#include "platform/core/ClassInfo.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/geom/Point.hpp"

namespace pimora {

class GeometricTools {
public:
    GeometricTools() = delete;

    static const platform::ClassInfo& staticClassInfo();

    static double DistanceSqure(const platform::Point& p0, const platform::Point& p1);
    static double getStageX(const platform::DisplayObject& obj);
    static double getStageY(const platform::DisplayObject& obj);
    // Reads the object's x, writes 0 to it, computes, and writes the value read back (both
    // writes through the object's own, possibly overridden, x setter).
    static double getObjX(double stageX, platform::DisplayObject& obj);
    static double getObjY(double stageY, platform::DisplayObject& obj);
    // The top edge, in the space of s, of the bounding box of the root of the object's chain.
    static double getStageBoundsY(const platform::DisplayObject& obj, const platform::DisplayObject& s);
};

}  // namespace pimora

/*
 * Converts between an object's own coordinate and its stage coordinate by walking the parent
 * chain. stageSum adds the coordinates up and objPosition subtracts them from a stage position; a
 * flag picks x or y for both.
 */
#include "pimora/guiModule/utilsGpu/GeomTools.hpp"

#include "platform/display/DisplayObjectContainer.hpp"

namespace pimora {

namespace {

double along(const platform::DisplayObject& o, bool horizontal) { return horizontal ? o.x() : o.y(); }

int32_t stageSum(const platform::DisplayObject& obj, bool horizontal) {
    int32_t sum = 0;
    // The sum is cut at each step: 1.6 inside a parent at 1.6 gives 1, then 2.6 cut to 2, not 3.
    for (const platform::DisplayObject* o = &obj; o; o = o->parent()) sum = int32_t(sum + along(*o, horizontal));
    return sum;
}

int32_t objPosition(double stage, platform::DisplayObject& obj, bool horizontal) {
    const int32_t saved = int32_t(along(obj, horizontal));
    // The walk starts at the object itself, so its own coordinate is zeroed to leave just the
    // ancestors: stage 100 with ancestors at 30 and 20 gives 50.
    horizontal ? obj.setX(0) : obj.setY(0);
    int32_t sum = int32_t(stage);
    for (const platform::DisplayObject* o = &obj; o; o = o->parent()) sum = int32_t(sum - along(*o, horizontal));
    horizontal ? obj.setX(saved) : obj.setY(saved);
    return sum;
}

}  // namespace

int32_t GeomTools::getStageX(const platform::DisplayObject& obj) { return stageSum(obj, true); }
int32_t GeomTools::getStageY(const platform::DisplayObject& obj) { return stageSum(obj, false); }
int32_t GeomTools::getObjX(double stageX, platform::DisplayObject& obj) { return objPosition(stageX, obj, true); }
int32_t GeomTools::getObjY(double stageY, platform::DisplayObject& obj) { return objPosition(stageY, obj, false); }

}  // namespace pimora

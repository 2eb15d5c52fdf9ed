#pragma once
// Integer stage positions for GPU objects: every step is truncated toward zero, and positions
// are read and written through each object's own x/y (so an element's design units apply).
#include <cstdint>

#include "platform/display/DisplayObject.hpp"

namespace pimora {

class GeomTools {
public:
    GeomTools() = delete;
    // The object's position on the GPU stage: its x plus each ancestor's.
    static int32_t getStageX(const platform::DisplayObject& obj);
    static int32_t getStageY(const platform::DisplayObject& obj);
    // The position in the object's parent that puts it at the given stage coordinate.
    static int32_t getObjX(double stageX, platform::DisplayObject& obj);
    static int32_t getObjY(double stageY, platform::DisplayObject& obj);
};

}  // namespace pimora

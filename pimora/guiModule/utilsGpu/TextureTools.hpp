#pragma once
// Snapshots for the GPU screen manager.
#include "platform/display/DisplayObject.hpp"
#include "platform/geom/Rectangle.hpp"
#include "platform/gpu/RenderTexture.hpp"

namespace pimora {

class TextureTools {
public:
    TextureTools() = delete;
    // A render texture of bounds.width x bounds.height with the object (attached or not) drawn
    // shifted by minus the bounds' origin (each coordinate at least 0). Throws for a size the
    // render texture refuses.
    static platform::gpu::RenderTexturePtr createSubTexture(platform::DisplayObject& obj, const platform::Rectangle& bounds);
};

}  // namespace pimora

#pragma once
// A texture that display objects are drawn into, rendered in software by the display tree's
// Cairo renderer (so a drawn subtree has the same pixels as on the stage). Any display object
// can be drawn, GPU images included, since they are display objects too.
#include <optional>

#include "platform/display/DisplayObject.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/gpu/Texture.hpp"

namespace platform::gpu {

class RenderTexture : public Texture {
public:
    // width x height points at the scale (native pixels rounded up). ArgumentError for a size
    // or scale that is not > 0 (and past the bitmap data limits). A texture that is not
    // persistent is cleared before each draw.
    static std::shared_ptr<RenderTexture> create(double width, double height, bool persistent = true, double scale = 1);

    // Draws the object under matrix (points of the object to points of the texture), or under
    // its own placement when there is none; its alpha times `alpha` applies, its visibility
    // does not. IllegalOperationError once disposed.
    void draw(DisplayObject& object, const std::optional<Matrix>& matrix = std::nullopt, double alpha = 1);
    // Every pixel becomes the colour (RGB) at the alpha; by default fully transparent.
    void clear(uint32_t rgb = 0, double alpha = 0);
    bool isPersistent() const { return m_persistent; }

private:
    RenderTexture(BitmapDataPtr pixels, double scale, bool persistent);
    bool m_persistent;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace platform::gpu

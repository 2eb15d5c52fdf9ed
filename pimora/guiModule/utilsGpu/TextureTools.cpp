/*
 * Draws a display object into a new render texture through a shifted copy of its matrix, so the
 * object's own placement stays as it was. A negative origin coordinate shifts nothing.
 */
#include "pimora/guiModule/utilsGpu/TextureTools.hpp"

#include <algorithm>

namespace pimora {

platform::gpu::RenderTexturePtr TextureTools::createSubTexture(platform::DisplayObject& obj,
                                                               const platform::Rectangle& bounds) {
    const double ox = std::max(bounds.x, 0.0), oy = std::max(bounds.y, 0.0);
    auto texture = platform::gpu::RenderTexture::create(bounds.width, bounds.height);
    platform::Matrix m = obj.matrix();
    m.translate(-ox, -oy);
    texture->draw(obj, m);
    return texture;
}

}  // namespace pimora

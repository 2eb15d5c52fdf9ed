/*
 * Rasterises display objects, either to bitmaps through BitmapTools or to textures for the GPU
 * framework. The bitmap side takes its smoothing and stage from GuiModuleSettings, so coverStage
 * needs the stage set first. On the GPU side createImage wraps the texture that getTexture has
 * just drawn.
 */
#include "pimora/guiModule/utils/DrawingTools.hpp"

#include <algorithm>

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/display/Stage.hpp"

namespace pimora {

const platform::ClassInfo& DrawingTools::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.utils::DrawingTools");
    return info;
}

platform::BitmapPtr DrawingTools::CreateBitmap(platform::DisplayObject& obj, int32_t xPad, int32_t yPad) {
    return BitmapTools::createBitmap(obj, xPad, yPad, GuiModuleSettings::USE_SMOOTHING, true, 0);
}

platform::BitmapPtr DrawingTools::coverStage(platform::DisplayObject& image) {
    const auto& stage = GuiModuleSettings::STAGE_REF();
    if (!stage) throw platform::TypeError(u"The stage background needs GuiModuleSettings.STAGE_REF to be set");
    // Held as doubles so that W / H below is not an integer division.
    const double W = platform::Number::toInt32(stage->stageWidth());
    const double H = platform::Number::toInt32(stage->stageHeight());
    const double w = image.width();
    const double h = image.height();
    // The picture covers the whole stage; its overflow on the other axis is cut by the edges.
    const double scale = w / h < W / H ? W / w : H / h;
    // On an 800x600 stage a 400x200 picture (2 against 1.33) is scaled by 600 / 200 = 3 to
    // 1200x600, and a 400x400 one (1 against 1.33) by 800 / 400 = 2 to 800x800.
    return BitmapTools::CreateScaledBitmap(image, scale);
}

platform::gpu::TexturePtr DrawingTools::createTexture(platform::DisplayObject& obj, int32_t xPad, int32_t yPad) {
    return platform::gpu::Texture::fromBitmapData(*BitmapTools::createBitmapData(obj, xPad, yPad));
}

platform::gpu::RenderTexturePtr DrawingTools::getTexture(platform::DisplayObject& obj) {
    auto texture = platform::gpu::RenderTexture::create(obj.width(), obj.height());
    texture->draw(obj);
    return texture;
}

platform::gpu::ImagePtr DrawingTools::createImage(platform::DisplayObject& obj) {
    return platform::make<platform::gpu::Image>(getTexture(obj));
}

platform::gpu::RenderTexturePtr DrawingTools::getSubTexture(platform::DisplayObject& obj, const platform::Rectangle& rect) {
    auto texture = platform::gpu::RenderTexture::create(std::min(obj.width(), rect.width), std::min(obj.height(), rect.height));
    // A 50x40 rectangle at (30, 10) on a 200x100 object gives a 50x40 texture with the point (30,
    // 10) at its top left corner.
    texture->draw(obj, platform::Matrix(1, 0, 0, 1, -rect.x, -rect.y));
    return texture;
}

}  // namespace pimora

#pragma once
// The GUI layer's rasteriser: every picture the element layer makes of a display object
// passes through CreateBitmap, which applies the smoothing setting of the GUI module.
#include <cstdint>

#include "platform/core/ClassInfo.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/geom/Rectangle.hpp"
#include "platform/gpu/Image.hpp"
#include "platform/gpu/RenderTexture.hpp"
#include "platform/gpu/Texture.hpp"

namespace pimora {

class DrawingTools {
public:
    static const platform::ClassInfo& staticClassInfo();
    DrawingTools() = delete;

    // BitmapTools::createBitmap with the paddings, smoothing = GuiModuleSettings::USE_SMOOTHING,
    // transparent, fill 0; an empty bitmap when rasterising fails.
    static platform::BitmapPtr CreateBitmap(platform::DisplayObject& obj, int32_t xPad = 0, int32_t yPad = 0);
    // The picture scaled to cover GuiModuleSettings::STAGE_REF (neither placed nor added): the
    // stage background's scaling, and the splash's. A TypeError without a stage.
    static platform::BitmapPtr coverStage(platform::DisplayObject& image);

    // Conversions for the GPU display framework, whose objects are display objects too.
    // A texture of BitmapTools::createBitmapData with the paddings.
    static platform::gpu::TexturePtr createTexture(platform::DisplayObject& obj, int32_t xPad = 0, int32_t yPad = 0);
    // A render texture of the object's width and height with the object drawn into it (under
    // its own placement, as the framework draws).
    static platform::gpu::RenderTexturePtr getTexture(platform::DisplayObject& obj);
    // An image showing getTexture of the object.
    static platform::gpu::ImagePtr createImage(platform::DisplayObject& obj);
    // A render texture of the smaller of the two widths and heights, the object drawn through
    // a translation of minus the rectangle's corner.
    static platform::gpu::RenderTexturePtr getSubTexture(platform::DisplayObject& obj, const platform::Rectangle& rect);
};

}  // namespace pimora

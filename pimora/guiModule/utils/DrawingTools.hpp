#pragma once
// The GUI layer's rasteriser: every picture the element layer makes of a display object
// passes through CreateBitmap, which applies the smoothing setting of the GUI module.
#include <cstdint>

#include "platform/core/ClassInfo.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObject.hpp"

namespace pimora {

class DrawingTools {
public:
    static const platform::ClassInfo& staticClassInfo();
    DrawingTools() = delete;

    // BitmapTools::createBitmap with the paddings, smoothing = GuiModuleSettings::USE_SMOOTHING,
    // transparent, fill 0; an empty bitmap when rasterising fails.
    static platform::BitmapPtr CreateBitmap(platform::DisplayObject& obj, int32_t xPad = 0, int32_t yPad = 0);
};

}  // namespace pimora

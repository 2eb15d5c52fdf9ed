#include "pimora/guiModule/utils/DrawingTools.hpp"

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/utils/BitmapTools.hpp"

namespace pimora {

const platform::ClassInfo& DrawingTools::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.utils::DrawingTools");
    return info;
}

platform::BitmapPtr DrawingTools::CreateBitmap(platform::DisplayObject& obj, int32_t xPad, int32_t yPad) {
    return BitmapTools::createBitmap(obj, xPad, yPad, GuiModuleSettings::USE_SMOOTHING, true, 0);
}

}  // namespace pimora

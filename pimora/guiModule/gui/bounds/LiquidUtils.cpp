/*
 * Computes one scale for both axes so that a picture fits a box without distortion. The bounded
 * form takes its sizes from a display object and a box, and lets a smaller requested scale win.
 */
#include "pimora/guiModule/gui/bounds/LiquidUtils.hpp"

#include "pimora/guiModule/gui/bounds/Bounds.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/display/DisplayObject.hpp"

namespace pimora {

const platform::ClassInfo& LiquidUtils::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gui.bounds::LiquidUtils");
    return info;
}

double LiquidUtils::getScalingFactor(int32_t origWidth, int32_t origHeight, double newWidth, double newHeight) {
    const bool noWidth = std::isnan(newWidth);
    const bool noHeight = std::isnan(newHeight);
    if (noWidth && noHeight)
        throw platform::Error(u"both newWidth & newHeight are NaN. either newWidth or newHeight must be a number!");
    if (noWidth) return newHeight / double(origHeight);
    if (noHeight) return newWidth / double(origWidth);
    // A 200 by 100 source in a 100 by 100 box has ratio 2 against 1, so the width limits it: 0.5,
    // giving 100 by 50.
    if (double(origWidth) / double(origHeight) > newWidth / newHeight) return newWidth / double(origWidth);
    return newHeight / double(origHeight);
}

// A box open on both axes has two NaN sizes, so the error from getScalingFactor passes through to
// the caller.
double LiquidUtils::getBoundedScaling(platform::DisplayObject& dobj, const Bounds& bounds, double scale) {
    const double fit = getScalingFactor(platform::Number::toInt32(dobj.width()), platform::Number::toInt32(dobj.height()),
                                        bounds.width(), bounds.height());
    if (!std::isnan(scale) && scale < fit) return scale;
    return fit;
}

}  // namespace pimora

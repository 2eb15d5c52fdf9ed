/*
 * Works out one uniform factor that makes a picture fit inside a box or cover it, and has
 * BitmapTools build the scaled bitmap. The bitmap operations measure their source, get the factor
 * and pass both on; the remaining ones return the factor without rasterising. An empty box throws
 * before anything is drawn.
 */
#include "pimora/utils/Constrainer.hpp"

#include "pimora/utils/BitmapTools.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(Constrainer, u"utils::Constrainer", nullptr)

namespace {

void checkBox(int32_t w, int32_t h) {
    if (w == 0 && h == 0) throw platform::Error(u"illegal bitmap data");
}

double boxRatio(int32_t w, int32_t h) { return static_cast<double>(w) / h; }  // 0/h = 0, w/0 = inf

}  // namespace

// The relatively longer side decides. For 400 x 200 in a 100 x 100 box, 2 > 1 picks 100 / 400 =
// 0.25, giving 100 x 50.
double Constrainer::fitFactor(double width, double height, int32_t w, int32_t h) {
    checkBox(w, h);
    const double W = w != 0 ? w : width;
    const double H = h != 0 ? h : height;
    return width / height > boxRatio(w, h) ? W / width : H / height;
}

double Constrainer::coverFactor(double width, double height, int32_t w, int32_t h) {
    checkBox(w, h);
    const double W = w != 0 ? w : width;
    const double H = h != 0 ? h : height;
    // The opposite comparison picks the larger factor: 400 x 200 over 100 x 100 gives 0.5, so 200
    // x 100.
    return width / height < boxRatio(w, h) ? W / width : H / height;
}

platform::BitmapPtr Constrainer::constrainBitmapData(const platform::BitmapDataPtr& bmd, int32_t w, int32_t h) {
    const double factor = fitFactor(bmd->width(), bmd->height(), w, h);
    // getScaledBitmap takes a display object, so the data is wrapped in a temporary bitmap.
    auto shown = platform::make<platform::Bitmap>(bmd);
    return BitmapTools::getScaledBitmap(*shown, factor);
}

platform::BitmapPtr Constrainer::cropBitmap(platform::DisplayObject& bmp, int32_t w, int32_t h) {
    return BitmapTools::getScaledBitmap(bmp, coverFactor(bmp.width(), bmp.height(), w, h));
}

platform::BitmapPtr Constrainer::constrainBitmap(platform::DisplayObject& bmp, int32_t w, int32_t h, bool dispose) {
    return BitmapTools::getScaledBitmap(bmp, fitFactor(bmp.width(), bmp.height(), w, h), dispose);
}

double Constrainer::constrainDisplayObj(const platform::DisplayObject& obj, int32_t w, int32_t h) {
    return fitFactor(obj.width(), obj.height(), w, h);
}

double Constrainer::constrainBitmapScale(const platform::Bitmap& bmp, int32_t w, int32_t h) {
    return fitFactor(bmp.width(), bmp.height(), w, h);
}

}  // namespace pimora

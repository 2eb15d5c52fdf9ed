#pragma once
// Fit and cover factors of a picture or display object for a box of w x h (whole numbers, 0:
// no value on that axis), and bitmaps scaled by them. Both 0: platform::Error "illegal bitmap
// data". With W = w (or the object's width), H = h (or its height) and aspect = width/height:
// fit = W/width when aspect > w/h, else H/height; cover = W/width when aspect < w/h, else
// H/height (w/h from the given numbers: 0 when w is 0, infinite when h is 0).
#include <cstdint>

#include "platform/core/ClassInfo.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/DisplayObject.hpp"

namespace pimora {

class Constrainer {
public:
    Constrainer() = delete;

    static const platform::ClassInfo& staticClassInfo();

    static platform::BitmapPtr constrainBitmapData(const platform::BitmapDataPtr& bmd, int32_t w = 0, int32_t h = 0);
    // Scaled to cover the box; nothing is cut off (the caller crops).
    static platform::BitmapPtr cropBitmap(platform::DisplayObject& bmp, int32_t w = 0, int32_t h = 0);
    static platform::BitmapPtr constrainBitmap(platform::DisplayObject& bmp, int32_t w = 0, int32_t h = 0,
                                               bool dispose = false);
    static double constrainDisplayObj(const platform::DisplayObject& obj, int32_t w = 0, int32_t h = 0);
    static double constrainBitmapScale(const platform::Bitmap& bmp, int32_t w = 0, int32_t h = 0);

    static double fitFactor(double width, double height, int32_t w, int32_t h);
    static double coverFactor(double width, double height, int32_t w, int32_t h);
};

}  // namespace pimora

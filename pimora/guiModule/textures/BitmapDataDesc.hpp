#pragma once
// One frame of an atlas sequence: the image name and its (shared, cached) bitmap data.
#include "platform/core/String.hpp"
#include "platform/display/BitmapData.hpp"

namespace pimora {

class BitmapDataDesc {
public:
    BitmapDataDesc(platform::BitmapDataPtr bitmapdata, platform::String name)
        : data(std::move(name)), bitmapdata(std::move(bitmapdata)) {}

    platform::String data;
    platform::BitmapDataPtr bitmapdata;
};

}  // namespace pimora

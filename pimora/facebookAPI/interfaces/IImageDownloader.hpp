#pragma once
// An avatar that arrives later: callers register for its arrival and ask for its two cuts at any
// height.
#include <functional>

#include "platform/display/Bitmap.hpp"

namespace pimora {

class IImageDownloader {
public:
    virtual ~IImageDownloader() = default;
    virtual void submitUpdateFunction(std::function<void()> callback) = 0;
    virtual platform::BitmapPtr getFilletedImage(double height) = 0;
    virtual platform::BitmapPtr getRoundedImage(double height) = 0;
    virtual bool hasPhoto() const = 0;
};

}  // namespace pimora

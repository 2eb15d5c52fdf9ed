#pragma once

namespace platform {

class BitmapData;

// Told whenever the pixels of a BitmapData it shows change, or when it is disposed.
class BitmapDataObserver {
public:
    virtual ~BitmapDataObserver() = default;
    virtual void bitmapDataChanged(BitmapData& data) = 0;
};

}  // namespace platform

#pragma once
// The pictures and animation frames the sprite atlases hold, by name, for the elements that show
// them (bitmaps, animation sheets). The asset manager sits above the elements (it makes bitmap
// elements), so it answers these (AssetsManager.cpp defines them, as its getImg and
// getAnimationSequenceDesc) and an element asks here without depending on it.
#include <cstdint>
#include <optional>
#include <vector>

#include "pimora/guiModule/gui/bounds/Bounds.hpp"
#include "pimora/guiModule/textures/BitmapDataDesc.hpp"
#include "platform/core/String.hpp"
#include "platform/display/Bitmap.hpp"

namespace pimora {

class AtlasPictures {
public:
    AtlasPictures() = delete;

    // AssetsManager::getImg.
    static platform::BitmapPtr image(const platform::String& name, const platform::String& atlasName,
                                     double scalingFactor, bool autoDispose, uint32_t xPadding, uint32_t yPadding,
                                     const std::optional<Bounds>& bounds);
    // AssetsManager::getAnimationSequenceDesc.
    static std::optional<std::vector<BitmapDataDesc>> frames(const platform::String& prefix,
                                                             const platform::String& atlasName, bool autoDispose,
                                                             double scalingFactor);
};

}  // namespace pimora

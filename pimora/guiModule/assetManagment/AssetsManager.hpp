#pragma once
// The registry of named sprite atlases and the lookup front of the element layer. Declared
// here with the lookup that GuiBitmap needs; the atlases themselves (createSpriteAtlas and the
// rest of the registry) are added with the atlas classes.
#include <cstdint>
#include <optional>

#include "pimora/guiModule/gui/bounds/Bounds.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/display/Bitmap.hpp"

namespace pimora {

class AssetsManager {
public:
    static const platform::ClassInfo& staticClassInfo();
    AssetsManager() = delete;

    // The SDK's marker for "no value given" in factors and paddings.
    static constexpr uint32_t NO_VALUE = 4294967295u;

    // A new bitmap of the named image over the atlas's cached bitmap data, or null. A factor of
    // NO_VALUE is the scaling factor, a padding of NO_VALUE the settings' default atlas padding,
    // the empty atlas name the default atlas. Raises the module's not-initialised error before
    // the start-up. No atlas of the name (and no assets integrator): the fatal line
    // "Cant locate image with id '...' in AssetsIntegrator and in atlas named '...'" and null.
    static platform::BitmapPtr getImg(const platform::String& name, const platform::String& atlasName = {},
                                      double scalingFactor = NO_VALUE, bool autoDispose = false,
                                      uint32_t xPadding = NO_VALUE, uint32_t yPadding = NO_VALUE,
                                      const std::optional<Bounds>& bounds = std::nullopt);
};

}  // namespace pimora

#pragma once
// An element that shows one picture: an atlas image looked up by name, or a bitmap handed in.
// The bitmap data is shared, never copied and never released by the element: an atlas image
// belongs to its atlas, a handed-in bitmap's data stays shared with that bitmap.
#include <cstdint>
#include <optional>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/bounds/Bounds.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"

namespace pimora {

class GuiBitmap : public GuiElement {
public:
    PLATFORM_CLASS_INFO
    static constexpr uint32_t NO_VALUE = 4294967295u;

    // A present name (the empty text is the default atlas's name) wins over a bitmap. Raises
    // "No bitmap data supplied in GuiBitmap constructor." with neither, and "Bitmap data
    // supplied in GuiBitmap constructor was invalid." when the source yields no data.
    explicit GuiBitmap(platform::MakeKey makeKey, const std::optional<platform::String>& bitmapName,
                       const platform::String& atlasName = {}, double scalingFactor = NO_VALUE,
                       uint32_t xPadding = NO_VALUE, uint32_t yPadding = NO_VALUE, const platform::String& id = {},
                       const platform::BitmapPtr& bitmap = nullptr, const std::optional<Bounds>& bounds = std::nullopt);

    // An element over that bitmap's data.
    static std::shared_ptr<GuiBitmap> fromBitmap(const platform::BitmapPtr& bitmap, const platform::String& id = {});
    // The same; the factor applies only to atlas images.
    static std::shared_ptr<GuiBitmap> fromImage(const platform::BitmapPtr& bitmap, const platform::String& id = {},
                                                double scalingFactor = NO_VALUE);

    // The shown bitmap (null after destroy).
    const platform::BitmapPtr& bitmap() const { return m_bitmap; }
    // The shown data (null after destroy).
    platform::BitmapDataPtr bitmapData() const;
    // Shows other data in the same bitmap; the previous data is left alone.
    void setBitmapData(const platform::BitmapDataPtr& data);
    void setSmoothing(bool value);

    // A new element with an automatic ID over the same data. After destroy: a plain error.
    std::shared_ptr<GuiBitmap> clone();

    void destroy() override;

private:
    platform::BitmapPtr m_bitmap;
};

using GuiBitmapPtr = std::shared_ptr<GuiBitmap>;

}  // namespace pimora

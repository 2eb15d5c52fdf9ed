#pragma once
// A GPU element showing one image: an atlas picture (cut and scaled by the assets manager, made
// a texture) or the texture of an existing GPU image, shared. Its image is its only child.
#include <cstdint>
#include <memory>
#include <optional>

#include "pimora/guiModule/gpu/StrElement.hpp"
#include "pimora/guiModule/gui/bounds/Bounds.hpp"
#include "pimora/guiModule/gui/interfaces/IClonable.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/gpu/Image.hpp"

namespace pimora {

class StrBitmap : public StrElement, public IClonable {
public:
    PLATFORM_CLASS_INFO
    static constexpr uint32_t NO_VALUE = 4294967295u;

    // With a name, the atlas picture; otherwise the image's texture; neither raises "No bitmap
    // data supplied in GuiBitmap constructor." through the GUI logger. keepTrack has no effect.
    explicit StrBitmap(platform::MakeKey makeKey, const std::optional<platform::String>& bitmapName,
                       const platform::String& atlasName = {}, double scalingFactor = NO_VALUE,
                       uint32_t xPadding = NO_VALUE, uint32_t yPadding = NO_VALUE, const platform::String& id = {},
                       bool keepTrack = false, const platform::gpu::ImagePtr& image = nullptr,
                       const std::optional<Bounds>& bounds = std::nullopt);
    void postConstruct() override;

    // A new texture made from the bitmap's pixels.
    static std::shared_ptr<StrBitmap> fromBitmap(const platform::Bitmap& bitmap, const platform::String& id = {});
    // Shares the image's texture.
    static std::shared_ptr<StrBitmap> fromImage(const platform::gpu::ImagePtr& image, const platform::String& id = {},
                                                double scalingFactor = NO_VALUE);

    const platform::gpu::ImagePtr& image() const { return m_image; }
    void setSmoothing(bool on);
    void setTexture(const platform::gpu::TexturePtr& texture);
    const platform::gpu::TexturePtr& texture() const { return m_texture; }

    // A new bitmap on the same texture (shared); an Error after destroy.
    std::shared_ptr<IClonable> clone() override;
    void destroy() override;

protected:
    platform::gpu::ImagePtr m_image;
    platform::gpu::TexturePtr m_texture;
};

using StrBitmapPtr = std::shared_ptr<StrBitmap>;

}  // namespace pimora

/*
 * Keeps a private pixel buffer that fromBitmapData creates empty and uploadBitmapData fills. Both
 * the first upload and later ones pass through the same size check and raise the same counter.
 * Disposal frees only the buffer, after which uploads throw.
 */
#include "platform/gpu/Texture.hpp"

#include <cmath>

#include "platform/core/Error.hpp"

namespace platform::gpu {

void Texture::checkScale(double scale) {
    // The negated comparison also rejects NaN, which a plain "scale <= 0" would let through.
    if (!(scale > 0) || std::isinf(scale)) throw ArgumentError(u"Texture scale must be a positive number.");
}

std::shared_ptr<Texture> Texture::fromBitmapData(const BitmapData& data, bool generateMipMaps,
                                                 bool optimizeForRenderToTexture, double scale) {
    checkScale(scale);
    // Texture memory always has an alpha channel, whatever the bitmap data had.
    auto pixels = std::make_shared<BitmapData>(data.width(), data.height(), true, 0);
    std::shared_ptr<Texture> t(new Texture(std::move(pixels), scale, generateMipMaps, optimizeForRenderToTexture));
    t->uploadBitmapData(data);
    return t;
}

// m_pixels is declared first and so initialised first; the sizes are read from the member because
// the parameter has been moved from. Keeping them as fields lets width() and height() answer after
// disposal.
Texture::Texture(BitmapDataPtr pixels, double scale, bool mipMapping, bool forRenderTexture)
    : m_pixels(std::move(pixels)), m_nativeWidth(m_pixels->width()), m_nativeHeight(m_pixels->height()),
      m_scale(scale), m_mipMapping(mipMapping), m_forRenderTexture(forRenderTexture) {}

Texture::~Texture() = default;

void Texture::checkAlive() const {
    if (disposed()) throw IllegalOperationError(u"The texture has been disposed.");
}

void Texture::uploadBitmapData(const BitmapData& data) {
    checkAlive();
    if (data.width() != m_nativeWidth || data.height() != m_nativeHeight)
        throw ArgumentError(u"Bitmap data of " + fromUtf8(std::to_string(data.width()) + "x" + std::to_string(data.height())) +
                            u" does not fit a texture of " +
                            fromUtf8(std::to_string(m_nativeWidth) + "x" + std::to_string(m_nativeHeight)) + u".");
    m_pixels->copyPixels(data, data.rect(), Point(0, 0));
    ++m_uploads;
}

void Texture::dispose() {
    // A second call does nothing.
    if (!disposed()) m_pixels->dispose();
}

}  // namespace platform::gpu

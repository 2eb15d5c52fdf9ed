#pragma once
// The GPU 2D framework's texture, in software: the framework lives in platform::gpu because
// its scene graph repeats names of the display tree (sprite, image, stage, display object).
// A texture holds its own copy of the pixels (what an upload to a graphics card would be), so
// a later change of the bitmap data reaches it only through uploadBitmapData. Images and
// whoever else uses a texture share it by shared_ptr: disposing an image never frees the
// texture, and its memory goes with the last owner. dispose() frees the pixels on purpose
// (the atlas that made the texture does so): every image showing it goes blank.
#include <cstdint>
#include <memory>

#include "platform/display/BitmapData.hpp"

namespace platform::gpu {

class Texture {
public:
    // ArgumentError for disposed bitmap data; ArgumentError for a scale that is not > 0.
    static std::shared_ptr<Texture> fromBitmapData(const BitmapData& data, bool generateMipMaps = false,
                                                   bool optimizeForRenderToTexture = false, double scale = 1);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Size in points: native pixels divided by the scale.
    double width() const { return m_nativeWidth / m_scale; }
    double height() const { return m_nativeHeight / m_scale; }
    int nativeWidth() const { return m_nativeWidth; }
    int nativeHeight() const { return m_nativeHeight; }
    double scale() const { return m_scale; }
    bool mipMapping() const { return m_mipMapping; }
    bool optimizedForRenderTexture() const { return m_forRenderTexture; }

    // Replaces the pixels by the data's, which must have the texture's native size
    // (ArgumentError otherwise); IllegalOperationError once the texture is disposed.
    void uploadBitmapData(const BitmapData& data);
    // How many times pixels were uploaded (the first upload included).
    uint64_t uploadCount() const { return m_uploads; }

    void dispose();
    bool disposed() const { return m_pixels->disposed(); }

    // The pixels as premultiplied ARGB (disposed along with the texture). Whoever draws
    // into them calls markChanged().
    BitmapData& pixels() const { return *m_pixels; }

protected:
    Texture(BitmapDataPtr pixels, double scale, bool mipMapping, bool forRenderTexture);
    void checkAlive() const;
    static void checkScale(double scale);

    BitmapDataPtr m_pixels;
    int m_nativeWidth;
    int m_nativeHeight;
    double m_scale;
    bool m_mipMapping;
    bool m_forRenderTexture;
    uint64_t m_uploads = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace platform::gpu

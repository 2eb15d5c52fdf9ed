/*
 * Wraps one GPU image as an element, getting its texture either from an atlas picture or from an
 * image that already exists. The constructor settles the texture and builds a fresh image around
 * it, and postConstruct attaches that image as a child. The two factories both go through the
 * constructor's image branch, and clone goes through fromImage, so copies share a texture but
 * never an image.
 */
#include "pimora/guiModule/gpu/bitmap/StrBitmap.hpp"

#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/core/Error.hpp"
#include "platform/gpu/TextureSmoothing.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(StrBitmap, u"guiModule.gpu.bitmap::StrBitmap", &StrElement::staticClassInfo())

StrBitmap::StrBitmap(platform::MakeKey makeKey, const std::optional<platform::String>& bitmapName,
                     const platform::String& atlasName, double scalingFactor, uint32_t xPadding, uint32_t yPadding,
                     const platform::String& id, bool, const platform::gpu::ImagePtr& image,
                     const std::optional<Bounds>& bounds)
    : StrElement(makeKey, id) {
    if (bitmapName) {
        platform::BitmapPtr picture =
            AssetsManager::getImg(*bitmapName, atlasName, scalingFactor, true, xPadding, yPadding, bounds);
        // Tested before the dereference below, so a missing atlas name ends in an error that names
        // it.
        if (!picture || !picture->bitmapData())
            throw platform::Error(u"No image named '" + *bitmapName + u"' in the sprite atlases");
        m_texture = platform::gpu::Texture::fromBitmapData(*picture->bitmapData());
    } else if (image && image->texture()) {
        m_texture = image->texture();
    } else {
        GuiModuleStatus::logger()->exception(u"No bitmap data supplied in GuiBitmap constructor.", className());
    }
    m_image = platform::make<platform::gpu::Image>(m_texture);
    setSmoothing(GuiModuleSettings::USE_SMOOTHING);
}

void StrBitmap::postConstruct() {
    StrElement::postConstruct();
    addChild(m_image);
}

std::shared_ptr<StrBitmap> StrBitmap::fromBitmap(const platform::Bitmap& bitmap, const platform::String& id) {
    if (!bitmap.bitmapData()) throw platform::ArgumentError(u"The bitmap has no pixels");
    auto image = platform::make<platform::gpu::Image>(platform::gpu::Texture::fromBitmapData(*bitmap.bitmapData()));
    // With no bitmap name the constructor takes only the texture from this image, so the atlas
    // name, scale and paddings are placeholders it doesn't read.
    return platform::make<StrBitmap>(std::nullopt, u"", NO_VALUE, NO_VALUE, NO_VALUE, id, false, image);
}

std::shared_ptr<StrBitmap> StrBitmap::fromImage(const platform::gpu::ImagePtr& image, const platform::String& id,
                                                double scalingFactor) {
    return platform::make<StrBitmap>(std::nullopt, u"", scalingFactor, NO_VALUE, NO_VALUE, id, false, image);
}

void StrBitmap::setSmoothing(bool on) {
    if (m_image) m_image->setSmoothing(on ? platform::gpu::TextureSmoothing::BILINEAR : platform::gpu::TextureSmoothing::NONE);
}

void StrBitmap::setTexture(const platform::gpu::TexturePtr& texture) {
    m_texture = texture;
    // A null texture leaves the image showing its old one, while texture() returns null and
    // clone() throws.
    if (m_image && texture) m_image->setTexture(texture);
}

std::shared_ptr<IClonable> StrBitmap::clone() {
    if (!m_texture || !m_image || !m_image->texture())
        throw platform::Error(
            u"This item cant be cloned. Current StrBitmap has been previously destroyed or does not contain any "
            u"Texture object.");
    // The copy gets the default ID and the global smoothing setting, not this object's.
    return fromImage(m_image);
}

void StrBitmap::destroy() {
    StrElement::destroy();
    if (m_image) m_image->dispose();
    // The texture is released rather than disposed, since clones may still draw with it. Its
    // absence is also what makes clone() refuse afterwards.
    m_texture.reset();
}

}  // namespace pimora

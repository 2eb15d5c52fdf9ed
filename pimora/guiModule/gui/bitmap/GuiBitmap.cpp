/*
 * Shows one picture as an element, taken from a sprite atlas by name or from a supplied bitmap.
 * The constructor reduces both to bitmap data and wraps it in a child Bitmap of its own, which the
 * accessors work through. After destroy that pointer is null: bitmapData answers null, while the
 * setters and clone throw.
 */
#include "pimora/guiModule/gui/bitmap/GuiBitmap.hpp"

#include "pimora/guiModule/gui/bitmap/AtlasPictures.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiBitmap, u"guiModule.gui.bitmap::GuiBitmap", &GuiElement::staticClassInfo())

GuiBitmap::GuiBitmap(platform::MakeKey makeKey, const std::optional<platform::String>& bitmapName,
                     const platform::String& atlasName, double scalingFactor, uint32_t xPadding, uint32_t yPadding,
                     const platform::String& id, const platform::BitmapPtr& bitmap, const std::optional<Bounds>& bounds)
    : GuiElement(makeKey, id) {
    platform::BitmapDataPtr data;
    // A name wins over a supplied bitmap, even when the atlas gives no image for it: the bitmap is
    // no fallback, and data stays null.
    if (bitmapName) {
        platform::BitmapPtr image =
            AtlasPictures::image(*bitmapName, atlasName, scalingFactor, true, xPadding, yPadding, bounds);
        if (image) data = image->bitmapData();
    } else if (bitmap) {
        data = bitmap->bitmapData();
    } else {
        logger()->exception(u"No bitmap data supplied in GuiBitmap constructor.", staticClassInfo().qualifiedName());
    }
    if (!data)
        logger()->exception(u"Bitmap data supplied in GuiBitmap constructor was invalid.",
                            staticClassInfo().qualifiedName());
    // A new Bitmap is made around the data, so the one passed in is not added as a child and keeps
    // its own place in the display tree.
    m_bitmap = platform::make<platform::Bitmap>(data);
    addChild(m_bitmap);
    m_bitmap->setSmoothing(GuiModuleSettings::USE_SMOOTHING);
}

std::shared_ptr<GuiBitmap> GuiBitmap::fromBitmap(const platform::BitmapPtr& bitmap, const platform::String& id) {
    // Without a name the constructor does not read the atlas name, scaling factor or paddings, so
    // placeholders are enough.
    return platform::make<GuiBitmap>(std::nullopt, u"", NO_VALUE, NO_VALUE, NO_VALUE, id, bitmap);
}

std::shared_ptr<GuiBitmap> GuiBitmap::fromImage(const platform::BitmapPtr& bitmap, const platform::String& id, double) {
    return fromBitmap(bitmap, id);
}

platform::BitmapDataPtr GuiBitmap::bitmapData() const { return m_bitmap ? m_bitmap->bitmapData() : nullptr; }

void GuiBitmap::setBitmapData(const platform::BitmapDataPtr& data) {
    if (!m_bitmap) throw platform::TypeError(u"GuiBitmap has been destroyed: it shows no bitmap");
    m_bitmap->setBitmapData(data);
}

void GuiBitmap::setSmoothing(bool value) {
    if (!m_bitmap) throw platform::TypeError(u"GuiBitmap has been destroyed: it shows no bitmap");
    m_bitmap->setSmoothing(value);
}

std::shared_ptr<GuiBitmap> GuiBitmap::clone() {
    if (!m_bitmap || !m_bitmap->bitmapData())
        throw platform::Error(
            u"This item cant be cloned. Current GuiBitmap has been previously destroyed or does not contain any "
            u"BitmapData object.");
    // Only the bitmap data is handed on, so the element's position, tooltip and smoothing setting
    // are not carried over to the clone.
    return fromBitmap(platform::make<platform::Bitmap>(m_bitmap->bitmapData()));
}

void GuiBitmap::destroy() {
    GuiElement::destroy();
    m_bitmap.reset();
}

}  // namespace pimora

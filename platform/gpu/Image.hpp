#pragma once
// A display object that shows a texture over its own rectangle. The rectangle is the
// texture's size (in points) when the image is made or readjustSize() is called; a new texture
// is stretched over the old rectangle until then. The image shares its texture: dispose() lets
// go of it and never frees it.
#include "platform/display/BitmapDataObserver.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/gpu/Texture.hpp"
#include "platform/gpu/TextureSmoothing.hpp"

namespace platform::gpu {

class Image : public DisplayObject, private BitmapDataObserver {
public:
    // ArgumentError for a null texture.
    explicit Image(platform::MakeKey makeKey, TexturePtr texture);
    ~Image() override;

    // Null after dispose().
    const TexturePtr& texture() const { return m_texture; }
    // ArgumentError for a null texture.
    void setTexture(TexturePtr texture);
    // The rectangle takes the texture's size.
    void readjustSize();
    // TextureSmoothing: "none", "bilinear" (the default) or "trilinear"; ArgumentError otherwise.
    const String& smoothing() const { return m_smoothing; }
    void setSmoothing(StringView mode);
    // Lets go of the texture (which others may still show); the image draws nothing afterwards.
    void dispose();

    std::optional<Rectangle> contentBounds(bool withStrokes) const override;
    void renderContent(cairo_t* cr, const RenderContext& ctx) override;
    bool hitTestLocal(double x, double y) const override;

    // Properties by name: this class's and its bases', through the setters above.
    static const PropertyTable& properties();

protected:
    const PropertyTable& propertyTable() const override { return properties(); }

private:
    void bitmapDataChanged(BitmapData&) override { invalidate(); }
    void watch(const TexturePtr& texture);
    void unwatch();

    TexturePtr m_texture;
    double m_width = 0;
    double m_height = 0;
    String m_smoothing = TextureSmoothing::BILINEAR;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace platform::gpu

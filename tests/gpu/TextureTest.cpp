/*
 * Pins down how textures hold pixels and how images show them. The tests build solid-coloured
 * bitmap data, copy it into a texture, wrap the texture in images and read colours back, either
 * from the texture's own pixels or by drawing into transparent bitmap data. Textures are shared
 * between images, so ownership, disposal and re-upload are checked from both sides. A version
 * counter on display objects shows whether a texture change reached the images and their parent.
 * The last two tests cover image size and smoothing.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/gpu/Image.hpp"
#include "platform/gpu/Texture.hpp"

using namespace platform;
using namespace platform::gpu;

namespace {

BitmapDataPtr solid(int w, int h, uint32_t argb) { return std::make_shared<BitmapData>(w, h, true, argb); }

// The image drawn into fresh transparent bitmap data at its own size, read at (x, y).
uint32_t drawn(Image& image, int x, int y, int w = 40, int h = 40) {
    // The target starts fully transparent, so a result of 0 means the image put nothing at that
    // point.
    BitmapData out(w, h, true, 0);
    out.draw(image);
    return out.getPixel32(x, y);
}

}  // namespace

TEST(GpuTexture, HoldsItsOwnCopyOfThePixels) {
    auto source = solid(8, 4, 0xFFFF0000);
    auto t = Texture::fromBitmapData(*source);
    EXPECT_EQ(t->nativeWidth(), 8);
    EXPECT_EQ(t->nativeHeight(), 4);
    EXPECT_EQ(t->width(), 8);
    EXPECT_EQ(t->uploadCount(), 1u);
    EXPECT_FALSE(t->disposed());
    source->fillRect(source->rect(), 0xFF00FF00);
    EXPECT_EQ(t->pixels().getPixel32(1, 1), 0xFFFF0000u);  // not seen until uploaded
    t->uploadBitmapData(*source);
    EXPECT_EQ(t->pixels().getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(t->uploadCount(), 2u);
    // The source may go: the texture keeps its pixels.
    source->dispose();
    EXPECT_EQ(t->pixels().getPixel32(1, 1), 0xFF00FF00u);
    // Disposed bitmap data is refused as a source, although the texture made from it earlier stays
    // usable.
    EXPECT_THROW(Texture::fromBitmapData(*source), ArgumentError);
}

TEST(GpuTexture, SizesScalesAndUploadChecks) {
    // Native size, scale and expected size, which is the native size divided by the scale: 9 x 3
    // at 0.5 gives 18 x 6.
    struct Case {
        int w, h;
        double scale;
        double pw, ph;
    } cases[] = {{8, 4, 1, 8, 4}, {8, 4, 2, 4, 2}, {9, 3, 0.5, 18, 6}};
    for (auto& c : cases) {
        // The bitmap data is a temporary that dies at the end of this statement, which works
        // because the texture has copied its pixels.
        auto t = Texture::fromBitmapData(*solid(c.w, c.h, 0xFF000000), false, false, c.scale);
        EXPECT_EQ(t->width(), c.pw);
        EXPECT_EQ(t->height(), c.ph);
        EXPECT_EQ(t->scale(), c.scale);
        // An upload has to match the native size, not the scaled one; one extra column or row is
        // enough to be refused.
        EXPECT_THROW(t->uploadBitmapData(*solid(c.w + 1, c.h, 0)), ArgumentError);
        EXPECT_THROW(t->uploadBitmapData(*solid(c.w, c.h + 1, 0)), ArgumentError);
    }
    for (double bad : {0.0, -1.0, double(NAN), double(INFINITY)})
        EXPECT_THROW(Texture::fromBitmapData(*solid(2, 2, 0), false, false, bad), ArgumentError) << bad;
    auto t = Texture::fromBitmapData(*solid(2, 2, 0), true, true);
    EXPECT_TRUE(t->mipMapping());
    EXPECT_TRUE(t->optimizedForRenderTexture());
    // Texture memory has alpha even when the bitmap data had none.
    auto opaque = Texture::fromBitmapData(BitmapData(2, 2, false, 0xFF123456));
    opaque->uploadBitmapData(*solid(2, 2, 0x80FFFFFF));
    // The shift leaves only the alpha byte, so the 0x80 of the upload has survived.
    EXPECT_EQ(opaque->pixels().getPixel32(0, 0) >> 24, 0x80u);
}

TEST(GpuTexture, ASharedTextureOutlivesTheImagesThatDisposeOfIt) {
    // A weak pointer watches the texture's lifetime without being an owner itself.
    std::weak_ptr<Texture> weak;
    {
        auto t = Texture::fromBitmapData(*solid(10, 10, 0xFF0000FF));
        weak = t;
        auto a = make<Image>(t);
        auto b = make<Image>(t);
        EXPECT_EQ(drawn(*a, 5, 5), 0xFF0000FFu);
        a->dispose();
        EXPECT_EQ(a->texture(), nullptr);
        EXPECT_FALSE(t->disposed());
        EXPECT_EQ(drawn(*a, 5, 5), 0u);  // nothing to show
        EXPECT_EQ(drawn(*b, 5, 5), 0xFF0000FFu);
        // Image a has already let go, so this leaves b as the sole owner. With t still held, the
        // expiry check after b's disposal would fail.
        t.reset();
        EXPECT_FALSE(weak.expired());  // b still holds it
        b->dispose();
        EXPECT_TRUE(weak.expired());  // the last owner let go
        // A disposed image takes a texture again.
        a->setTexture(Texture::fromBitmapData(*solid(10, 10, 0xFF00FF00)));
        EXPECT_EQ(drawn(*a, 5, 5), 0xFF00FF00u);
    }
    EXPECT_TRUE(weak.expired());
}

TEST(GpuTexture, DisposingTheTextureBlanksEveryImageShowingIt) {
    auto t = Texture::fromBitmapData(*solid(10, 10, 0xFFFFFF00));
    auto parent = make<Sprite>();
    auto a = make<Image>(t);
    auto b = make<Image>(t);
    b->setX(10);
    parent->addChild(a);
    parent->addChild(b);
    // Read after both children are attached, so that growth seen later comes from the disposal and
    // not from building the tree.
    const uint64_t v0 = parent->version();
    t->dispose();
    EXPECT_TRUE(t->disposed());
    EXPECT_GT(parent->version(), v0);  // both redraw
    BitmapData out(20, 10, true, 0);
    out.draw(*parent);
    // Looks for pixels whose alpha is not 0. An empty rectangle covers both images at once, a at x
    // 0 to 9 and b at x 10 to 19.
    EXPECT_EQ(out.getColorBoundsRect(0xFF000000, 0, false), Rectangle());
    EXPECT_THROW(t->uploadBitmapData(*solid(10, 10, 0)), IllegalOperationError);
    t->dispose();  // twice is harmless
}

TEST(GpuTexture, AReuploadReachesTheImagesAlreadyShowingIt) {
    auto t = Texture::fromBitmapData(*solid(10, 10, 0));  // a transparent placeholder
    auto image = make<Image>(t);
    EXPECT_EQ(drawn(*image, 5, 5), 0u);
    const uint64_t v0 = image->version();
    auto picture = solid(10, 10, 0xFF336699);
    // Columns 0 to 4 turn red and 5 to 9 keep the blue, so the samples at x 2 and x 7 fall on
    // either side of the split.
    picture->fillRect(Rectangle(0, 0, 5, 10), 0xFFCC0000);
    t->uploadBitmapData(*picture);
    EXPECT_GT(image->version(), v0);
    EXPECT_EQ(drawn(*image, 2, 5), 0xFFCC0000u);
    EXPECT_EQ(drawn(*image, 7, 5), 0xFF336699u);
}

TEST(GpuImage, SizeFollowsTheTextureOnlyWhenReadjusted) {
    auto small = Texture::fromBitmapData(*solid(10, 5, 0xFF0000FF));
    auto big = Texture::fromBitmapData(*solid(30, 20, 0xFF00FF00), false, false, 2);  // 15 x 10 points
    auto image = make<Image>(small);
    EXPECT_EQ(image->width(), 10);
    EXPECT_EQ(image->height(), 5);
    image->setTexture(big);
    EXPECT_EQ(image->texture(), big);
    EXPECT_EQ(image->width(), 10);  // the new texture is stretched over the old rectangle
    EXPECT_EQ(drawn(*image, 9, 4), 0xFF00FF00u);
    // x 12 lies inside the new texture's 15 points but outside the old width of 10, so a
    // transparent pixel proves the size was not taken over.
    EXPECT_EQ(drawn(*image, 12, 4), 0u);
    image->readjustSize();
    EXPECT_EQ(image->width(), 15);
    EXPECT_EQ(image->height(), 10);
    EXPECT_EQ(drawn(*image, 14, 9), 0xFF00FF00u);
    // Placed and scaled as any display object.
    image->setScaleX(2);
    EXPECT_EQ(image->width(), 30);
    EXPECT_THROW(image->setTexture(nullptr), ArgumentError);
    EXPECT_THROW(make<Image>(nullptr), ArgumentError);
    // Hit testing uses local coordinates, where the width is still 15 despite the doubled scale.
    // The right edge is exclusive: 14 hits and 15 misses.
    EXPECT_TRUE(image->hitTestLocal(14, 9));
    EXPECT_FALSE(image->hitTestLocal(15, 9));
}

TEST(GpuImage, SmoothingModes) {
    // Two texels, red and blue, stretched over 20 pixels.
    auto data = solid(2, 1, 0xFFFF0000);
    data->setPixel32(1, 0, 0xFF0000FF);
    auto image = make<Image>(Texture::fromBitmapData(*data));
    image->setWidth(20);
    EXPECT_EQ(image->smoothing(), TextureSmoothing::BILINEAR);
    struct Case {
        const char16_t* mode;
        bool sharp;
    } cases[] = {{TextureSmoothing::NONE, true}, {TextureSmoothing::BILINEAR, false}, {TextureSmoothing::TRILINEAR, false}};
    for (auto& c : cases) {
        image->setSmoothing(c.mode);
        EXPECT_EQ(image->getProperty(u"smoothing").toString(), c.mode);
        BitmapData out(20, 1, true, 0);
        // Passing the image's matrix carries the tenfold stretch into the output, which puts the
        // border between the texels at x 10.
        out.draw(*image, image->matrix());
        // The centre of pixel 9 is 9.5, or 0.95 in texels, between texel centres 0.5 and 1.5.
        // Linear mixing gives about 55% red (140) and 45% blue (115), both above the 0x40 limit.
        const uint32_t edge = out.getPixel32(9, 0);
        if (c.sharp) {
            EXPECT_EQ(edge, 0xFFFF0000u);
            EXPECT_EQ(out.getPixel32(10, 0), 0xFF0000FFu);
        } else {
            // Between the texels the colours mix.
            EXPECT_GT((edge >> 16) & 0xFF, 0x40u) << std::hex << edge;
            EXPECT_GT(edge & 0xFF, 0x40u) << std::hex << edge;
        }
    }
    EXPECT_THROW(image->setSmoothing(u"blurry"), ArgumentError);
    EXPECT_THROW(image->setProperty(u"smoothing", Value(u"sharp")), ArgumentError);
    // Neither rejected write, by setter or by property name, replaced the mode left by the last
    // case.
    EXPECT_EQ(image->smoothing(), TextureSmoothing::TRILINEAR);
}

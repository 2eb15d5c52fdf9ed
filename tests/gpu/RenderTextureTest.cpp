/*
 * Draws shapes, sprites and images into render textures and reads the result back as ARGB pixels.
 * The checks run from placement and scale, through what stays between draws and what clearing
 * leaves, to a texture drawn into itself, and end with refused sizes and use after dispose.
 * Expected values sit on both sides of an edge, so a result that is off by one pixel shows.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/gpu/Image.hpp"
#include "platform/gpu/RenderTexture.hpp"

using namespace platform;
using namespace platform::gpu;

namespace {

// A shape with a filled rectangle.
ShapePtr rect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto s = make<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// The coordinates count native pixels, not points: at scale 2 the point (4, 4) is read at (8, 8).
uint32_t at(const RenderTexture& t, int x, int y) { return t.pixels().getPixel32(x, y); }

}  // namespace

TEST(GpuRenderTexture, AShapeDrawnIntoItIsThereByPixel) {
    auto shape = rect(0, 0, 10, 6, 0xFF0000);
    shape->setX(5);
    shape->setY(2);
    struct Case {
        const char* name;
        std::optional<Matrix> matrix;
        int left, top;  // where the rectangle lands
    } cases[] = {
        {"its own placement", std::nullopt, 5, 2},
        {"a given matrix, placement ignored", Matrix(1, 0, 0, 1, 12, 10), 12, 10},
        {"no translation", Matrix(), 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = RenderTexture::create(32, 20);
        EXPECT_EQ(at(*t, 0, 0), 0u);  // starts transparent
        // An empty matrix and an identity matrix differ: the first uses the shape's own x and y
        // and lands at (5, 2), the second replaces them and lands at (0, 0).
        t->draw(*shape, c.matrix);
        // The rectangle is 10 by 6, so its last filled pixel is at left + 9, top + 5. Placed at
        // (5, 2) it ends at (14, 7), and column 15 and row 8 must be empty.
        EXPECT_EQ(at(*t, c.left, c.top), 0xFFFF0000u);
        EXPECT_EQ(at(*t, c.left + 9, c.top + 5), 0xFFFF0000u);
        EXPECT_EQ(at(*t, c.left + 10, c.top + 3), 0u);
        EXPECT_EQ(at(*t, c.left + 3, c.top + 6), 0u);
        // With left at 0 there is no column before the rectangle to look at.
        if (c.left > 0) {
            EXPECT_EQ(at(*t, c.left - 1, c.top), 0u);
        }
    }
}

TEST(GpuRenderTexture, ScaleAlphaAndAScaledMatrix) {
    auto shape = rect(0, 0, 4, 4, 0x00FF00);
    // Scale 2: 10 x 10 points are 20 x 20 pixels, and the square covers 8 x 8 of them.
    auto t = RenderTexture::create(10, 10, true, 2);
    EXPECT_EQ(t->nativeWidth(), 20);
    EXPECT_EQ(t->width(), 10);
    t->draw(*shape, Matrix());
    EXPECT_EQ(at(*t, 7, 7), 0xFF00FF00u);
    EXPECT_EQ(at(*t, 8, 8), 0u);
    // Native pixels round up.
    EXPECT_EQ(RenderTexture::create(10.2, 3, true, 1)->nativeWidth(), 11);
    // The object's alpha times the draw's.
    auto faded = RenderTexture::create(4, 4);
    shape->setAlpha(0.5);
    faded->draw(*shape, Matrix(), 0.5);
    // 0.5 times 0.5 is 0.25, and a quarter of 255 is about 64. Alpha is the top byte, hence the
    // shift; the tolerance allows for rounding.
    EXPECT_NEAR(double(at(*faded, 1, 1) >> 24), 64, 2);
    // A matrix that scales draws the shape larger.
    auto big = RenderTexture::create(16, 16);
    // The shape still has alpha 0.5 from the check above, which would spoil the opaque colour
    // expected here. At scale 3 the 4 pixel square covers 0 to 11, so 12 is the first empty pixel.
    shape->setAlpha(1);
    big->draw(*shape, Matrix(3, 0, 0, 3, 0, 0));
    EXPECT_EQ(at(*big, 11, 11), 0xFF00FF00u);
    EXPECT_EQ(at(*big, 12, 12), 0u);
}

TEST(GpuRenderTexture, PersistenceAndClear) {
    auto left = rect(0, 0, 4, 4, 0xFF0000);
    // The squares do not overlap, so x 1 tells what became of the first draw and x 7 what the
    // second one did.
    auto right = rect(6, 0, 4, 4, 0x0000FF);
    auto kept = RenderTexture::create(10, 4, true);
    kept->draw(*left);
    kept->draw(*right);
    EXPECT_EQ(at(*kept, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(at(*kept, 7, 1), 0xFF0000FFu);
    EXPECT_TRUE(kept->isPersistent());
    auto fresh = RenderTexture::create(10, 4, false);
    fresh->draw(*left);
    fresh->draw(*right);
    EXPECT_EQ(at(*fresh, 1, 1), 0u);  // cleared before the second draw
    EXPECT_EQ(at(*fresh, 7, 1), 0xFF0000FFu);
    // Colour and alpha are separate arguments: 0x123456 with alpha 1 reads back as 0xFF123456.
    // Without arguments the texture goes back to transparent.
    kept->clear(0x123456, 1);
    EXPECT_EQ(at(*kept, 1, 1), 0xFF123456u);
    kept->clear();
    EXPECT_EQ(at(*kept, 7, 1), 0u);
}

TEST(GpuRenderTexture, ImagesShowItAndCanBeDrawnBackIntoIt) {
    auto t = RenderTexture::create(20, 10);
    auto image = make<Image>(t);
    EXPECT_EQ(image->width(), 20);
    auto tree = make<Sprite>();
    tree->addChild(rect(0, 0, 5, 5, 0xFF0000));
    auto inner = rect(0, 0, 5, 5, 0x0000FF);
    inner->setX(10);
    tree->addChild(inner);
    // No setter of the image is called between the two readings, so the rise has to come from the
    // draw into the shared texture.
    const uint64_t v0 = image->version();
    t->draw(*tree);
    EXPECT_GT(image->version(), v0);  // the image redraws with the new pixels
    BitmapData out(20, 10, true, 0);
    out.draw(*image);
    EXPECT_EQ(out.getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(out.getPixel32(12, 2), 0xFF0000FFu);
    EXPECT_EQ(out.getPixel32(7, 2), 0u);
    // The image of the texture drawn into the texture itself, moved down: it reads the pixels
    // as they were before the draw.
    t->draw(*image, Matrix(1, 0, 0, 1, 0, 5));
    EXPECT_EQ(at(*t, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(at(*t, 2, 7), 0xFFFF0000u);
    EXPECT_EQ(at(*t, 12, 7), 0xFF0000FFu);
    // Shifted onto itself by one pixel: each pixel takes its left neighbour's old colour, so
    // a stripe pattern moves instead of smearing.
    auto strip = RenderTexture::create(16, 1);
    // Even columns are red and odd ones green. They are written directly instead of through draw,
    // so the change is marked by hand afterwards.
    for (int x = 0; x < 16; ++x) strip->pixels().setPixel32(x, 0, x % 2 ? 0xFF00FF00 : 0xFFFF0000);
    strip->pixels().markChanged();
    auto stripImage = make<Image>(strip);
    // Smoothing could blend neighbouring stripes, and the check below compares exact colours.
    stripImage->setSmoothing(TextureSmoothing::NONE);
    strip->draw(*stripImage, Matrix(1, 0, 0, 1, 1, 0));
    // Starts at 1 because column 0 has no left neighbour. Column 1 must be red and column 2 green;
    // a draw that read its own output would carry the red of column 0 on to the right.
    for (int x = 1; x < 16; ++x) EXPECT_EQ(at(*strip, x, 0), x % 2 ? 0xFFFF0000u : 0xFF00FF00u) << x;
}

TEST(GpuRenderTexture, RefusesBadSizesAndDisposedUse) {
    // Naming the tuple type in the first entry lets the compiler deduce it for the other braces.
    // NaN needs its own row because comparisons such as w <= 0 are false for it.
    for (auto [w, h, s] : {std::tuple{0.0, 5.0, 1.0}, {5.0, -1.0, 1.0}, {double(NAN), 5.0, 1.0}, {5.0, 5.0, 0.0}, {double(INFINITY), 5.0, 1.0}})
        EXPECT_THROW(RenderTexture::create(w, h, true, s), ArgumentError) << w << "x" << h << "@" << s;
    try {
        // 9000 by 10 is just 90,000 pixels, so it is the limit on a side that refuses it, not the
        // total.
        RenderTexture::create(9000, 10);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message, u"A bitmap needs 1 to 8191 pixels a side and at most 16,777,215 pixels in all.");
    }
    auto t = RenderTexture::create(4, 4);
    auto shape = rect(0, 0, 2, 2, 0xFF0000);
    // Bad sizes are argument errors, while use after dispose is an illegal operation, for clear as
    // well as for draw.
    t->dispose();
    EXPECT_THROW(t->draw(*shape), IllegalOperationError);
    EXPECT_THROW(t->clear(), IllegalOperationError);
}

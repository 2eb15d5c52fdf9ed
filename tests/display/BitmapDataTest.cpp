/*
 * Exercises a pixel bitmap through its public calls: size limits, single pixels, fills, copies,
 * drawing, filters and picture files. Colours go in and out as ARGB with straight alpha, and an
 * opaque bitmap reports full alpha whatever it is given. Areas that reach outside are clipped, and
 * far or non-finite positions change nothing, whereas bad sizes and use after disposal throw.
 * Changes raise a version number and notify observers. Several tests use one bitmap as source and
 * target, where the pixels must be read as they were before the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/Error.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapDataObserver.hpp"
#include "platform/display/BlurFilter.hpp"
#include "platform/display/DropShadowFilter.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/display/Sprite.hpp"
#include "tests/support/TempDir.hpp"

using namespace platform;

namespace {

// The message of the ArgumentError f throws; empty when it throws none.
String argumentErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ArgumentError& e) {
        return e.message;
    }
    return {};
}

// These texts are compared whole, so rewording a message in the library means changing it here
// too.
const String kBadSize = u"A bitmap needs 1 to 8191 pixels a side and at most 16,777,215 pixels in all.";
const String kDisposed = u"The bitmap data has been disposed.";

}  // namespace

TEST(BitmapData, SizeLimits) {
    // Both the side and the area are limited. 8191 x 2048 is 16,775,168 pixels and fits; 4096 x
    // 4096 is 16,777,216, one more than allowed, though each side is fine.
    struct Case { int w, h; bool ok; } cases[] = {
        {1, 1, true}, {8191, 1, true}, {8191, 2048, true}, {4096, 4095, true}, {4096, 4096, false},
        {0, 10, false}, {10, -1, false}, {8192, 1, false}, {1, 8192, false}, {4096, 4097, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(argumentErrorOf([&] { BitmapData b(c.w, c.h); }), c.ok ? String() : kBadSize)
            << c.w << "x" << c.h;
    }
}

TEST(BitmapData, PixelsAreStraightArgbAtTheApi) {
    BitmapData t(4, 4, true, 0x80FF0000);
    EXPECT_TRUE(t.transparent());
    EXPECT_EQ(t.getPixel32(0, 0), 0x80FF0000u);
    // The short form leaves out the alpha byte.
    EXPECT_EQ(t.getPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(t.getPixel32(-1, 0), 0u);  // outside
    EXPECT_EQ(t.getPixel32(4, 0), 0u);
    // Partly transparent colours come back exactly, but with zero alpha no colour is kept:
    // transparent white reads as 0.
    struct Case { uint32_t in, out; } cases[] = {
        {0xFF123456, 0xFF123456}, {0x80FF8000, 0x80FF8000}, {0x00FFFFFF, 0x00000000}, {0x40FFFFFF, 0x40FFFFFF},
    };
    for (auto& c : cases) {
        t.setPixel32(1, 1, c.in);
        EXPECT_EQ(t.getPixel32(1, 1), c.out) << std::hex << c.in;
    }
    // setPixel keeps the alpha it finds.
    t.setPixel32(2, 2, 0x80000000);
    t.setPixel(2, 2, 0x00FF00);
    EXPECT_EQ(t.getPixel32(2, 2), 0x8000FF00u);
    t.setPixel32(9, 9, 0xFFFFFFFF);  // outside: nothing
    // An opaque bitmap ignores alpha everywhere.
    BitmapData o(2, 2, false, 0x00112233);
    EXPECT_FALSE(o.transparent());
    EXPECT_EQ(o.getPixel32(0, 0), 0xFF112233u);
    o.setPixel32(1, 1, 0x10445566);
    EXPECT_EQ(o.getPixel32(1, 1), 0xFF445566u);
}

TEST(BitmapData, FillRectClipsToTheBitmap) {
    BitmapData b(10, 10, true, 0);
    // From -5 with a size of 8 the rectangle ends before 3, so pixels 0 to 2 are filled and 3 is
    // not.
    b.fillRect(Rectangle(-5, -5, 8, 8), 0xFF00FF00);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(2, 2), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(3, 3), 0u);
    b.fillRect(Rectangle(8, 8, 100, 100), 0x8000FF00);
    EXPECT_EQ(b.getPixel32(9, 9), 0x8000FF00u);
    b.fillRect(Rectangle(20, 20, 5, 5), 0xFFFFFFFF);  // entirely outside
    // A width that is not a number fills nothing; the pixel at 5,5 would show it otherwise.
    b.fillRect(Rectangle(0, 0, NAN, 5), 0xFFFFFFFF);
    EXPECT_EQ(b.getPixel32(5, 5), 0u);
    EXPECT_EQ(b.rect(), Rectangle(0, 0, 10, 10));
}

TEST(BitmapData, CopyPixelsReplacesOrMerges) {
    BitmapData src(4, 4, true, 0x80FF0000);
    BitmapData dst(6, 6, true, 0xFF0000FF);
    // Without the merge flag the source pixels overwrite the target, so an opaque pixel can become
    // half transparent.
    dst.copyPixels(src, Rectangle(0, 0, 2, 2), Point(1, 1));
    EXPECT_EQ(dst.getPixel32(1, 1), 0x80FF0000u);  // replaced, alpha included
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(dst.getPixel32(3, 3), 0xFF0000FFu);
    // With the last argument true the source is blended over the target. Red at alpha 0x80 over
    // opaque blue gives about 128 red and 127 blue at full alpha; the tolerance allows for
    // rounding.
    dst.copyPixels(src, Rectangle(0, 0, 2, 2), Point(3, 3), nullptr, {}, true);
    uint32_t merged = dst.getPixel32(3, 3);
    EXPECT_EQ(merged >> 24, 0xFFu);
    EXPECT_NEAR(int((merged >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(int(merged & 0xFF), 127, 2);
    // Parts of the rectangle outside the source are left out; the rest lands where it would.
    BitmapData fresh(6, 6, true, 0xFF0000FF);
    // Only source pixels 0 and 1 exist in this rectangle of -2 to 1. They must move by the same 2
    // that was cut off, landing on 3 and 4; clipping without that shift would put them on 1 and 2.
    fresh.copyPixels(src, Rectangle(-2, -2, 4, 4), Point(1, 1));
    EXPECT_EQ(fresh.getPixel32(2, 2), 0xFF0000FFu);
    EXPECT_EQ(fresh.getPixel32(3, 3), 0x80FF0000u);
    EXPECT_EQ(fresh.getPixel32(4, 4), 0x80FF0000u);
    EXPECT_EQ(fresh.getPixel32(5, 5), 0xFF0000FFu);
    fresh.copyPixels(src, Rectangle(0, 0, 4, 4), Point(4, 4));  // past the destination's edge
    EXPECT_EQ(fresh.getPixel32(5, 5), 0x80FF0000u);
    // An alpha bitmap scales the source's alpha.
    BitmapData mask(2, 2, true, 0x80000000);
    BitmapData opaque(2, 2, true, 0xFFFFFFFF);
    BitmapData out(2, 2, true, 0);
    // Full alpha scaled by the mask's 0x80 gives 0x80. The mask's colour plays no part in the
    // alpha checked here.
    out.copyPixels(opaque, Rectangle(0, 0, 2, 2), Point(), &mask, Point());
    EXPECT_EQ(out.getPixel32(0, 0) >> 24, 0x80u);
    // Copying a bitmap onto itself, overlapping.
    BitmapData self(4, 1, true, 0);
    // Each pixel stores its own column in the blue byte, so a copied pixel tells where it came
    // from.
    for (int x = 0; x < 4; ++x) self.setPixel32(x, 0, 0xFF000000 | uint32_t(x));
    // Source and target overlap by two pixels. A plain left-to-right copy would read pixels it had
    // just written and spread 0 along the row; pixel 3 must hold 2.
    self.copyPixels(self, Rectangle(0, 0, 3, 1), Point(1, 0));
    EXPECT_EQ(self.getPixel32(1, 0), 0xFF000000u);
    EXPECT_EQ(self.getPixel32(3, 0), 0xFF000002u);
}

TEST(BitmapData, ColorBoundsRect) {
    BitmapData b(20, 10, true, 0);
    b.fillRect(Rectangle(3, 2, 5, 4), 0xFF00FF00);
    b.setPixel32(15, 8, 0x01000000);
    // The search masks each pixel and, with the last argument false, takes those that differ from
    // the colour, here any with alpha. The fill covers x 3 to 7 and y 2 to 5, and the single pixel
    // at 15,8 stretches the box to 13 by 7. Even an alpha of 1 counts.
    EXPECT_EQ(b.getColorBoundsRect(0xFF000000, 0, false), Rectangle(3, 2, 13, 7));
    EXPECT_EQ(b.getColorBoundsRect(0xFFFFFFFF, 0xFF00FF00, true), Rectangle(3, 2, 5, 4));
    // No match gives an empty rectangle at the origin.
    EXPECT_EQ(b.getColorBoundsRect(0xFFFFFFFF, 0xFFABCDEF, true), Rectangle(0, 0, 0, 0));
    BitmapData none(5, 5, true, 0);
    EXPECT_EQ(none.getColorBoundsRect(0xFF000000, 0, false), Rectangle(0, 0, 0, 0));
}

TEST(BitmapData, CloneIsIndependentAndDisposeEndsEverything) {
    BitmapData b(3, 3, true, 0xFF112233);
    auto c = b.clone();
    // Writing to the copy must leave the first bitmap as it was, so the pixels cannot be shared.
    c->setPixel32(0, 0, 0);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF112233u);
    EXPECT_EQ(c->getPixel32(1, 1), 0xFF112233u);
    EXPECT_TRUE(c->transparent());
    c->dispose();
    EXPECT_TRUE(c->disposed());
    // The last two calls run on a live bitmap and only read from the disposed one; a disposed
    // source is refused like a disposed target.
    for (auto& op : std::vector<std::function<void()>>{
             [&] { c->width(); }, [&] { c->getPixel32(0, 0); }, [&] { c->setPixel32(0, 0, 1); },
             [&] { c->fillRect(Rectangle(0, 0, 1, 1), 0); }, [&] { c->clone(); },
             [&] { b.copyPixels(*c, Rectangle(0, 0, 1, 1), Point()); }, [&] { b.draw(*c); }})
        EXPECT_EQ(argumentErrorOf(op), kDisposed);
    c->dispose();  // twice is harmless
}

TEST(BitmapData, ChangesAreCountedAndTold) {
    struct Counter : BitmapDataObserver {
        int calls = 0;
        void bitmapDataChanged(BitmapData&) override { ++calls; }
    } counter;
    BitmapData b(2, 2);
    b.addObserver(&counter);
    b.addObserver(&counter);  // once
    uint64_t v = b.version();
    b.setPixel32(0, 0, 0);
    // This writes the value the pixel already holds and still counts as a change: what matters is
    // the call, not a difference in pixels.
    b.fillRect(Rectangle(0, 0, 1, 1), 0);
    b.lock();
    b.unlock();
    // Two writes give two steps and two notices. Locking and unlocking add none, and a second
    // registration of the same observer does not double the calls.
    EXPECT_EQ(b.version(), v + 2);
    EXPECT_EQ(counter.calls, 2);
    // One removal is enough even though the observer was added twice.
    b.removeObserver(&counter);
    b.setPixel32(0, 0, 1);
    EXPECT_EQ(counter.calls, 2);
}

TEST(BitmapData, DrawAnotherBitmapUnderAMatrix) {
    BitmapData src(2, 2, true, 0xFFFF0000);
    src.setPixel32(1, 1, 0xFF0000FF);
    BitmapData dst(4, 4, true, 0);
    // Doubled in size, source pixel 1,1 covers columns and rows 2 to 3. The exact colours show
    // that neighbours are not blended at the edges.
    dst.draw(src, Matrix(2, 0, 0, 2, 0, 0));
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(dst.getPixel32(3, 3), 0xFF0000FFu);
    EXPECT_EQ(dst.getPixel32(2, 3), 0xFF0000FFu);
    // Half alpha through a colour transformation, and erasing.
    BitmapData faded(2, 2, true, 0);
    // The multiplier of 0.5 turns alpha 255 into 127.5, so either rounding passes.
    faded.draw(src, std::nullopt, ColorTransform(1, 1, 1, 0.5));
    EXPECT_NEAR(int(faded.getPixel32(0, 0) >> 24), 128, 1);
    // Erasing takes away target alpha according to the source's alpha; an opaque source leaves
    // nothing.
    faded.draw(src, std::nullopt, std::nullopt, u"erase");
    EXPECT_EQ(faded.getPixel32(0, 0), 0u);
    // Onto itself.
    src.draw(src, Matrix(1, 0, 0, 1, 1, 0));
    EXPECT_EQ(src.getPixel32(1, 0), 0xFFFF0000u);
}

TEST(BitmapData, PngRoundTripAndDecodeFailures) {
    BitmapData b(3, 2, true, 0);
    b.setPixel32(0, 0, 0xFFFF0000);
    b.setPixel32(1, 0, 0x8000FF00);
    b.setPixel32(2, 1, 0xFF0000FF);
    auto png = b.encodePNG();
    // Makes sure the eight signature bytes are there before one of them is read.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    String why;
    auto back = BitmapData::decode(png, &why);
    ASSERT_NE(back, nullptr) << toUtf8(why);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_TRUE(back->transparent());
    EXPECT_EQ(back->getPixel32(0, 0), 0xFFFF0000u);
    // Half transparent colours must survive the file unchanged, and the untouched pixel must come
    // back fully transparent.
    EXPECT_EQ(back->getPixel32(1, 0), 0x8000FF00u);
    EXPECT_EQ(back->getPixel32(2, 1), 0xFF0000FFu);
    EXPECT_EQ(back->getPixel32(1, 1), 0u);
    // An opaque picture decodes as opaque.
    BitmapData o(2, 2, false, 0x123456);
    auto opaque = BitmapData::decode(o.encodePNG());
    ASSERT_NE(opaque, nullptr);
    // Transparency follows the picture decoded and is not on by default.
    EXPECT_FALSE(opaque->transparent());
    EXPECT_EQ(opaque->getPixel32(1, 1), 0xFF123456u);
    // A file on disk.
    testsupport::TempDir dir;
    std::string path = (dir.path() / "pic.png").string();
    EXPECT_TRUE(b.writePNG(path));
    // A missing directory is not created; the failure comes back as false without an exception.
    EXPECT_FALSE(b.writePNG((dir.path() / "missing" / "pic.png").string()));
    // Not pictures.
    std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    // Decoding reports failure with a null result and fills in the reason when a place for it is
    // given.
    EXPECT_EQ(BitmapData::decode(junk, &why), nullptr);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(BitmapData::decode(std::vector<uint8_t>{}, &why), nullptr);
    // Half a file counts as a failure, not as a picture with its lower part empty.
    std::vector<uint8_t> truncated(png.begin(), png.begin() + long(png.size() / 2));
    EXPECT_EQ(BitmapData::decode(truncated), nullptr);
}

TEST(BitmapData, DrawingABitmapOfItselfReadsThePixelsAsTheyWere) {
    auto data = std::make_shared<BitmapData>(4, 1, true, 0);
    data->setPixel32(0, 0, 0xFFFF0000);
    auto holder = make<Sprite>();
    auto shown = make<Bitmap>(data);
    holder->addChild(shown);
    shown->setX(1);
    // The bitmap is both the canvas and the content of the tree being drawn. The drawn content
    // starts at column 1, so pixel 0 stays red; writing while reading would carry the red on to
    // columns 2 and 3.
    data->draw(*holder);  // shifted right by one onto itself
    EXPECT_EQ(data->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(data->getPixel32(1, 0), 0xFFFF0000u);
    EXPECT_EQ(data->getPixel32(2, 0), 0u);  // not smeared further along
}

TEST(BitmapData, DecodesBmp) {
    // 2x1, 24 bits, bottom-up rows padded to 4 bytes: blue then red (stored BGR).
    std::vector<uint8_t> bmp = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                                40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0,
                                0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0xFF, 0, 0, 0, 0, 0xFF, 0, 0};
    String why;
    auto b = BitmapData::decode(bmp, &why);
    ASSERT_NE(b, nullptr) << toUtf8(why);
    // With 24 bits there is no alpha channel, so the result is opaque.
    EXPECT_FALSE(b->transparent());
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(b->getPixel32(1, 0), 0xFFFF0000u);
}

TEST(BitmapData, ApplyFilterAndItsRectangle) {
    GlowFilter glow(0x00FF00, 1, 5, 5, 2, 1);  // reaches 2 px
    BitmapData src(10, 10, true, 0);
    src.fillRect(Rectangle(2, 2, 4, 4), 0xFFFF0000);
    // A reach of 2 on each side turns the 4 by 4 rectangle at 2,2 into 8 by 8 at 0,0.
    EXPECT_EQ(src.generateFilterRect(Rectangle(2, 2, 4, 4), glow), Rectangle(0, 0, 8, 8));
    BitmapData dst(20, 20, true, 0);
    // The rectangle's own corner lands on the target point, so the red covers 10 to 13 and the
    // glow reaches from 8 to 15. Column 9 is inside the glow and column 7 beyond it.
    dst.applyFilter(src, Rectangle(2, 2, 4, 4), Point(10, 10), glow);
    EXPECT_EQ(dst.getPixel32(11, 11), 0xFFFF0000u);
    EXPECT_GT(dst.getPixel32(9, 11) >> 24, 0u);   // the glow around the copied rectangle
    EXPECT_EQ(dst.getPixel32(7, 11), 0u);
    EXPECT_EQ(dst.getPixel32(0, 0), 0u);
}

TEST(BitmapData, CopyPixelsToPointsFarAwayCopiesNothing) {
    BitmapData src(4, 4, true, 0xFFFF0000);
    // 3e9 already exceeds a 32-bit integer, and 1e12, NaN and infinity do so too or have no
    // integer value. Positions must be checked before they are converted, or they could land
    // anywhere.
    const Point far[] = {{1e12, 0}, {-1e12, 0}, {0, 3e9}, {0, -3e9}, {NAN, 0}, {0, INFINITY}};
    for (const Point& p : far) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        BitmapData dst(6, 6, true, 0xFF0000FF);
        dst.copyPixels(src, src.rect(), p);
        // This looks for pixels that are not the blue fill; an empty result means the copy changed
        // nothing.
        EXPECT_EQ(dst.getColorBoundsRect(0xFFFFFFFF, 0xFF0000FF, false), Rectangle());
        // An alpha bitmap read far outside itself gives no alpha.
        BitmapData alpha(4, 4, true, 0xFF000000);
        // Here the target point is near and the far point applies to the alpha bitmap. The copy
        // does take place, but with zero alpha, so it clears the pixels it covers and leaves 0,0
        // alone.
        dst.copyPixels(src, src.rect(), Point(1, 1), &alpha, p);
        EXPECT_EQ(dst.getPixel32(2, 2), 0u);
        EXPECT_EQ(dst.getPixel32(0, 0), 0xFF0000FFu);
    }
}

TEST(BitmapData, FilterReachKeepsToTheRuntimesRanges) {
    // Blurs stop at 255 pixels and shadows at a distance no bitmap can span, whatever is asked.
    const Rectangle r(0, 0, 10, 10);
    BitmapData bd(10, 10);
    const Rectangle widest = bd.generateFilterRect(r, BlurFilter(255, 255, 1));
    // A blur of 255 reaches 127 pixels on each side, so 10 becomes 10 + 2 * 127 = 264.
    EXPECT_EQ(widest, Rectangle(-127, -127, 264, 264));
    for (double blur : {256.0, 1e9, 1e300, double(INFINITY)}) {
        SCOPED_TRACE(blur);
        EXPECT_EQ(bd.generateFilterRect(r, BlurFilter(blur, blur, 1)), widest);
        EXPECT_EQ(bd.generateFilterRect(r, GlowFilter(0, 1, blur, blur, 1, 1)), widest);
    }
    const Rectangle shadow = bd.generateFilterRect(r, DropShadowFilter(1e12, 0, 0, 1, 0, 0));
    // The shadow falls to the right and the rectangle also keeps the source area, so the left edge
    // stays at 0 and only the width grows. The two limits below show that the distance was cut
    // down and still exceeds what two bitmap sides can span.
    EXPECT_EQ(shadow.x, 0);
    EXPECT_GT(shadow.width, 2.0 * BitmapData::kMaxSide);
    EXPECT_LT(shadow.width, 1e6);
    // Applied, a boundless blur spreads the pixels as the widest one does.
    BitmapData src(10, 10, true, 0xFFFF0000);
    BitmapData boundless(10, 10, true, 0), widestApplied(10, 10, true, 0);
    boundless.applyFilter(src, src.rect(), Point(), BlurFilter(INFINITY, 1e300, 1));
    widestApplied.applyFilter(src, src.rect(), Point(), BlurFilter(255, 255, 1));
    // A 10 by 10 block averaged over about 255 pixels each way is left with almost no alpha.
    // Without the blur it would be 0xFF, so this proves that the filter ran before the two results
    // are compared.
    EXPECT_LT(boundless.getPixel32(5, 5) >> 24, 0x10u);
    EXPECT_EQ(boundless.getPixel32(5, 5), widestApplied.getPixel32(5, 5));
}

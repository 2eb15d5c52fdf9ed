// Shapes probed by pixel, colour maths against hand-worked values.
#include <gtest/gtest.h>

#include <cmath>

#include "pimora/utils/BitmapTools.hpp"
#include "pimora/utils/ColorUtils.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "platform/display/Shape.hpp"
#include "tests/sdkcore/SdkFixture.hpp"

namespace sdktest {
namespace {

using pimora::BitmapTools;
using pimora::ColorUtils;
using pimora::ShapeFactory;
using platform::BitmapData;

class ShapesTest : public SdkFixture {};

uint32_t alphaOf(uint32_t argb) { return argb >> 24; }
// Shift 16 gives red, 8 green and 0 blue.
int channelOf(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// The reference points into the bitmap's own data, so the bitmap must outlive it; a temporary
// bitmap lasts only to the end of its statement.
const BitmapData& pixels(const platform::BitmapPtr& b) { return *b->bitmapData(); }

TEST_F(ShapesTest, RectOutlineNeedsAColourAndAThickness) {
    // The last two arguments pad each side, so the width is 10 + 2 * 2 = 14 and the fill starts at
    // column 2. A line colour with thickness 0 draws no outline, which leaves column 1
    // transparent.
    auto noLine = ShapeFactory::createRect(10, 10, 0xFF0000, 1, 0x0000FF, 0, 2, 2);
    EXPECT_EQ(pixels(noLine).width(), 14);
    EXPECT_EQ(alphaOf(pixels(noLine).getPixel32(1, 7)), 0u) << "no outline outside the fill";
    EXPECT_EQ(pixels(noLine).getPixel32(2, 7), 0xFFFF0000u);

    // A stroke of 2 is centred on the edge at x = 2 and covers columns 1 and 2, so column 1 shows
    // the line colour while column 7 is still plain fill.
    auto lined = ShapeFactory::createRect(10, 10, 0xFF0000, 1, 0x0000FF, 2, 2, 2);
    EXPECT_EQ(pixels(lined).getPixel32(1, 7), 0xFF0000FFu) << "the padding shows the outer half";
    EXPECT_EQ(pixels(lined).getPixel32(7, 7), 0xFFFF0000u);

    // Without padding the raster keeps the size of the fill, and alpha 0.5 gives about 0.5 * 255 =
    // 127.5.
    auto unpadded = ShapeFactory::createRect(10, 10, 0xFF0000, 0.5, 0x0000FF, 2);
    EXPECT_EQ(pixels(unpadded).width(), 10) << "rasters leave strokes out";
    EXPECT_NEAR(alphaOf(pixels(unpadded).getPixel32(5, 5)), 128, 1);
}

TEST_F(ShapesTest, CirclesAndTheirSprites) {
    auto circ = ShapeFactory::createCirc(10, 0x00FF00);
    EXPECT_EQ(pixels(circ).width(), 20);
    EXPECT_EQ(pixels(circ).height(), 20);
    EXPECT_EQ(pixels(circ).getPixel32(10, 10), 0xFF00FF00u);
    // The centre of pixel (0, 0) is about 13.4 from the circle's centre at (10, 10), well beyond
    // the radius of 10.
    EXPECT_EQ(alphaOf(pixels(circ).getPixel32(0, 0)), 0u);
    // The diameter of 20 plus a padding of 3 on both sides gives 26.
    EXPECT_EQ(pixels(ShapeFactory::createCirc(10, 0, 1, 0xFFFFFFFF, 0, 3, 1)).width(), 26);

    // The bounds start at 0, so the sprite's circle is centred on (8, 8) and its origin is the
    // top-left corner of the box.
    auto sprite = ShapeFactory::createCircSprite(8, 0xFF0000);
    auto b = sprite->getRect(sprite.get());
    EXPECT_DOUBLE_EQ(b.x, 0);
    EXPECT_DOUBLE_EQ(b.y, 0);
    EXPECT_DOUBLE_EQ(b.width, 16);
}

TEST_F(ShapesTest, RoundRectCornersAreChosenAndItsOutlineIsAlwaysDrawn) {
    // Only the top-left corner rounded: (1, 1) is cut away there, its mirror corners are not.
    auto rr = ShapeFactory::customRoundRect(40, 30, 10, 0xFF0000, 0x0000FF, 1, 1, 4, true, false, false, false, 2, 2);
    const auto& p = pixels(rr);
    EXPECT_EQ(p.width(), 44);
    // With the padding, (2, 2) is the rectangle's own corner. The curve's middle passes near (4.5,
    // 4.5), about 2.8 from this pixel's centre, so even the stroke's half width of 2 doesn't reach
    // it.
    EXPECT_EQ(alphaOf(p.getPixel32(2, 2)), 0u);
    // The right edge lies at x = 42 and the top edge at y = 2; a stroke of 4 reaches 2 to each
    // side, so it covers this pixel.
    EXPECT_EQ(p.getPixel32(42, 1), 0xFF0000FFu) << "square top-right corner, outlined";
    EXPECT_EQ(p.getPixel32(22, 17), 0xFFFF0000u);

    auto all = ShapeFactory::customRoundRect(40, 30, 10, 0xFF0000, 0, 1, 1, 1, true, true, true, true);
    for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {39, 29}, {0, 29}}) EXPECT_EQ(alphaOf(pixels(all).getPixel32(x, y)), 0u);
    EXPECT_EQ(pixels(all).getPixel32(5, 5), 0xFFFF0000u) << "a quadratic corner cuts less than a quarter circle";

    // Thickness 0 is the thinnest line, not none.
    auto hairline = ShapeFactory::customRoundRect(20, 20, 0, 0xFFFFFF, 0x000000, 1, 1, 0, false, false, false, false, 1, 1);
    // The padding puts the left edge at x = 1. The white fill alone would read 255 in the red
    // channel, so a value under 200 needs the black line blended in.
    EXPECT_LT(channelOf(pixels(hairline).getPixel32(1, 10), 16), 200) << "a dark line along the edge";
    EXPECT_EQ(pixels(hairline).getPixel32(10, 10), 0xFFFFFFFFu);
}

TEST_F(ShapesTest, RoundRectSpriteClearsWhatWasThere) {
    auto sprite = platform::make<platform::Sprite>();
    sprite->graphics().beginFill(0x00FF00);
    sprite->graphics().drawRect(0, 0, 100, 100);
    sprite->graphics().endFill();
    // The sprite passed in is emptied, drawn on and returned. Had the old green square stayed, the
    // width would be at least 100; the new rectangle gives 10 plus half a line on each side, 11.
    auto same = ShapeFactory::customRoundRectSprite(10, 10, 2, 0xFF0000, 0, 1, 1, 1, true, true, false, false, sprite);
    EXPECT_EQ(same, sprite);
    EXPECT_NEAR(sprite->width(), 11, 0.01) << "only the new rectangle and its outline";
    // With no sprite given, the call supplies one itself.
    EXPECT_NE(ShapeFactory::customRoundRectSprite(10, 10, 2), nullptr);
}

TEST_F(ShapesTest, GradientRectStopsAtFiftyOneFiftyAndTwoFifty) {
    // A height of 255 makes one gradient ratio step equal one row, so the stops can be read
    // directly as row numbers. The angle of a quarter turn runs the gradient downwards.
    auto sprite = ShapeFactory::customRoundGradientRect(10, 255, 0, {0xFF0000, 0x00FF00, 0x0000FF}, 0, 1, 1, 1,
                                                        M_PI / 2, false, false, false, false);
    auto raster = BitmapTools::createBitmap(*sprite);
    const auto& p = pixels(raster);
    // Rows 20 and 254 lie outside the first and last stops and must hold the end colours instead
    // of carrying on the blend.
    const std::pair<int, uint32_t> rows[] = {{20, 0xFF0000}, {50, 0xFF0000}, {150, 0x00FF00}, {250, 0x0000FF}, {254, 0x0000FF}};
    for (const auto& [row, rgb] : rows) {
        const uint32_t px = p.getPixel32(5, row);
        for (int shift : {16, 8, 0}) EXPECT_NEAR(channelOf(px, shift), channelOf(rgb, shift), 8) << "row " << row;
    }
    // Row 100 is midway between the stops at 50 and 150, so red has dropped to about 255 / 2.
    EXPECT_NEAR(channelOf(p.getPixel32(5, 100), 16), 128, 10) << "half way from red to green";

    auto plain = ShapeFactory::customGradientRect(10, 100, M_PI / 2, {0x000000, 0xFFFFFF}, {1, 1}, {0, 255});
    auto pr = BitmapTools::createBitmap(*plain);
    // Over 100 rows from black to white, the middle of row 2 is at 2.5%, about 6, and the middle
    // of row 97 is at 97.5%, about 249.
    EXPECT_LT(channelOf(pixels(pr).getPixel32(5, 2), 0), 20);
    EXPECT_GT(channelOf(pixels(pr).getPixel32(5, 97), 0), 235);
}

TEST_F(ShapesTest, TrianglesPointUpOrDown) {
    auto up = ShapeFactory::createTringle(true, 20, 20, 0xFF0000);
    auto down = ShapeFactory::createTringle(false, 20, 20, 0xFF0000);
    EXPECT_EQ(pixels(up).width(), 20);
    // The apex is at the top middle. At row 3 the triangle is only 3 to 4 pixels wide around x =
    // 10, so column 10 is filled and column 1 is empty; by row 18 it spans almost the full width.
    // The other direction mirrors this vertically.
    EXPECT_EQ(pixels(up).getPixel32(10, 3), 0xFFFF0000u);
    EXPECT_EQ(alphaOf(pixels(up).getPixel32(1, 3)), 0u);
    EXPECT_EQ(pixels(up).getPixel32(1, 18), 0xFFFF0000u);
    EXPECT_EQ(pixels(down).getPixel32(10, 16), 0xFFFF0000u);
    EXPECT_EQ(alphaOf(pixels(down).getPixel32(1, 18)), 0u);
    EXPECT_EQ(pixels(down).getPixel32(1, 1), 0xFFFF0000u);
}

TEST_F(ShapesTest, LineNeedsAColourAndAThickness) {
    // 0xFFFFFFFF means no line colour and is distinct from white, 0xFFFFFF. Either this value or a
    // zero thickness leaves the graphics empty.
    EXPECT_TRUE(ShapeFactory::createLine(50, 2, 0xFFFFFFFF)->graphics().empty());
    EXPECT_TRUE(ShapeFactory::createLine(50, 0, 0xFF0000)->graphics().empty());
    auto line = ShapeFactory::createLine(50, 2, 0xFF0000, 0.5);
    auto b = line->getBounds(line.get());
    // The stroke extends the length of 50 by half its thickness at both ends: 50 + 1 + 1.
    EXPECT_DOUBLE_EQ(b.width, 52);
}

TEST(ColorUtils, ChannelArithmetic) {
    // The amount is subtracted from each channel separately: 0x2A is 42, and 42 - 24 = 18, or
    // 0x12.
    EXPECT_EQ(ColorUtils::darken(0x2A2A2A, 24), 0x121212u);
    // Channels stop at 0 instead of borrowing from their neighbour: 128 - 34 = 0x5E, 80 - 34 =
    // 0x2E, and 32 - 34 becomes 0.
    EXPECT_EQ(ColorUtils::darken(0x805020, 34), 0x5E2E00u);
    // Channels are clamped to 0..255 and fractions are cut off, so 300 becomes 0xFF, -5 becomes 0
    // and 12.9 becomes 0x0C. NaN counts as 0.
    EXPECT_EQ(ColorUtils::RGBtoHex(300, -5, 12.9), 0xFF000Cu);
    EXPECT_EQ(ColorUtils::RGBtoHex(NAN, 1, 2), 0x000102u);
    // The array order is red, green, blue, alpha, although alpha is the top byte of the input.
    EXPECT_EQ(ColorUtils::HexToRGB(0x80FF4020), (std::array<uint32_t, 4>{0xFF, 0x40, 0x20, 0x80}));
    // Intensity is the length of the colour as a vector: white gives 255 * sqrt(3), about 441.673,
    // and channels 3, 4, 0 give 5.
    EXPECT_DOUBLE_EQ(ColorUtils::Intencity(0xFFFFFF), ColorUtils::MAX_INTENCITY);
    EXPECT_NEAR(ColorUtils::MAX_INTENCITY, 441.673, 1e-3);
    EXPECT_DOUBLE_EQ(ColorUtils::Intencity(0x030400), 5);
}

TEST(ColorUtils, IntensityScalesTheColour) {
    // Half intensity gives 127.5 per channel, which is cut to 0x7F, not rounded up.
    EXPECT_EQ(ColorUtils::SetIntencity(0xFFFFFF, ColorUtils::MAX_INTENCITY / 2), 0x7F7F7Fu);
    EXPECT_EQ(ColorUtils::SetIntencity(0x000000, 300), 0u) << "black stays black";
    EXPECT_EQ(ColorUtils::SetIntencity(0x808080, 10000), 0xFFFFFFu) << "the intensity is clamped";
    // All channels are scaled by wanted over current intensity: pure red 0x40 has intensity 64, so
    // asking for 128 doubles it to 0x80.
    EXPECT_EQ(ColorUtils::SetIntencity(0x400000, 128), 0x800000u);
}

TEST(ColorUtils, HsvPair) {
    // Inputs are 0..255 and results are fractions of 1, with hue as a fraction of a full turn.
    // Despite the method's name the third result is the largest channel, as in HSV: yellow gives
    // 1, where HSL lightness would give 0.5.
    const struct {
        double r, g, b, h, s, v;
    } toHsv[] = {{255, 255, 0, 1.0 / 6, 1, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 255, 4.0 / 6, 1, 1},
                 {255, 0, 128, (6 - 128.0 / 255) / 6, 1, 1}, {128, 128, 128, 0, 0, 128.0 / 255}};
    for (const auto& c : toHsv) {
        auto hsv = ColorUtils::rgbToHsl(c.r, c.g, c.b);
        EXPECT_NEAR(hsv[0], c.h, 1e-12);
        EXPECT_NEAR(hsv[1], c.s, 1e-12);
        EXPECT_NEAR(hsv[2], c.v, 1e-12);
    }
    // This direction takes degrees and percentages, so the other method's results can't be passed
    // in unscaled. For 30, 50, 80 the largest channel is 0.8 * 255 = 204, the smallest is half of
    // that, 102, and the middle one lies halfway, 153. Hue 360 equals 0, a negative hue gives
    // black, and channels aren't rounded.
    const struct {
        double h, s, v, r, g, b;
    } toRgb[] = {{30, 50, 80, 204, 153, 102}, {0, 100, 100, 255, 0, 0}, {360, 100, 100, 255, 0, 0},
                 {-30, 50, 80, 0, 0, 0},      {240, 100, 50, 0, 0, 127.5}};
    for (const auto& c : toRgb) {
        auto rgb = ColorUtils::hslToRgb(c.h, c.s, c.v);
        EXPECT_NEAR(rgb[0], c.r, 1e-9) << c.h;
        EXPECT_NEAR(rgb[1], c.g, 1e-9) << c.h;
        EXPECT_NEAR(rgb[2], c.b, 1e-9) << c.h;
    }
}

TEST(ColorUtils, BetweenColoursAndHarmonies) {
    // Each channel is blended separately and cut to a whole number, so 127.5 becomes 0x7F. The
    // fraction is clamped to 0..1, which makes 2 return the second colour and -1 the first.
    EXPECT_EQ(ColorUtils::getBetweenColourByPercent(0.5, 0xFF0000, 0x0000FF), 0x7F007Fu);
    EXPECT_EQ(ColorUtils::getBetweenColourByPercent(0, 0xFF0000, 0x0000FF), 0xFF0000u);
    EXPECT_EQ(ColorUtils::getBetweenColourByPercent(2, 0xFF0000, 0x0000FF), 0x0000FFu);
    EXPECT_EQ(ColorUtils::getBetweenColourByPercent(-1, 0x102030, 0), 0x102030u);
    // One channel at a time is raised, blue first, then green and red, followed by the three
    // pairs. The amount 300 exceeds a channel's range and comes out as 0xFF.
    EXPECT_EQ(ColorUtils::getHarmonies(0x102030, 300),
              (std::vector<uint32_t>{0x1020FF, 0x10FF30, 0xFF2030, 0x10FFFF, 0xFF20FF, 0xFFFF30}));
}

TEST_F(ShapesTest, TintKeepsAlpha) {
    auto shape = platform::make<platform::Shape>();
    shape->graphics().beginFill(0xFFFFFF, 0.5);
    shape->graphics().drawRect(0, 0, 4, 4);
    shape->graphics().endFill();
    // Tinting replaces the whole colour transform, so this 0.3 is lost and the alpha multiplier
    // returns to 1. Only the transparency drawn into the fill survives: 0.5 * 255 is about 128,
    // where keeping both would give about 38.
    shape->setAlpha(0.3);
    ColorUtils::tint(*shape, 0x336699);
    const auto& ct = shape->colorTransform();
    // A zero multiplier removes the original colour and the offset alone supplies the new one.
    EXPECT_EQ(ct.redMultiplier, 0);
    EXPECT_EQ(ct.alphaMultiplier, 1);
    EXPECT_EQ(ct.redOffset, 0x33);
    EXPECT_EQ(ct.blueOffset, 0x99);
    // The shape is rastered through a parent, so its own colour transform takes part in the
    // drawing.
    auto holder = platform::make<platform::Sprite>();
    holder->addChild(shape);
    auto raster = BitmapTools::createBitmapData(*holder);
    for (int shift : {16, 8, 0}) EXPECT_NEAR(channelOf(raster->getPixel32(2, 2), shift), channelOf(0x336699, shift), 2);
    EXPECT_NEAR(alphaOf(raster->getPixel32(2, 2)), 128, 1);
}

TEST_F(ShapesTest, GradientFillsPutTheFirstColourOnTop) {
    auto sprite = platform::make<platform::Sprite>();
    ColorUtils::GradientVerticalRectFillSprite(*sprite, {0xFF0000, 0x0000FF}, 10, 100);
    auto p = BitmapTools::createBitmapData(*sprite);
    EXPECT_GT(channelOf(p->getPixel32(5, 1), 16), 240);
    EXPECT_GT(channelOf(p->getPixel32(5, 98), 0), 240);

    auto ratios = platform::make<platform::Sprite>();
    // These ratios are fractions of the height, so 0.2 of 100 ends the blend at row 20 and row 50
    // is already pure blue.
    ColorUtils::GradientVerticalRoundedRectFillSpriteRatios(*ratios, {0xFF0000, 0x0000FF}, {0, 0.2}, 10, 100, 0);
    EXPECT_GT(channelOf(BitmapTools::createBitmapData(*ratios)->getPixel32(5, 50), 0), 250) << "blue from a fifth on";

    auto alphas = platform::make<platform::Sprite>();
    // Both stops share one colour, so only alpha changes down the sprite: about 6 at row 2 and
    // about 249 at row 97.
    ColorUtils::GradientVerticalRoundedRectFillSpriteWithAlphas(*alphas, {0xFF0000, 0xFF0000}, {0, 1}, 10, 100, 4);
    auto pa = BitmapTools::createBitmapData(*alphas);
    EXPECT_LT(alphaOf(pa->getPixel32(5, 2)), 10);
    EXPECT_GT(alphaOf(pa->getPixel32(5, 97)), 245);

    auto outlined = platform::make<platform::Sprite>();
    ColorUtils::GradientVerticalRoundedRectFillSprite(*outlined, {0xFF0000, 0xFF0000}, 20, 20, 6, 0x00FF00, 2);
    // An outline of 2 adds 1 on each side of the 20 wide rectangle.
    EXPECT_DOUBLE_EQ(outlined->width(), 22);
    auto drawnOver = platform::make<platform::Sprite>();
    ColorUtils::GradientVerticalRectFillSprite(*drawnOver, {0xFF0000, 0xFF0000}, 10, 10);
    ColorUtils::GradientVerticalRectFillSprite(*drawnOver, {0x0000FF, 0x0000FF}, 20, 20);
    EXPECT_DOUBLE_EQ(drawnOver->width(), 20) << "nothing is cleared";
}

}  // namespace
}  // namespace sdktest

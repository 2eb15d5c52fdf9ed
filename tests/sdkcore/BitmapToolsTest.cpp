// Rasterising helpers, probed by pixel.
#include "pimora/utils/BitmapTools.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/GlowFilter.hpp"
#include "platform/display/Shape.hpp"
#include "tests/sdkcore/SdkFixture.hpp"

namespace sdktest {
namespace {

using pimora::BitmapTools;
using platform::BitmapData;
using platform::Rectangle;
using platform::Shape;
using platform::Sprite;

// Adds nothing of its own; the tests use the traced list from SdkFixture, which collects the lines
// sent to the trace output.
class BitmapToolsTest : public SdkFixture {};

// Pixels are compared as ARGB with the alpha in the top byte, so opaque red is 0xFFFF0000, while
// the colours given to beginFill are plain RGB.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

// x and y place the drawing inside the shape's own coordinate space. They move its content bounds
// and leave the shape's own position at its default, which is what the origin tests depend on.
std::shared_ptr<Shape> filledRect(double x, double y, double w, double h, uint32_t rgb = 0xFF0000) {
    auto s = platform::make<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// Used where a pixel is meant to be see-through and its colour bits do not matter.
uint32_t alphaOf(uint32_t argb) { return argb >> 24; }

TEST_F(BitmapToolsTest, EmptyBoundsGiveOneWhitePixelUnlessPaddingMakesRoom) {
    // Nothing is drawn, so the bounds are 0 by 0. A raster cannot have that size, so the call
    // answers with a single opaque white pixel and reports the bounds in a trace line.
    auto empty = platform::make<Shape>();
    auto data = BitmapTools::createBitmapData(*empty);
    ASSERT_EQ(data->width(), 1);
    ASSERT_EQ(data->height(), 1);
    EXPECT_EQ(data->getPixel32(0, 0), 0xFFFFFFFFu);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0],
              u"********************ERROR**************** createBitmapData displayObject bounds are 0 (x=0, y=0, w=0, h=0)");

    // Clearing the list first makes the later emptiness check speak for this call alone. Padding
    // of 1 on both sides gives 0 + 2 * 1 = 2 pixels each way, so the fallback is not taken and the
    // raster stays transparent.
    traced.clear();
    auto padded = BitmapTools::createBitmapData(*empty, 1, 1);
    EXPECT_EQ(padded->width(), 2);
    EXPECT_EQ(padded->height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(padded->getPixel32(x, y), 0u);
    EXPECT_TRUE(traced.empty());
}

TEST_F(BitmapToolsTest, ContentCornerLandsAtThePaddingWhateverTheOrigin) {
    // The bounds start at (-10, -20), yet the content is moved so that this corner lands on the
    // padding (3, 4). The size is 100 + 2 * 3 = 106 by 50 + 2 * 4 = 58, and the last content pixel
    // is (3 + 99, 4 + 49) = (102, 53).
    auto shape = filledRect(-10, -20, 100, 50);
    shape->setX(500);  // the object's own placement does not count
    shape->setScaleX(3);
    auto data = BitmapTools::createBitmapData(*shape, 3, 4);
    ASSERT_EQ(data->width(), 106);
    ASSERT_EQ(data->height(), 58);
    EXPECT_EQ(data->getPixel32(3, 4), kRed);
    EXPECT_EQ(data->getPixel32(102, 53), kRed);
    // Each of these four pixels lies one step beyond the content on a different side, so a shift
    // by a single pixel in any direction fails.
    EXPECT_EQ(alphaOf(data->getPixel32(2, 4)), 0u);
    EXPECT_EQ(alphaOf(data->getPixel32(3, 3)), 0u);
    EXPECT_EQ(alphaOf(data->getPixel32(103, 53)), 0u);
    EXPECT_EQ(alphaOf(data->getPixel32(102, 54)), 0u);

    auto opaque = BitmapTools::createBitmapData(*shape, 1, 1, false, 0x00FF00);
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF00FF00u) << "opaque data filled with the colour";
}

TEST_F(BitmapToolsTest, CreateBitmapTurnsFailuresIntoAnEmptyBitmap) {
    // A width of 9000 makes the raster fail. The caller still gets a Bitmap object, but its
    // bitmapData() is null, so that has to be tested before use.
    auto huge = filledRect(0, 0, 9000, 10);
    auto failed = BitmapTools::createBitmap(*huge);
    EXPECT_EQ(failed->bitmapData(), nullptr);
    EXPECT_FALSE(failed->smoothing());

    auto ok = BitmapTools::createBitmap(*filledRect(0, 0, 4, 4), 0, 0, true);
    ASSERT_NE(ok->bitmapData(), nullptr);
    EXPECT_TRUE(ok->smoothing());
    EXPECT_FALSE(BitmapTools::createBitmap(*filledRect(0, 0, 4, 4), 0, 0, false)->smoothing());
}

TEST_F(BitmapToolsTest, TrimKeepsEveryPixelWithSomeAlpha) {
    // The trimmed box is the smallest one holding the pixels whose alpha is not 0. Alpha 1 at (5,
    // 7) is enough to count, while the red at (2, 2) has alpha 0 and does not, which leaves a box
    // of 1 by 1.
    BitmapData source(20, 20, true, 0);
    source.setPixel32(2, 2, 0x00FF0000);  // transparent red is background
    source.setPixel32(5, 7, 0x01FF0000);
    auto trimmed = BitmapTools::trim(source);
    ASSERT_NE(trimmed->bitmapData(), nullptr);
    EXPECT_EQ(trimmed->bitmapData()->width(), 1);
    EXPECT_EQ(trimmed->bitmapData()->height(), 1);
    EXPECT_EQ(alphaOf(trimmed->bitmapData()->getPixel32(0, 0)), 1u);
    EXPECT_EQ(trimmed->pixelSnapping(), u"always");
    EXPECT_TRUE(trimmed->smoothing());
    EXPECT_EQ(source.getPixel32(5, 7) >> 24, 1u) << "the source is left alone";

    // The box now spans x 5 to 15 and y 3 to 7, hence 11 by 5. The blue pixel moves to (15 - 5, 3
    // - 3) = (10, 0).
    source.setPixel32(15, 3, 0xFF0000FF);
    auto wider = BitmapTools::trim(source);
    EXPECT_EQ(wider->bitmapData()->width(), 11);
    EXPECT_EQ(wider->bitmapData()->height(), 5);
    EXPECT_EQ(wider->bitmapData()->getPixel32(10, 0), kBlue);

    // With no visible pixel there is no box to keep; the result is one transparent pixel instead
    // of null data.
    auto nothing = BitmapTools::trim(BitmapData(4, 4, true, 0));
    ASSERT_NE(nothing->bitmapData(), nullptr);
    EXPECT_EQ(nothing->bitmapData()->width(), 1);
    EXPECT_EQ(nothing->bitmapData()->getPixel32(0, 0), 0u);
}

TEST_F(BitmapToolsTest, SubRegionsShiftTheirCornerAndRoundOrCutTheSize) {
    // Left half red, right half blue, 40 x 20.
    auto shape = filledRect(0, 0, 20, 20, 0xFF0000);
    shape->graphics().beginFill(0x0000FF);
    shape->graphics().drawRect(20, 0, 20, 20);
    shape->graphics().endFill();
    // The corner is negative and the width is fractional on purpose: the two ways of taking a
    // region treat the width differently, as the sizes 21 and 20 below show.
    const Rectangle region(-10, -5, 20.2, 10);
    // Drawing from a display object rounds 20.2 up to 21. The corner moves to (0, 0) with the size
    // kept, so column 20 is the first blue one; clipping at the left edge would have left about
    // half the width.
    auto sub = BitmapTools::CreateSubBitmapData(*shape, region);
    EXPECT_EQ(sub->width(), 21);
    EXPECT_EQ(sub->height(), 10);
    EXPECT_EQ(sub->getPixel32(0, 0), kRed);
    EXPECT_EQ(sub->getPixel32(20, 9), kBlue) << "the region starts at (0, 0), not cut";

    auto raster = BitmapTools::createBitmapData(*shape);
    // Copying from a raster cuts 20.2 down to 20, so the last column is 19 and still red.
    auto cut = BitmapTools::getSubBitmapData(*raster, region);
    EXPECT_EQ(cut->width(), 20);
    EXPECT_EQ(cut->height(), 10);
    EXPECT_EQ(cut->getPixel32(19, 0), kRed);
    // Source columns 18 and 19 are red and 20 is blue, which puts the colour change between
    // columns 1 and 2 of the copy.
    auto inner = BitmapTools::CloneBitmapData(*raster, Rectangle(18, 2, 4, 4));
    EXPECT_EQ(inner->getPixel32(1, 0), kRed);
    EXPECT_EQ(inner->getPixel32(2, 0), kBlue);
    // Without a region the whole raster is copied into a new object, so changing or disposing one
    // does not touch the other.
    auto whole = BitmapTools::CloneBitmapData(*raster);
    EXPECT_EQ(whole->width(), 40);
    EXPECT_NE(whole, raster);
    EXPECT_EQ(BitmapTools::CreateSubBitmap(*shape, Rectangle(30, 0, 5, 5))->bitmapData()->getPixel32(0, 0), kBlue);
}

TEST_F(BitmapToolsTest, ScalingUsesTheAbsoluteScaleAndMayDisposeTheSource) {
    auto source = std::make_shared<BitmapData>(10, 10, true, kRed);
    // One factor serves both axes, 10 * 1.5 = 15, and the source stays usable because disposal was
    // not asked for.
    auto scaled = BitmapTools::ScaleBitmapData(source, 1.5);
    EXPECT_EQ(scaled->bitmapData()->width(), 15);
    EXPECT_EQ(scaled->bitmapData()->height(), 15);
    EXPECT_EQ(scaled->pixelSnapping(), u"never");
    EXPECT_TRUE(scaled->smoothing());
    EXPECT_EQ(scaled->bitmapData()->getPixel32(7, 7), kRed);
    EXPECT_FALSE(source->disposed());

    // Sizes are cut, not rounded: 10 * 0.55 = 5.5 becomes 5. The sign of -2 is dropped, giving 20.
    // The final true disposes the source, so nothing may read its pixels after this call.
    auto axis = BitmapTools::ScaleBitmapData(source, 0.55, -2.0, true);
    EXPECT_EQ(axis->bitmapData()->width(), 5);
    EXPECT_EQ(axis->bitmapData()->height(), 20);
    EXPECT_TRUE(source->disposed());

    // The result is transparent even though the source was created opaque.
    auto kept = BitmapTools::ScaleToBitmapData(BitmapData(8, 4, false, 0x00FF00), 0.5);
    EXPECT_EQ(kept->width(), 4);
    EXPECT_EQ(kept->height(), 2);
    EXPECT_TRUE(kept->transparent());

    auto shape = filledRect(0, 0, 10, 10);
    // The padding is added before scaling and grows with it: (10 + 2 * 5) * 2 = 40.
    EXPECT_EQ(BitmapTools::CreateScaledBitmap(*shape, 2, 5, 0)->bitmapData()->width(), 40);
    EXPECT_EQ(BitmapTools::getScaledAxisBitmap(*shape, 3, 1)->bitmapData()->width(), 30);
    auto scaledShape = BitmapTools::getScaledBitmap(*shape, 0.5, false, false, 0x00FF00);
    EXPECT_EQ(scaledShape->bitmapData()->width(), 5);
    EXPECT_FALSE(scaledShape->bitmapData()->transparent());
}

TEST_F(BitmapToolsTest, FilteredRasterHasRoomAndKeepsTheGlow) {
    auto shape = filledRect(0, 0, 10, 10);
    shape->setScaleX(2);  // seen 20 wide by its parent: the room follows, the drawing does not
    // The default room is 20 in total per axis, 10 on each side. The width counts the scale, 10 *
    // 2 + 20 = 40, but the square is drawn unscaled from (10, 10) to (19, 19), so column 21 is
    // already blank.
    auto roomy = BitmapTools::ReturnFilteredBitmap(*shape);
    ASSERT_NE(roomy->bitmapData(), nullptr);
    EXPECT_EQ(roomy->bitmapData()->width(), 40);
    EXPECT_EQ(roomy->bitmapData()->height(), 30);
    EXPECT_EQ(roomy->pixelSnapping(), u"auto");
    EXPECT_EQ(roomy->bitmapData()->getPixel32(10, 10), kRed);
    EXPECT_EQ(roomy->bitmapData()->getPixel32(19, 19), kRed);
    EXPECT_EQ(alphaOf(roomy->bitmapData()->getPixel32(21, 10)), 0u);

    // The third argument trims the room away again, which leaves the 10 drawn columns.
    EXPECT_EQ(BitmapTools::ReturnFilteredBitmap(*shape, 20, true)->bitmapData()->width(), 10);
    // Glow pixels have some alpha, so trimming keeps them and the box grows past the bare 10
    // columns.
    shape->setFilters({std::make_shared<platform::GlowFilter>(0x00FF00, 1, 6, 6, 2)});
    auto glowing = BitmapTools::ReturnFilteredBitmap(*shape, 20, true);
    EXPECT_GT(glowing->bitmapData()->width(), 10) << "the glow lies around the shape";
    EXPECT_EQ(glowing->pixelSnapping(), u"always");
}

TEST_F(BitmapToolsTest, RoundCutLeavesTheCentredCircle) {
    // The circle has its centre at (20, 20) and a radius of 20. Pixel (3, 3) is a stricter probe
    // than the corner: even its nearest point, (4, 4), is 16 * sqrt(2), about 22.6, from the
    // centre.
    auto cut = BitmapTools::RoundCutImage(*filledRect(0, 0, 40, 40));
    ASSERT_NE(cut->bitmapData(), nullptr);
    auto& data = *cut->bitmapData();
    EXPECT_EQ(data.width(), 40);
    EXPECT_EQ(data.height(), 40);
    EXPECT_EQ(data.getPixel32(20, 20), kRed);
    EXPECT_EQ(data.getPixel32(20, 1), kRed);
    EXPECT_EQ(alphaOf(data.getPixel32(0, 0)), 0u);
    EXPECT_EQ(alphaOf(data.getPixel32(39, 39)), 0u);
    EXPECT_EQ(alphaOf(data.getPixel32(3, 3)), 0u);  // wholly outside the radius of 20 from the centre
}

TEST_F(BitmapToolsTest, FilletCutRoundsTheCornersAndShowsTheInnerHalfOfTheOutline) {
    auto square = filledRect(0, 0, 40, 40);
    // Only the corners are rounded off; the middle of the top and left edges keeps its colour
    // right up to the border.
    auto plain = BitmapTools::FilletteCutImage(*square, 20);
    auto& p = *plain->bitmapData();
    EXPECT_EQ(p.width(), 40);
    EXPECT_EQ(alphaOf(p.getPixel32(0, 0)), 0u);
    EXPECT_EQ(p.getPixel32(20, 0), kRed);
    EXPECT_EQ(p.getPixel32(0, 20), kRed);

    auto outlined = BitmapTools::FilletteCutImage(*square, 20, 0x0000FF, 4);
    auto& o = *outlined->bitmapData();
    EXPECT_EQ(o.width(), 40) << "the outline adds nothing: rasters leave strokes out";
    EXPECT_EQ(o.getPixel32(20, 0), kBlue);
    EXPECT_EQ(o.getPixel32(20, 20), kRed);

    // An empty sprite is handed back as it is, so a caller cannot count on getting a new object.
    // With content, a different sprite comes back, and its width is 30 plus half a unit of stroke
    // on either side.
    auto sprite = platform::make<Sprite>();
    EXPECT_EQ(BitmapTools::FilletteCutSprite(sprite), sprite) << "nothing to cut";
    sprite->addChild(filledRect(0, 0, 30, 30));
    auto composed = BitmapTools::FilletteCutSprite(sprite, 10, 0x0000FF);
    ASSERT_NE(composed, sprite);
    EXPECT_EQ(composed->numChildren(), 3);
    EXPECT_DOUBLE_EQ(composed->width(), 31) << "not rasterised: the outline's stroke counts in its width";
}

TEST_F(BitmapToolsTest, ArcSegmentsFollowTheShortDegreeFactor) {
    // A segment covers at most 45 degrees and there is at least one: 46 needs 2, and 0 still gives
    // 1. The degree factor 0.0174532 is slightly below pi / 180, so rounding does not push exact
    // multiples such as 90 up to an extra segment.
    const std::pair<double, size_t> cases[] = {{90, 2}, {180, 4}, {360, 8}, {30, 1}, {0, 1}, {45, 1}, {46, 2}};
    for (const auto& [sweep, segments] : cases) {
        EXPECT_EQ(BitmapTools::planArc(0, 0, 10, 0, sweep).segments.size(), segments) << sweep;
        EXPECT_EQ(BitmapTools::planArc(0, 0, 10, sweep, 0).segments.size(), segments) << "only the length counts";
    }
    // In each segment, first is the control point and second the end point. Angle 0 points right,
    // to (5 + 10, 5), and 90 points down the screen, to (5, 5 + 10).
    auto plan = BitmapTools::planArc(5, 5, 10, 0, 90);
    EXPECT_NEAR(plan.start.x, 15, 1e-9);
    EXPECT_NEAR(plan.start.y, 5, 1e-9);
    // The short degree factor ends the arc about 0.00001 radians early, nearly 0.0001 at radius
    // 10. The tolerance is wider here than for the start point for that reason.
    EXPECT_NEAR(plan.segments.back().second.x, 5, 1e-3);
    EXPECT_NEAR(plan.segments.back().second.y, 15, 1e-3);
    auto back = BitmapTools::planArc(5, 5, 10, 0, 90, -1);
    EXPECT_NEAR(back.segments.back().second.y, -5, 1e-3) << "direction -1 runs the other way";
    // Control points lie on radius / cos(half step) at the middle angle.
    const double half = 90 * 0.0174532 / 4;
    // Two segments over 90 degrees make a step of 45 and a half step of 22.5, so the distance is
    // 10 / cos(22.5), about 10.82.
    EXPECT_NEAR(std::hypot(plan.segments[0].first.x - 5, plan.segments[0].first.y - 5), 10 / std::cos(half), 1e-9);

    auto sprite = platform::make<Sprite>();
    // The line style has to be set before the arc is drawn, or there is no stroke to measure. Its
    // thickness of 2 adds 1 beyond the radius of 20, which explains the -21 and 21 below.
    sprite->graphics().lineStyle(2, 0x0000FF);
    BitmapTools::drawArc(*sprite, 0, 0, 20, 0, 180);
    auto bounds = sprite->getBounds(sprite.get());
    EXPECT_NEAR(bounds.y, -1, 0.5) << "a half circle below the centre (half the stroke above it)";
    EXPECT_NEAR(bounds.bottom(), 21, 0.5);
    EXPECT_NEAR(bounds.x, -21, 0.5);
}

TEST_F(BitmapToolsTest, ArcPointsTables) {
    // The last argument is the number of steps per degree: 90 * 0.1 = 9 steps and one more point
    // for the start, so points lie 10 degrees apart and index 3 sits at 30.
    auto points = BitmapTools::DrawArc(0, 0, 10, 0, 90, 0.1);
    ASSERT_EQ(points.size(), 10u);
    EXPECT_NEAR(points[0].x, 10, 1e-9);
    EXPECT_NEAR(points[0].y, 0, 1e-9);
    EXPECT_NEAR(points[9].x, 0, 1e-9);
    EXPECT_NEAR(points[9].y, 10, 1e-9);
    EXPECT_NEAR(points[3].x, 10 * std::cos(30 * M_PI / 180), 1e-9);
    // An empty sweep and an end before the start both give just the first point. In the last case
    // 10 * 0.25 = 2.5 steps become 3, hence 4 points.
    EXPECT_EQ(BitmapTools::DrawArc(0, 0, 10, 45, 45, 1).size(), 1u);
    EXPECT_EQ(BitmapTools::DrawArc(0, 0, 10, 90, 0, 1).size(), 1u);
    EXPECT_EQ(BitmapTools::DrawArc(1, 1, 10, 0, 10, 0.25).size(), 4u) << "2.5 rounds up to 3";
}

TEST_F(BitmapToolsTest, ParabolicWaveTables) {
    // The values follow max * (1 - 2 * i / length)^2, except that the last one is max itself. For
    // length 5 and max 10, index 1 gives 10 * 0.6^2 = 3.6, and index 4 would give 3.6 again but
    // holds 10. Length 0 gives an empty table.
    const struct {
        uint32_t length;
        double max;
        std::vector<double> expected;
    } cases[] = {{4, 1, {1, 0.25, 0, 1}}, {5, 10, {10, 3.6, 0.4, 0.4, 10}}, {1, 7, {7}}, {0, 7, {}}};
    for (const auto& c : cases) {
        auto wave = BitmapTools::CreateParabolicWave(c.length, c.max);
        // The sizes must agree before the loop, because it indexes the expected list with the
        // length of the result.
        ASSERT_EQ(wave.size(), c.expected.size());
        for (size_t i = 0; i < wave.size(); ++i) EXPECT_NEAR(wave[i], c.expected[i], 1e-9) << c.length << ":" << i;
    }
}

}  // namespace
}  // namespace sdktest

/*
 * Builds small display trees, renders them in memory and compares single pixels with colours
 * worked out by hand. The fixture supplies a new 100 x 100 stage for each test; a test changes
 * objects, renders, then reads the stage's surface, so a read without a render in between sees the
 * previous picture. Drawing off the stage goes through BitmapData::draw instead and is read with
 * getPixel32. Repainting and caching are checked by counting draws, since the pixels alone would
 * look the same. Pixel x spans x to x + 1, so the expected values in gradients and curves are
 * those at x + 0.5.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/core/Error.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/BlurFilter.hpp"
#include "platform/display/DropShadowFilter.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "tests/display/RenderProbe.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace platform;
using displaytest::hex;
using displaytest::near;
using displaytest::pixelAt;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;

// The position goes into the drawing itself, so the object's own x and y stay 0 and a later setX
// shifts the rectangle from where it was drawn.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t color = 0xFF0000, double alpha = 1) {
    auto s = make<Shape>();
    s->graphics().beginFill(color, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// A shape that counts how often its content is drawn.
class CountingShape : public Shape {
public:
    using Shape::Shape;
    // Counts before handing on to the real drawing, so a repaint served from cached pixels leaves
    // the count unchanged.
    void renderContent(cairo_t* cr, const RenderContext& ctx) override {
        ++draws;
        Shape::renderContent(cr, ctx);
    }
    int draws = 0;
};

class Render : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        stage = make<Stage>(100, 100);
    }
    // Renders first, so a property set just before the call shows in the result. Tests that call
    // pixelAt directly have to render themselves.
    uint32_t px(int x, int y) {
        stage->render();
        return pixelAt(stage->renderer().surface(), x, y);
    }
    StagePtr stage;
};

struct Probe {
    int x, y;
    uint32_t want;
    // Allowed difference per channel, enough for rounding in blending; probes on gradients set a
    // wider one.
    int tol = 2;
};

// Reads the surface as it stands, without rendering. A failed probe does not end the loop, so one
// run reports all the wrong pixels with their positions.
void expectProbes(cairo_surface_t* s, std::initializer_list<Probe> probes) {
    for (auto& p : probes) {
        uint32_t got = pixelAt(s, p.x, p.y);
        EXPECT_TRUE(near(got, p.want, p.tol)) << "at " << p.x << "," << p.y << ": " << hex(got) << " want " << hex(p.want);
    }
}

}  // namespace

TEST_F(Render, FillsEvenOddAndStrokes) {
    auto s = make<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(10, 10, 40, 40);
    s->graphics().drawRect(20, 20, 10, 10);  // a hole: the same fill, even-odd
    s->graphics().endFill();
    s->graphics().lineStyle(0, 0x0000FF);  // a one-pixel hairline
    // y = 10.5 is the middle of pixel row 10, so a line one pixel wide fills that row exactly and
    // leaves row 9 white. At y = 10 it would straddle rows 9 and 10.
    s->graphics().moveTo(60, 10.5);
    s->graphics().lineTo(90, 10.5);
    stage->addChild(s);
    stage->render();
    expectProbes(stage->renderer().surface(), {
        {5, 5, kWhite}, {15, 15, kRed}, {25, 25, kWhite}, {45, 45, kRed},
        {75, 10, 0xFF0000FF}, {75, 12, kWhite}, {75, 9, kWhite},
    });
}

TEST_F(Render, GradientsFollowTheirBox) {
    auto lin = make<Shape>();
    Matrix m;
    // The box maps x from 0 to 100 onto ratios 0 to 255. Pixel 25 is sampled at 25.5, giving 0.255
    // * 255 = 65, within 4 of the expected 0x40 (64).
    m.createGradientBox(100, 20, 0, 0, 0);
    lin->graphics().beginGradientFill(GradientType::LINEAR, {0x000000, 0xFFFFFF}, {1, 1}, {0, 255}, m);
    lin->graphics().drawRect(0, 0, 100, 20);
    auto rad = make<Shape>();
    Matrix r;
    // Centre (50, 60), radius 30. Pixel (50, 89) lies 29.5 from the centre, about 98 % of the way
    // to blue, hence its tolerance of 10; the corner (21, 31) is about 40 away.
    r.createGradientBox(60, 60, 0, 20, 30);
    rad->graphics().beginGradientFill(GradientType::RADIAL, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, r);
    rad->graphics().drawRect(20, 30, 60, 60);
    stage->addChild(lin);
    stage->addChild(rad);
    stage->render();
    expectProbes(stage->renderer().surface(), {
        {0, 10, 0xFF010101, 4}, {99, 10, 0xFFFEFEFE, 4}, {50, 10, 0xFF808080, 4}, {25, 10, 0xFF404040, 4},
        {50, 60, kRed, 6},                // the centre of the radial gradient
        {21, 31, 0xFF0000FF, 2},          // its corner, past the radius: padded with the last colour
        {50, 89, 0xFF0000FF, 10},
    });
    // Alphas and an even spread when no ratios are given.
    auto s = make<Shape>();
    // With no ratios the three stops fall at 0, one half and 1, so alpha peaks in the middle. At
    // pixel 50 it is about 0.99 * 255 = 252, at pixel 1 about 0.03 * 255 = 8.
    s->graphics().beginGradientFill(GradientType::LINEAR, {0x00FF00, 0x00FF00, 0x00FF00}, {0, 1, 0}, {}, m);
    s->graphics().drawRect(0, 0, 100, 20);
    auto bd = std::make_shared<BitmapData>(100, 20, true, 0);
    bd->draw(*s);
    EXPECT_NEAR(bd->getPixel32(50, 10) >> 24, 255, 6);
    EXPECT_LT(bd->getPixel32(1, 10) >> 24, 10u);
}

TEST_F(Render, RoundRectCornersAreEllipses) {
    auto s = make<Shape>();
    s->graphics().beginFill(0xFF0000);
    // The top-left ellipse is centred on (30, 20). For pixel (22, 14), (7.5 / 20)² + (5.5 / 10)²
    // is about 0.44, below 1 and so inside; for (13, 12), (16.5 / 20)² + (7.5 / 10)² is about
    // 1.24, outside.
    s->graphics().drawRoundRect(10, 10, 80, 60, 40, 20);  // corner radii 20 x 10
    stage->addChild(s);
    stage->render();
    expectProbes(stage->renderer().surface(), {
        {11, 11, kWhite}, {14, 40, kRed}, {50, 11, kRed}, {88, 68, kWhite},
        {22, 14, kRed},   // inside the top-left corner's ellipse
        {13, 12, kWhite}, // outside it
    });
}

TEST_F(Render, MasksCutAndAreNotDrawnThemselves) {
    auto content = rect(0, 0, 100, 100);
    auto disc = make<Shape>();
    disc->graphics().beginFill(0x0000FF, 0.1);  // the mask's colour and alpha do not show
    disc->graphics().drawCircle(50, 50, 20);
    stage->addChild(content);
    stage->addChild(disc);
    // The disc was added after the content and would be painted over it as an ordinary child. As a
    // mask it lends its outline alone: red remains within 20 pixels of (50, 50), so row 35 shows
    // and row 25 does not.
    content->setMask(disc);
    stage->render();
    expectProbes(stage->renderer().surface(), {{50, 50, kRed}, {10, 10, kWhite}, {50, 25, kWhite}, {50, 35, kRed}});
    // Moving the mask moves the hole.
    disc->setX(30);
    stage->render();
    expectProbes(stage->renderer().surface(), {{80, 50, kRed}, {65, 50, kRed}, {50, 50, kWhite}});
    // Unmasked, the mask shows as itself again.
    content->setMask(nullptr);
    stage->render();
    // Blue at alpha 0.1 over red: red 255 * 0.9 = 230 (0xE6), blue 255 * 0.1 = 26 (0x1A).
    expectProbes(stage->renderer().surface(), {{10, 10, kRed}, {80, 50, 0xFFE6001A, 3}});
}

TEST_F(Render, GlowReachesAsFarAsItsBlur) {
    auto s = make<Sprite>();
    s->graphics().beginFill(0x000000);
    s->graphics().drawRect(40, 40, 20, 20);
    stage->addChild(s);
    // blurX 8: the box reaches 4 pixels out (half the width, rounded up).
    s->setFilters({std::make_shared<GlowFilter>(0x00FF00, 1.0, 8, 8, 2, 1)});
    stage->render();
    // Kept across the later renders in this test, which relies on render() repainting the same
    // surface while the stage size stays unchanged.
    cairo_surface_t* out = stage->renderer().surface();
    // The square spans 40 to 60, so a reach of 4 tints pixels 36 to 39 on the left and 60 to 63 on
    // the right; 35 and 64 are the first untouched ones.
    EXPECT_EQ(pixelAt(out, 35, 50), kWhite);
    EXPECT_NE(pixelAt(out, 36, 50), kWhite);
    EXPECT_GT(displaytest::channel(pixelAt(out, 39, 50), 8), 200);  // strongly green next to the edge
    EXPECT_EQ(pixelAt(out, 50, 50), 0xFF000000u);  // the object itself on top
    EXPECT_EQ(pixelAt(out, 64, 50), kWhite);
    EXPECT_NE(pixelAt(out, 63, 50), kWhite);
    // Knockout leaves only the glow; an inner glow stays inside.
    s->setFilters({std::make_shared<GlowFilter>(0x00FF00, 1.0, 8, 8, 2, 1, false, true)});
    stage->render();
    EXPECT_EQ(pixelAt(out, 50, 50), kWhite);
    EXPECT_NE(pixelAt(out, 38, 50), kWhite);
    s->setFilters({std::make_shared<GlowFilter>(0x00FF00, 1.0, 8, 8, 2, 1, true)});
    stage->render();
    EXPECT_EQ(pixelAt(out, 38, 50), kWhite);
    EXPECT_GT(displaytest::channel(pixelAt(out, 40, 50), 8), 100);
    // Ten pixels from the nearest edge, beyond the inner glow's reach of 4, so the black fill is
    // unchanged.
    EXPECT_EQ(pixelAt(out, 50, 50), 0xFF000000u);
    // getBounds leaves filters out.
    EXPECT_DOUBLE_EQ(s->getBounds(stage.get()).width, 20);
}

TEST_F(Render, DropShadowFallsTowardsItsAngle) {
    auto s = make<Sprite>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(20, 20, 20, 20);
    stage->addChild(s);
    // The square covers x 20 to 40 and its shadow 30 to 50. Pixel 45 is shadow alone, and 51 lies
    // past its unblurred edge.
    s->setFilters({std::make_shared<DropShadowFilter>(10, 0, 0x000000, 1, 0, 0)});  // 10 px right, sharp
    stage->render();
    expectProbes(stage->renderer().surface(), {{30, 30, kRed}, {45, 30, 0xFF000000}, {15, 30, kWhite}, {51, 30, kWhite}});
    // Angle 90 points down, since y grows downwards: the shadow covers y 30 to 50. The last
    // argument hides the object, so (30, 25), inside the square but above the shadow, is white.
    s->setFilters({std::make_shared<DropShadowFilter>(10, 90, 0x000000, 1, 0, 0, 1, 1, false, false, true)});
    stage->render();
    expectProbes(stage->renderer().surface(), {{30, 25, kWhite}, {30, 45, 0xFF000000}});
}

TEST_F(Render, ColourTransformsAndNestedAlpha) {
    // The constructor takes four multipliers, then four offsets, in the order red, green, blue,
    // alpha. Red with a blue offset of 200 (0xC8) gives FF00C8; at half alpha over white, green
    // and blue become 255 * 0.5, about 0x80.
    struct Case {
        const char* name;
        ColorTransform ct;
        uint32_t want;
    } cases[] = {
        {"identity", ColorTransform(), kRed},
        {"tint", [] { ColorTransform c; c.setColor(0x00FF00); return c; }(), 0xFF00FF00},
        {"red halved", ColorTransform(0.5, 1, 1, 1), 0xFF800000},
        {"offsets", ColorTransform(1, 1, 1, 1, 0, 0, 200, 0), 0xFFFF00C8},
        {"half alpha over white", ColorTransform(1, 1, 1, 0.5), 0xFFFF8080},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto st = make<Stage>(20, 20);
        auto s = rect(0, 0, 20, 20);
        s->setColorTransform(c.ct);
        st->addChild(s);
        st->render();
        uint32_t got = pixelAt(st->renderer().surface(), 10, 10);
        EXPECT_TRUE(near(got, c.want, 2)) << hex(got);
    }
    // Alpha multiplies down the tree.
    auto parent = make<Sprite>();
    auto child = rect(0, 0, 50, 50);
    parent->addChild(child);
    stage->addChild(parent);
    parent->setAlpha(0.5);
    child->setAlpha(0.5);
    // 0.5 * 0.5 leaves the child at alpha 0.25, so white shows through green and blue at 255 *
    // 0.75 = 191 (0xBF).
    EXPECT_TRUE(near(px(10, 10), 0xFFFFBFBF, 2)) << hex(px(10, 10));
    // A tint on the parent reaches the child's drawing.
    ColorTransform tint;
    tint.setColor(0x0000FF);
    // Replaces the parent's whole transformation, including the alpha of 0.5 set above. That is
    // why solid blue is expected once the child's alpha is back at 1.
    parent->setColorTransform(tint);
    child->setAlpha(1);
    EXPECT_TRUE(near(px(10, 10), 0xFF0000FF, 2)) << hex(px(10, 10));
    EXPECT_DOUBLE_EQ(child->concatenatedColorTransform().blueOffset, 255);
    // An invisible child draws nothing.
    child->setVisible(false);
    EXPECT_EQ(px(10, 10), kWhite);
}

TEST_F(Render, DrawOfADetachedSubtreeIgnoresTheSourcesOwnPlacement) {
    auto source = make<Sprite>();
    // Position, alpha and visibility of the drawn root are set so that honouring any one of them
    // would spoil the result. Those of its children still count: the faded one comes out at alpha
    // 128.
    source->setX(500);
    source->setAlpha(0.1);
    source->setVisible(false);
    auto child = rect(5, 5, 10, 10);
    auto faded = rect(20, 5, 5, 5, 0x0000FF);
    faded->setAlpha(0.5);
    source->addChild(child);
    source->addChild(faded);
    auto bd = std::make_shared<BitmapData>(30, 20, true, 0);
    bd->draw(*source);
    EXPECT_EQ(bd->getPixel32(7, 7), kRed);
    EXPECT_EQ(bd->getPixel32(2, 2), 0u);
    EXPECT_NEAR(bd->getPixel32(22, 7) >> 24, 128, 1);
    // Under a matrix, clipped, with a colour transformation.
    auto moved = std::make_shared<BitmapData>(30, 20, true, 0);
    // Shifts the child from (5, 5) to the origin, where it covers 0 to 10. Pixel (7, 2) would
    // therefore be painted if the clip of 5 x 5 did not cut it off.
    Matrix m(1, 0, 0, 1, -5, -5);
    ColorTransform ct;
    ct.setColor(0x00FF00);
    moved->draw(*source, m, ct, u"normal", Rectangle(0, 0, 5, 5));
    EXPECT_EQ(moved->getPixel32(2, 2), 0xFF00FF00u);
    EXPECT_EQ(moved->getPixel32(7, 2), 0u);  // outside the clip
    // Filters of the source are drawn too.
    source->setFilters({std::make_shared<GlowFilter>(0x00FF00, 1, 4, 4, 2, 1)});
    auto glowing = std::make_shared<BitmapData>(30, 20, true, 0);
    glowing->draw(*source);
    EXPECT_GT(glowing->getPixel32(4, 10) >> 24, 0u);
    EXPECT_EQ(glowing->getPixel32(7, 7), kRed);
}

TEST_F(Render, DisposedDataBlanksEveryBitmapShowingIt) {
    auto data = std::make_shared<BitmapData>(10, 10, false, 0x00FF00);
    auto a = make<Bitmap>(data);
    auto b = make<Bitmap>(data);
    b->setX(50);
    stage->addChild(a);
    stage->addChild(b);
    EXPECT_EQ(px(5, 5), 0xFF00FF00u);
    EXPECT_EQ(px(55, 5), 0xFF00FF00u);
    // A change to the shared data reaches both.
    data->fillRect(Rectangle(0, 0, 10, 10), 0xFF0000FF);
    EXPECT_EQ(px(5, 5), 0xFF0000FFu);
    EXPECT_EQ(px(55, 5), 0xFF0000FFu);
    data->dispose();
    EXPECT_EQ(px(5, 5), kWhite);
    EXPECT_EQ(px(55, 5), kWhite);
    EXPECT_DOUBLE_EQ(a->width(), 0);
    try {
        // Reaching the next line means nothing was thrown. The message is compared as well as the
        // type.
        data->getPixel(0, 0);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message, u"The bitmap data has been disposed.");
    }
}

TEST_F(Render, AFrameWithNoChangeDrawsNothing) {
    auto s = make<CountingShape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, 10, 10);
    stage->addChild(s);
    Renderer& r = stage->renderer();
    rt().runFrame();  // the stage's render hook
    EXPECT_EQ(r.drawCount(), 1u);
    EXPECT_EQ(s->draws, 1);
    // Two more frames with nothing changed: neither the stage's repaint count nor the shape's may
    // move.
    rt().runFrame();
    rt().stepFrame();
    EXPECT_EQ(r.drawCount(), 1u);
    EXPECT_EQ(s->draws, 1);
    // The entries run in order on the same objects, so their effects add up; x is still 5 when the
    // unchanged-value check below sets it again.
    struct Change {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"x", [&] { s->setX(5); }},
        {"alpha", [&] { s->setAlpha(0.5); }},
        {"drawing", [&] { s->graphics().lineTo(50, 50); }},
        {"a new child", [&] { stage->addChild(make<Shape>()); }},
        {"stage colour", [&] { stage->setColor(0); }},
        {"stage size", [&] { stage->setStageSize(120, 100); }},
    };
    uint64_t before = r.drawCount();
    for (auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        rt().runFrame();
        EXPECT_EQ(r.drawCount(), before + 1);
        // A second frame after each change shows that the repaint cleared the pending state;
        // otherwise the stage would go on painting every frame.
        rt().runFrame();
        EXPECT_EQ(r.drawCount(), before + 1);
        before = r.drawCount();
    }
    // Setting a property to the value it has is no change.
    s->setX(5);
    s->setVisible(true);
    rt().runFrame();
    EXPECT_EQ(r.drawCount(), before);
    // Off-stage objects do not wake the stage.
    auto loose = make<Shape>();
    loose->graphics().drawRect(0, 0, 5, 5);
    rt().runFrame();
    EXPECT_EQ(r.drawCount(), before);
}

TEST_F(Render, CacheAsBitmapReusesTheSubtreeUntilItChanges) {
    auto holder = make<Sprite>();
    auto s = make<CountingShape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawCircle(10, 10, 10);
    holder->addChild(s);
    stage->addChild(holder);
    // From here the draw count tells whether cached pixels were used: three renders follow before
    // the drawing changes, and the count stays at 1.
    s->setCacheAsBitmap(true);
    stage->render();
    EXPECT_EQ(s->draws, 1);
    EXPECT_EQ(pixelAt(stage->renderer().surface(), 10, 10), kRed);
    // Moved by whole pixels (itself or through its parent), faded: the cached pixels serve.
    s->setX(20);
    stage->render();
    holder->setY(30);
    holder->setAlpha(0.5);
    stage->render();
    EXPECT_EQ(s->draws, 1);
    // The circle's centre has moved to (10 + 20, 10 + 30) = (30, 40), and red at alpha 0.5 over
    // white gives FF8080.
    EXPECT_TRUE(near(pixelAt(stage->renderer().surface(), 30, 40), 0xFFFF8080, 2));
    EXPECT_EQ(pixelAt(stage->renderer().surface(), 10, 10), kWhite);
    // Its own drawing changed, or scaled: drawn again.
    s->graphics().drawCircle(10, 10, 5);
    stage->render();
    EXPECT_EQ(s->draws, 2);
    // A scale on the parent counts too: pixels cached at the old size cannot serve at twice the
    // width.
    holder->setScaleX(2);
    stage->render();
    EXPECT_EQ(s->draws, 3);
    // Without caching every repaint draws it.
    s->setCacheAsBitmap(false);
    stage->render();
    holder->setY(31);
    stage->render();
    // Two renders without the cache add two draws to the earlier three.
    EXPECT_EQ(s->draws, 5);
}

TEST_F(Render, BitmapSmoothingAndPixelSnapping) {
    auto data = std::make_shared<BitmapData>(2, 1, false, 0);
    data->setPixel(0, 0, 0xFF0000);
    data->setPixel(1, 0, 0x0000FF);
    auto b = make<Bitmap>(data);
    b->setScaleX(20);
    b->setScaleY(20);
    stage->addChild(b);
    // Unsmoothed, each source pixel is a sharp block.
    EXPECT_EQ(px(19, 5), kRed);
    EXPECT_EQ(px(20, 5), 0xFF0000FFu);
    b->setSmoothing(true);
    // Pixel 19 is sampled at 19.5 / 20 = 0.975 in source pixels, almost midway between the source
    // centres 0.5 and 1.5, so red and blue both contribute strongly.
    uint32_t mid = px(19, 5);
    EXPECT_GT(displaytest::channel(mid, 0), 50) << hex(mid);
    EXPECT_GT(displaytest::channel(mid, 16), 50) << hex(mid);

    auto dot = std::make_shared<BitmapData>(1, 1, false, 0x000000);
    auto snapped = make<Bitmap>(dot);
    // Unsnapped, the dot spans 60.4 to 61.4 and covers just part of pixel 60, which then blends
    // with the white stage; snapped, it fills pixel 60 completely.
    snapped->setX(60.4);
    snapped->setY(60);
    stage->addChild(snapped);
    EXPECT_EQ(px(60, 60), 0xFF000000u);  // "auto" at 100 %: whole pixels
    snapped->setPixelSnapping(PixelSnapping::NEVER);
    uint32_t blended = px(60, 60);
    EXPECT_NE(blended, 0xFF000000u);
    EXPECT_NE(blended, kWhite);
}

TEST_F(Render, SquashedObjectsAndDegenerateFillsDoNotStopTheFrame) {
    auto flat = rect(0, 0, 50, 50, 0x0000FF);
    // A scale of 0 gives a matrix with no inverse. In cairo such a matrix puts the context into an
    // error state that sticks, and later drawing on it is ignored, so the shape added last is what
    // proves the frame went on.
    flat->setScaleX(0);
    auto nothing = make<Shape>();
    Matrix zero;
    zero.createGradientBox(0, 0);
    // With a single colour the collapsed box still has an answer, and solid green is expected; the
    // bitmap fill below, under an all-zero matrix, is expected to paint nothing.
    nothing->graphics().beginGradientFill(GradientType::LINEAR, {0x00FF00}, {1}, {}, zero);
    nothing->graphics().drawRect(60, 0, 10, 10);
    nothing->graphics().beginBitmapFill(std::make_shared<BitmapData>(2, 2), Matrix(0, 0, 0, 0, 0, 0));
    nothing->graphics().drawRect(80, 0, 10, 10);
    nothing->graphics().lineTo(NAN, 5);
    auto after = rect(0, 60, 20, 20);
    stage->addChild(flat);
    stage->addChild(nothing);
    stage->addChild(after);
    stage->render();
    expectProbes(stage->renderer().surface(), {{5, 65, kRed}, {0, 10, kWhite}, {65, 5, 0xFF00FF00}, {85, 5, kWhite}});
    // Hit testing has to cope with the same flattened object: it covers no area, so nothing is
    // found.
    EXPECT_EQ(stage->objectUnderPoint(0, 10), nullptr);
    auto bd = std::make_shared<BitmapData>(4, 4, true, 0);
    bd->draw(*after, Matrix(0, 0, 0, 0, 0, 0));
    bd->draw(*bd, Matrix(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(bd->getPixel32(1, 1), 0u);
}

TEST_F(Render, FilteredObjectsFarAwayOrWithBoundlessFiltersDoNotStopTheFrame) {
    auto farAway = rect(0, 0, 20, 20, 0x0000FF);
    // 1e10 here and -3e9 below are outside the range of a 32-bit int, so sizes or offsets for the
    // filter and cache layers cannot simply be cast to one.
    farAway->setX(1e10);
    farAway->setFilters({std::make_shared<GlowFilter>(0x00FF00, 1.0, 8, 8, 2, 1)});
    auto cached = rect(0, 0, 20, 20, 0x0000FF);
    cached->setY(-3e9);
    cached->setCacheAsBitmap(true);
    auto blurred = rect(60, 60, 10, 10, 0x0000FF);
    blurred->setFilters({std::make_shared<BlurFilter>(INFINITY, 1e300, 1),
                         std::make_shared<DropShadowFilter>(1e15, 30, 0, 1, 0, 0)});
    // Added last and drawn at the origin: its red pixel shows that the objects before it did not
    // end the frame.
    auto after = rect(0, 0, 20, 20);
    for (auto& s : {farAway, cached, blurred, after}) stage->addChild(s);
    stage->render();
    expectProbes(stage->renderer().surface(), {{10, 10, kRed}, {30, 10, kWhite}});
}

TEST_F(Render, RotationAndScaleOfTheTree) {
    auto holder = make<Sprite>();
    auto s = rect(0, 0, 40, 10);
    holder->addChild(s);
    holder->setX(50);
    holder->setY(10);
    holder->setRotation(90);  // the bar now runs down from (50, 10), to the left of x = 50
    stage->addChild(holder);
    stage->render();
    // A point (x, y) of the bar lands at (50 - y, 10 + x), so it covers x 40 to 50 and y 10 to 50;
    // (45, 55) is just past its end.
    expectProbes(stage->renderer().surface(), {{45, 30, kRed}, {55, 30, kWhite}, {45, 55, kWhite}});
    holder->setRotation(0);
    holder->setRotationY(60);  // flattened to half its width
    stage->render();
    // cos 60° = 0.5 turns the length of 40 into 20, so the bar ends at x = 70. Unflattened it
    // would reach 90 and cover pixel 75.
    expectProbes(stage->renderer().surface(), {{60, 15, kRed}, {75, 15, kWhite}});
}

#include <gtest/gtest.h>

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/BlurFilter.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Transform.hpp"
#include "tests/display/RenderProbe.hpp"

using namespace platform;
using displaytest::hex;
using displaytest::near;

namespace {

std::shared_ptr<BitmapData> drawn(DisplayObject& o, int w = 40, int h = 40) {
    auto bd = std::make_shared<BitmapData>(w, h, true, 0);
    bd->draw(o);
    return bd;
}

}  // namespace

TEST(Graphics, BitmapFillsRepeatOrPadAndFollowTheirMatrix) {
    auto tile = std::make_shared<BitmapData>(2, 2, false, 0xFF0000);
    tile->setPixel(1, 0, 0x0000FF);
    tile->setPixel(0, 1, 0x0000FF);
    auto s = make<Shape>();
    s->graphics().beginBitmapFill(tile, Matrix(5, 0, 0, 5, 0, 0));  // 10x10 checker cells of 5 px
    s->graphics().drawRect(0, 0, 40, 20);
    auto out = drawn(*s);
    EXPECT_EQ(out->getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(out->getPixel32(7, 2), 0xFF0000FFu);
    EXPECT_EQ(out->getPixel32(12, 2), 0xFFFF0000u);  // repeated
    EXPECT_EQ(out->getPixel32(2, 25), 0u);           // outside the rectangle
    auto padded = make<Shape>();
    padded->graphics().beginBitmapFill(tile, Matrix(5, 0, 0, 5, 0, 0), false);
    padded->graphics().drawRect(0, 0, 40, 20);
    auto p = drawn(*padded);
    EXPECT_EQ(p->getPixel32(30, 2), 0xFF0000FFu);  // the edge column carries on
    // The fill redraws when the tile changes.
    auto holder = make<Sprite>();
    holder->addChild(s);
    uint64_t v = holder->version();
    tile->setPixel(0, 0, 0x00FF00);
    EXPECT_NE(holder->version(), v);
    EXPECT_EQ(drawn(*s)->getPixel32(2, 2), 0xFF00FF00u);
}

TEST(Graphics, StrokesWithCapsHintingAndGradients) {
    auto s = make<Shape>();
    s->graphics().lineStyle(4, 0x000000, 1, false, LineScaleMode::NORMAL, CapsStyle::NONE);
    s->graphics().moveTo(10, 10);
    s->graphics().lineTo(30, 10);
    auto out = drawn(*s);
    EXPECT_EQ(out->getPixel32(20, 9), 0xFF000000u);
    EXPECT_EQ(out->getPixel32(8, 10), 0u);  // no cap past the end
    auto round = make<Shape>();
    round->graphics().lineStyle(4, 0x000000);  // round caps by default
    round->graphics().moveTo(10, 10);
    round->graphics().lineTo(30, 10);
    EXPECT_GT(drawn(*round)->getPixel32(8, 10) >> 24, 100u);
    // A hinted one-pixel line at a half-pixel position lands on one row.
    auto hinted = make<Shape>();
    hinted->graphics().lineStyle(1, 0x000000, 1, true);
    hinted->graphics().moveTo(0, 20);
    hinted->graphics().lineTo(40, 20);
    auto h = drawn(*hinted);
    EXPECT_EQ(h->getPixel32(20, 20), 0xFF000000u);
    EXPECT_EQ(h->getPixel32(20, 19), 0u);
    EXPECT_EQ(h->getPixel32(20, 21), 0u);
    // A gradient along the stroke.
    auto grad = make<Shape>();
    Matrix m;
    m.createGradientBox(40, 4);
    grad->graphics().lineStyle(4);
    grad->graphics().lineGradientStyle(GradientType::LINEAR, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, m);
    grad->graphics().moveTo(0, 2);
    grad->graphics().lineTo(40, 2);
    auto g = drawn(*grad);
    EXPECT_GT(displaytest::channel(g->getPixel32(3, 2), 16), 200);
    EXPECT_GT(displaytest::channel(g->getPixel32(37, 2), 0), 200);
}

TEST(Graphics, CopyFromAndClear) {
    auto a = make<Shape>();
    a->graphics().lineStyle(2, 0);
    a->graphics().beginFill(0x00FF00);
    a->graphics().drawRect(5, 5, 10, 10);
    auto b = make<Shape>();
    b->graphics().copyFrom(a->graphics());
    EXPECT_EQ(b->getBounds(b.get()), a->getBounds(a.get()));
    EXPECT_EQ(drawn(*b)->getPixel32(10, 10), 0xFF00FF00u);
    a->graphics().clear();
    EXPECT_TRUE(a->graphics().empty());
    EXPECT_EQ(drawn(*a)->getPixel32(10, 10), 0u);
    EXPECT_EQ(drawn(*b)->getPixel32(10, 10), 0xFF00FF00u);
    // clear also forgets the styles: later drawing is neither filled nor stroked.
    a->graphics().drawRect(0, 0, 20, 20);
    EXPECT_EQ(drawn(*a)->getPixel32(10, 10), 0u);
    EXPECT_FALSE(a->graphics().empty());
}

TEST(Graphics, FillsCloseAndStrokesDrawnDuringAFillGoOnTop) {
    auto s = make<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().lineStyle(6, 0x0000FF);
    s->graphics().moveTo(5, 5);
    s->graphics().lineTo(35, 5);
    s->graphics().lineTo(35, 35);  // left open: the fill closes itself, the stroke does not
    s->graphics().endFill();
    auto out = drawn(*s);
    EXPECT_EQ(out->getPixel32(34, 5), 0xFF0000FFu);  // stroke over the fill's edge
    EXPECT_EQ(out->getPixel32(28, 12), 0xFFFF0000u);  // inside the closed triangle
    EXPECT_EQ(out->getPixel32(10, 30), 0u);
    EXPECT_EQ(out->getPixel32(20, 20) & 0xFF, 0u);  // on the closing edge: no stroke there
    EXPECT_TRUE(near(out->getPixel32(22, 18), 0xFFFF0000, 0)) << hex(out->getPixel32(22, 18));
}

TEST(Graphics, BlurSpreadsEveryChannel) {
    auto s = make<Sprite>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(10, 10, 20, 20);
    s->setFilters({std::make_shared<BlurFilter>(9, 1, 1)});  // 4 px each side, horizontally only
    auto out = drawn(*s);
    EXPECT_EQ(out->getPixel32(5, 20), 0u);
    EXPECT_GT(out->getPixel32(6, 20) >> 24, 0u);
    EXPECT_EQ(out->getPixel32(20, 20), 0xFFFF0000u);
    EXPECT_EQ(out->getPixel32(20, 8), 0u);  // no vertical spread
    uint32_t edge = out->getPixel32(10, 20);
    EXPECT_NEAR(int(edge >> 24), 255 * 5 / 9, 3);
    EXPECT_EQ((edge >> 16) & 0xFF, 255u);  // still pure red, only fainter
    // Quality repeats the pass and widens the reach.
    s->setFilters({std::make_shared<BlurFilter>(9, 1, 2)});
    EXPECT_GT(drawn(*s)->getPixel32(3, 20) >> 24, 0u);
}

TEST(Graphics, TransformObjectReadsAndWritesItsOwner) {
    auto parent = make<Sprite>();
    auto s = make<Shape>();
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, 10, 10);
    parent->addChild(s);
    parent->setX(100);
    Transform t = s->transform();
    t.setMatrix(Matrix(2, 0, 0, 2, 5, 5));
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    EXPECT_DOUBLE_EQ(s->x(), 5);
    Matrix cm = t.concatenatedMatrix();
    EXPECT_DOUBLE_EQ(cm.tx, 105);
    ColorTransform ct;
    ct.alphaMultiplier = 0.5;
    t.setColorTransform(ct);
    EXPECT_DOUBLE_EQ(s->alpha(), 0.5);
    parent->setAlpha(0.5);
    EXPECT_DOUBLE_EQ(t.concatenatedColorTransform().alphaMultiplier, 0.25);
    parent->setX(100.5);
    EXPECT_EQ(t.pixelBounds(), Rectangle(105, 5, 21, 20));
    // A detached root's own placement counts in global terms, as for points.
    EXPECT_TRUE(s->hitTestPoint(110, 10));
    EXPECT_FALSE(s->hitTestPoint(10, 10));
}

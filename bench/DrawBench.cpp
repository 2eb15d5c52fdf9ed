// BitmapData.draw of a detached 750x1334 subtree (shapes, gradients, pictures), as screen
// snapshots do, at full size and at half size.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Runtime.hpp"

using namespace platform;

namespace {

// Both benchmarks build the same sprite tree once, untimed, and never add it to a stage. Each
// iteration then clears a reused target and draws the whole tree into it, so the timed work is the
// clear plus the draw. All the cards show one shared BitmapData, and the two runs differ only in
// the target's size and the matrix passed to draw.
constexpr int kWidth = 750;
constexpr int kHeight = 1334;

// A screen-like subtree: a background, 40 cards of a rounded panel, a gradient band and a
// picture each.
std::shared_ptr<Sprite> buildScreen(const std::shared_ptr<BitmapData>& picture) {
    auto screen = make<Sprite>();
    screen->graphics().beginFill(0x20303F);
    screen->graphics().drawRect(0, 0, kWidth, kHeight);
    screen->graphics().endFill();
    for (int i = 0; i < 40; ++i) {
        auto card = make<Sprite>();
        card->setX(20 + (i % 2) * 360);
        // Integer division gives the row and the remainder above the column: two columns of 20
        // rows. The last card, i = 39, sits at (380, 1264) and ends at (720, 1324), just inside
        // the 750x1334 background.
        card->setY(10 + (i / 2) * 66);
        card->graphics().beginFill(0xFFFFFF, 0.9);
        card->graphics().drawRoundRect(0, 0, 340, 60, 24);
        card->graphics().endFill();
        auto band = make<Shape>();
        Matrix m;
        // The box starts at y = 0 though the band is drawn at y = 48. With no rotation the
        // gradient runs along x only, so the offset doesn't change the colours.
        m.createGradientBox(340, 12, 0, 0, 0);
        band->graphics().beginGradientFill(GradientType::LINEAR, {0x3366CC, 0x99CCFF}, {1, 1}, {0, 255}, m);
        band->graphics().drawRect(0, 48, 340, 12);
        card->addChild(band);
        auto pic = make<Bitmap>(picture, PixelSnapping::AUTO, true);
        pic->setX(8);
        pic->setY(6);
        card->addChild(pic);
        screen->addChild(card);
    }
    return screen;
}

void BM_DrawDetachedScreen(benchmark::State& state) {
    Runtime::resetForTests();
    auto picture = std::make_shared<BitmapData>(40, 40, true, 0xFF884422);
    auto screen = buildScreen(picture);
    screen->setX(300);  // ignored by draw
    auto target = std::make_shared<BitmapData>(kWidth, kHeight, true, 0);
    for (auto _ : state) {
        // Drawing blends over what the target already holds, so the clear gives every iteration
        // the same transparent start.
        target->fillRect(target->rect(), 0);
        target->draw(*screen, std::nullopt, std::nullopt, u"normal", std::nullopt, true);
    }
    // Counts the target's pixels once per iteration at four bytes each: 750 * 1334 * 4 =
    // 4,002,000. The widening to int64_t comes first so the product over many iterations doesn't
    // overflow an int.
    state.SetBytesProcessed(state.iterations() * int64_t(kWidth) * kHeight * 4);
}
BENCHMARK(BM_DrawDetachedScreen)->Unit(benchmark::kMillisecond);

void BM_DrawScaledSnapshot(benchmark::State& state) {
    Runtime::resetForTests();
    auto picture = std::make_shared<BitmapData>(40, 40, true, 0xFF884422);
    auto screen = buildScreen(picture);
    // The target is 375x667, exactly what the 0.5 scale makes of the full screen, so nothing is
    // cropped.
    auto target = std::make_shared<BitmapData>(kWidth / 2, kHeight / 2, true, 0);
    Matrix half(0.5, 0, 0, 0.5, 0, 0);
    for (auto _ : state) {
        target->fillRect(target->rect(), 0);
        target->draw(*screen, half, std::nullopt, u"normal", std::nullopt, true);
    }
}
BENCHMARK(BM_DrawScaledSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace

// The GPU layer's repaint: 300 GPU images of 48x48 pictures on a 750x1334 stage, fully
// repainted, beside the same pictures as display-tree bitmaps. BM_GpuLayerRatio reports the GPU
// layer's cost as a ratio of the display tree's (target <= 1.2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/gpu/Image.hpp"
#include "platform/gpu/Stage.hpp"

using namespace platform;

namespace {

// Scenes places the same pictures at the same positions on two separate stages, one through the
// GPU layer and one as ordinary children, so each can be repainted alone. The first two benchmarks
// rely on the library's own timing and ignore what repaint returns; the ratio benchmark sums those
// returned seconds instead.
constexpr int kCount = 300;

// The channels vary with position so the picture isn't a flat colour. The largest value is 47 * 5
// = 235, which fits in a byte and can't spill into the next channel; the pixel at (47, 0) is
// 0xFFEB0080.
std::shared_ptr<BitmapData> makePicture() {
    auto bd = std::make_shared<BitmapData>(48, 48, true, 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) bd->setPixel32(x, y, 0xFF000000u | uint32_t(x * 5) << 16 | uint32_t(y * 5) << 8 | 0x80);
    return bd;
}

struct Scenes {
    StagePtr gpuStage = make<Stage>(750, 1334);
    StagePtr treeStage = make<Stage>(750, 1334);
    Scenes() {
        auto picture = makePicture();
        auto texture = gpu::Texture::fromBitmapData(*picture);
        auto root = gpu::Stage::start(*gpuStage);
        for (int i = 0; i < kCount; ++i) {
            // A grid of 15 columns and 20 rows. The last picture starts at (672, 1216) and ends at
            // (720, 1264), so all 300 lie fully on the stage and none is clipped.
            const double x = (i % 15) * 48.0, y = (i / 15) * 64.0;
            auto image = make<gpu::Image>(texture);
            image->setX(x);
            image->setY(y);
            root->addChild(image);
            auto bitmap = make<Bitmap>(picture);
            bitmap->setX(x);
            bitmap->setY(y);
            treeStage->addChild(bitmap);
        }
    }
};

double repaint(Stage& stage) {
    auto t0 = std::chrono::steady_clock::now();
    // Nothing in the scene changes between iterations, so without this the render would have no
    // reason to paint everything again.
    stage.renderer().invalidate();
    stage.render();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_GpuLayerRepaint(benchmark::State& state) {
    Scenes s;
    for (auto _ : state) repaint(*s.gpuStage);
}
BENCHMARK(BM_GpuLayerRepaint);

void BM_DisplayTreeRepaint(benchmark::State& state) {
    Scenes s;
    for (auto _ : state) repaint(*s.treeStage);
}
BENCHMARK(BM_DisplayTreeRepaint);

void BM_GpuLayerRatio(benchmark::State& state) {
    Scenes s;
    double gpuTime = 0, treeTime = 0;
    for (auto _ : state) {
        // The two stages take turns within each iteration, so a slowdown of the machine during the
        // run falls on both sums and disturbs their ratio less.
        gpuTime += repaint(*s.gpuStage);
        treeTime += repaint(*s.treeStage);
    }
    // A ratio of totals, not a mean of ratios: 1.2 means the GPU layer took 20 % longer overall.
    // Zero stands for no measured tree time and avoids the division.
    state.counters["gpu_over_tree"] = treeTime > 0 ? gpuTime / treeTime : 0;
}
BENCHMARK(BM_GpuLayerRatio);

}  // namespace

// A host frame with nothing changed against a full repaint, on a 750x1334 headless stage of
// 5,000 sprites with the pointer resting inside it. The idle frame is what a host does every
// frame: enterFrame, the pointer's over-and-out check, the stage's render and the composed
// frame; the full repaint draws the whole stage and composes the whole frame.
//   BM_IdleHostFrameRatio: prints idle_frame_over_full_repaint_percent (target < 0.5 %).
//   BM_PointerMoveOver5000: the hit test of one pointer move over the same stage (every child's
//     bounds looked at, the few under the pointer tested).
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/display/Renderer.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/hosts/HeadlessHost.hpp"
#include "platform/runtime/Runtime.hpp"

using namespace platform;

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 1334;
constexpr int kChildren = 5000;

HostOptions headless() {
    HostOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    return options;
}

// A grid of 50 x 100 small buttons over the whole stage.
void fill(Stage& stage) {
    for (int i = 0; i < kChildren; ++i) {
        auto s = make<Sprite>();
        s->graphics().beginFill(0x102030 + static_cast<uint32_t>(i * 2654435761u % 0xE0E0E0));
        s->graphics().drawRoundRect(0, 0, 13, 11, 4);
        s->graphics().endFill();
        s->setX((i % 50) * 15.0);
        s->setY((i / 50) * 13.3);
        stage.addChild(s);
    }
}

void BM_IdleHostFrameRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Runtime::resetForTests();
    HeadlessHost host(headless());
    Stage& stage = host.stage();
    fill(stage);
    host.input().pointerMove(kWidth / 2.0 + 3, kHeight / 2.0 + 2);
    Runtime& rt = Runtime::instance();
    rt.runFrame();
    host.composeFrame();
    double idle = 0, full = 0;
    long idleFrames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < 100; ++i) {
            rt.runFrame();
            benchmark::DoNotOptimize(host.composeFrame());
        }
        auto t1 = Clock::now();
        stage.renderer().invalidate();
        host.invalidateFrame();
        benchmark::DoNotOptimize(host.composeFrame());
        auto t2 = Clock::now();
        idle += std::chrono::duration<double>(t1 - t0).count();
        full += std::chrono::duration<double>(t2 - t1).count();
        idleFrames += 100;
    }
    const double perIdle = idleFrames ? idle / double(idleFrames) : 0;
    const double perFull = state.iterations() ? full / double(state.iterations()) : 0;
    state.counters["idle_frame_us"] = 1e6 * perIdle;
    state.counters["full_repaint_ms"] = 1e3 * perFull;
    state.counters["idle_frame_over_full_repaint_percent"] = perFull > 0 ? 100 * perIdle / perFull : 0;
}
BENCHMARK(BM_IdleHostFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PointerMoveOver5000(benchmark::State& state) {
    Runtime::resetForTests();
    HeadlessHost host(headless());
    fill(host.stage());
    int i = 0;
    for (auto _ : state) {
        host.input().pointerMove(100 + (i % 2) * 300, 400 + (i % 3) * 200);
        ++i;
    }
}
BENCHMARK(BM_PointerMoveOver5000)->Unit(benchmark::kMicrosecond);

}  // namespace

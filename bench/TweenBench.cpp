// The tween engine's frame pump: 1,000 running tweens of x, y and alpha on sprites, one frame
// per iteration, beside a loop that writes the same values straight through the setters. The
// ratio benchmark times both in turn and reports tween time / direct time (target: <= 3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "pimora/animationUtils/TweenFactory.hpp"
#include "platform/core/Value.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Runtime.hpp"

using pimora::TweenFactory;
using platform::Runtime;
using platform::Value;

namespace {

constexpr int kTweens = 1000;
constexpr double kDurationSec = 1e6;  // never ends while measured

// 1,000 sprites, each with a running tween of x, y and alpha when asked.
struct Scene {
    std::vector<std::shared_ptr<platform::Sprite>> sprites;
    double nowMs = 0;

    explicit Scene(bool tweened) {
        for (int i = 0; i < kTweens; ++i) {
            auto s = platform::make<platform::Sprite>();
            s->graphics().beginFill(0x336699);
            s->graphics().drawRect(0, 0, 10, 10);
            s->graphics().endFill();
            sprites.push_back(s);
            if (tweened)
                TweenFactory::tweenTo(s, kDurationSec,
                                      Value::object({{u"x", Value(500 + i)}, {u"y", Value(300)}, {u"alpha", Value(0)}}));
        }
    }

    // One frame of the tween pump, 1 ms of virtual time later.
    void tweenFrame() {
        nowMs += 1;
        Runtime::instance().virtualClock()->setNow(nowMs);
        Runtime::instance().runFrame();
    }
    // The same writes without the engine: linear progress, the same three setters, in the
    // engine's order (last property first).
    void directFrame() {
        nowMs += 1;
        const double ratio = nowMs * 0.001 / kDurationSec;
        for (int i = 0; i < kTweens; ++i) {
            auto& s = *sprites[i];
            s.setAlpha(1 - ratio);
            s.setY(300 * ratio);
            s.setX((500 + i) * ratio);
        }
    }
};

struct Fresh {
    Fresh() { Runtime::resetForTests(); }
    ~Fresh() { Runtime::resetForTests(); }
};

void BM_TweenPumpFrame1000(benchmark::State& state) {
    Fresh fresh;
    Scene scene(true);
    for (auto _ : state) scene.tweenFrame();
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenPumpFrame1000);

void BM_DirectWrites1000(benchmark::State& state) {
    Fresh fresh;
    Scene scene(false);
    for (auto _ : state) {
        scene.directFrame();
        benchmark::DoNotOptimize(scene.sprites.front()->x());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_DirectWrites1000);

// Both in turn in each iteration; the counter "ratio" is tween time / direct time.
void BM_TweenOverDirectRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Fresh fresh;
    Scene tweened(true);
    Scene direct(false);
    double tweenNs = 0, directNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        tweened.tweenFrame();
        auto t1 = Clock::now();
        direct.directFrame();
        auto t2 = Clock::now();
        tweenNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        directNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    state.counters["ratio"] = directNs > 0 ? tweenNs / directNs : 0;
    state.counters["tween_us_per_frame"] = tweenNs / 1000 / state.iterations();
    state.counters["direct_us_per_frame"] = directNs / 1000 / state.iterations();
}
BENCHMARK(BM_TweenOverDirectRatio);

}  // namespace

// A full-screen change of the app at 750 x 1334 on the headless stage, frame by frame: the main
// menu to the Writer screen on a second visit (the change's snapshot of the main menu, the build
// 200 ms later and the 0.3 s slide from 400 ms), each frame run and painted. An iteration is one
// change; the counters give its worst and median frame, against the stage's 33.3 ms at 30 frames
// a second. A second benchmark times the Writer screen's init on a first visit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchApp.hpp"
#include "lexiquill/LexiquillMobile.hpp"
#include "lexiquill/assets/AppResources.hpp"
#include "lexiquill/screens/MainMenuScreen.hpp"
#include "lexiquill/screens/WriterScreen.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/AdsProviderManager.hpp"
#include "platform/hosts/HeadlessHost.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/runtime/Runtime.hpp"

namespace {

using platform::Runtime;
using pimora::ScreenManager;

// The app started on a 750 x 1334 stage on virtual time, every address answered by a scripted
// failure (no request leaves the machine), up to the main menu.
struct RunningApp {
    std::unique_ptr<platform::HeadlessHost> host;
    bool started = false;

    RunningApp() {
        Runtime::resetForTests();
        setenv("LEXIQUILL_TEXT_SERVICE_URL", "http://text.bench/json", 1);
        setenv("LEXIQUILL_PROBE_URL", "http://probe.bench/ok", 1);
        auto& scripted = platform::ScriptedTransport::instance();
        pimora::Vexlo::setServiceUrl(u"http://analytics.bench/API/");
        pimora::AdsProviderManager::setServiceUrl(u"http://ads.bench/API/");
        for (const char* prefix : {"http://analytics.bench/", "http://ads.bench/", "http://text.bench/"})
            scripted.scriptPrefix(prefix, platform::ScriptedReply::fail());
        scripted.scriptPrefix("http://probe.bench/", platform::ScriptedReply::text("ok"));
        lexiquill::AppResources::load();
        host = benchHost(750, 1334);
        lexiquill::LexiquillMobile::Options app;
        app.settings =
            platform::fromUtf8((std::filesystem::path(LEXIQUILL_SOURCE_ASSETS) / "settings.xml").string());
        auto root = platform::make<lexiquill::LexiquillMobile>(std::move(app));
        host->stage().addChild(root);
        started = Runtime::instance().runUntil(
            [&] { return !root->steps().empty() && root->steps().back() == "C13"; }, 20000);
        Runtime::instance().advance(1500);
        Runtime::instance().stepFrame();
    }
    ~RunningApp() {
        host.reset();
        Runtime::resetForTests();
    }

    // One change, frame by frame until its slide has ended; the wall time of each frame in ms
    // (the first one includes the change's own call: reset and snapshot).
    std::vector<double> change(const platform::String& id) {
        using Clock = std::chrono::steady_clock;
        std::vector<double> frames;
        auto& sm = ScreenManager::Instance();
        auto t = Clock::now();
        sm.gotoScreen(id);
        for (int i = 0; i < 30; ++i) {
            Runtime::instance().stepFrame();
            host->composeFrame();
            const auto now = Clock::now();
            frames.push_back(std::chrono::duration<double, std::milli>(now - t).count());
            t = now;
        }
        return frames;
    }
};

void BM_ScreenChangeSecondVisit(benchmark::State& state) {
    RunningApp app;
    if (!app.started) {
        state.SkipWithError("the app did not start");
        return;
    }
    // The first visit builds the Writer screen; the measured ones find it built.
    app.change(lexiquill::WriterScreen::ID);
    app.change(lexiquill::MainMenuScreen::ID);
    std::vector<double> all;
    double worst = 0;
    for (auto _ : state) {
        const auto frames = app.change(lexiquill::WriterScreen::ID);
        state.PauseTiming();
        for (double f : frames) worst = std::max(worst, f);
        all.insert(all.end(), frames.begin(), frames.end());
        app.change(lexiquill::MainMenuScreen::ID);
        state.ResumeTiming();
    }
    std::sort(all.begin(), all.end());
    state.counters["worst_frame_ms"] = worst;
    state.counters["median_frame_ms"] = all.empty() ? 0 : all[all.size() / 2];
    if (worst >= 33.3) state.SkipWithError("a frame of the change took 33.3 ms or more");
}
BENCHMARK(BM_ScreenChangeSecondVisit)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WriterScreenInitFirstVisit(benchmark::State& state) {
    RunningApp app;
    if (!app.started) {
        state.SkipWithError("the app did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = platform::make<lexiquill::WriterScreen>();
        state.ResumeTiming();
        screen->init();
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WriterScreenInitFirstVisit)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// A scroller of 5,000 items dragged on the headless stage: each iteration is one frame (a
// pointer move, the frame pump and the stage's render), the drag turning round every 60 frames
// with a release and a fresh press; the time per iteration is the time per frame. Target: under
// 2 ms. The counter attached_max is the most items the list held as children at once: it stays
// bounded by the viewport.
//
// Beside it, the bare way: the same 5,000 items all children of one masked container moved by
// the same pointer, which is what the window of attached items saves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/BenchApp.hpp"
#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/gui/componentsManagment/GuiComponents.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScroller.hpp"
#include "pimora/guiModule/gui/stageEvents/StageEventsManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/hosts/HeadlessHost.hpp"
#include "platform/hosts/HostOptions.hpp"
#include "platform/runtime/Runtime.hpp"

namespace {

using platform::Runtime;

constexpr int kItems = 5000;
constexpr int kFramesPerDrag = 60;
constexpr double kStepPx = 6;

platform::SpritePtr item(int i) {
    auto s = platform::make<platform::Sprite>();
    s->graphics().beginFill(i % 2 ? 0x3366CC : 0x6699EE);
    s->graphics().drawRect(0, 0, 400, 48);
    s->graphics().endFill();
    return s;
}

// A headless stage of 450 x 800 on virtual time, with the GUI module's state as its start-up
// leaves it.
struct Stage : BenchStage {
    Stage() : BenchStage(450, 800) {}
};

// Drags up and down over the list: press, 60 frames of moves, release, and the other way.
struct Dragger {
    platform::StageInput& input;
    int frame = 0;
    double y = 700;
    double dir = -1;

    void step() {
        if (frame % kFramesPerDrag == 0) {
            if (frame > 0) input.pointerUp(200, y);
            input.pointerMove(200, y);
            input.pointerDown(200, y);
        }
        y += dir * kStepPx;
        input.pointerMove(200, y);
        Runtime::instance().stepFrame();
        if (++frame % kFramesPerDrag == 0) dir = -dir;
    }
};

void BM_ScrollerDrag5000(benchmark::State& state) {
    Stage stage;
    auto scroller = platform::make<pimora::GuiScroller>(400, 760);
    for (int i = 0; i < kItems; ++i) scroller->submitItem(item(i));
    stage.host->stage().addChild(scroller);
    scroller->setY(20);
    scroller->build();
    // The list starts in the middle, so that drags never meet its ends.
    scroller->list()->setY(-kItems * 48 / 2);
    Dragger drag{stage.host->input()};
    int attachedMax = 0;
    for (auto _ : state) {
        drag.step();
        attachedMax = std::max(attachedMax, scroller->list()->numChildren());
    }
    state.counters["attached_max"] = attachedMax;
}
BENCHMARK(BM_ScrollerDrag5000)->Unit(benchmark::kMicrosecond);

void BM_AllChildrenContainerDrag5000(benchmark::State& state) {
    Stage stage;
    auto view = platform::make<platform::Sprite>();
    view->setY(20);
    auto list = platform::make<platform::Sprite>();
    for (int i = 0; i < kItems; ++i) {
        auto it = item(i);
        it->setY(i * 48);
        list->addChild(it);
    }
    auto mask = platform::make<platform::Shape>();
    mask->graphics().beginFill(0xFF0033);
    mask->graphics().drawRect(0, 0, 400, 760);
    mask->graphics().endFill();
    view->addChild(list);
    view->addChild(mask);
    list->setMask(mask);
    stage.host->stage().addChild(view);
    list->setY(-kItems * 48 / 2);
    // The same pointer, moving the container directly.
    double pressY = 0, listAtPress = 0;
    bool pressed = false;
    list->addEventListener(platform::MouseEvent::MOUSE_DOWN, [&](platform::Event&) {
        pressed = true;
        pressY = view->mouseY();
        listAtPress = list->y();
    });
    stage.host->stage().addEventListener(platform::MouseEvent::MOUSE_MOVE, [&](platform::Event&) {
        if (pressed) list->setY(listAtPress + view->mouseY() - pressY);
    });
    stage.host->stage().addEventListener(platform::MouseEvent::MOUSE_UP, [&](platform::Event&) { pressed = false; });
    Dragger drag{stage.host->input()};
    for (auto _ : state) drag.step();
    state.counters["attached_max"] = list->numChildren();
}
BENCHMARK(BM_AllChildrenContainerDrag5000)->Unit(benchmark::kMicrosecond);

}  // namespace

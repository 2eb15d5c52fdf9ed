// Event dispatch: one event to 100 listeners on one dispatcher, and an event through a 20-deep
// capture/bubble path, each beside a baseline of the same calls through bare std::function.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/runtime/Runtime.hpp"

using namespace platform;

namespace {

// Each benchmark sets up its listeners once, outside the timed loop, then sends one newly made
// event per iteration. The handlers add to a local sum that is handed to DoNotOptimize, so the
// compiler can't drop their work. Items processed counts handler calls, not events, which lets a
// dispatcher's rate be read directly against its std::function baseline. The dispatcher cases
// begin by resetting the Runtime; the baselines use nothing from it but the Event type.
constexpr int kListeners = 100;
constexpr int kDepth = 20;

void BM_DispatchTo100Listeners(benchmark::State& state) {
    Runtime::resetForTests();
    EventDispatcher d;
    long sum = 0;
    // The index is captured by value because the loop variable is gone by the time the listener
    // runs, while sum is shared by reference. One full dispatch adds 0 + 1 + ... + 99 = 4950.
    for (int i = 0; i < kListeners; ++i) d.addEventListener(u"tick", [&sum, i](Event&) { sum += i; });
    for (auto _ : state) {
        d.dispatchEvent(std::make_shared<Event>(u"tick"));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_DispatchTo100Listeners);

void BM_Baseline100Functions(benchmark::State& state) {
    std::vector<std::function<void(Event&)>> fns;
    long sum = 0;
    for (int i = 0; i < kListeners; ++i) fns.emplace_back([&sum, i](Event&) { sum += i; });
    for (auto _ : state) {
        // The event is allocated inside the loop here too, so its cost weighs equally on both
        // sides of the comparison.
        auto e = std::make_shared<Event>(u"tick");
        for (auto& fn : fns) fn(*e);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_Baseline100Functions);

// A bare chain of nodes through eventParent(), and below the same path made of sprites.
class ChainNode : public EventDispatcher {
public:
    // The parent is a plain pointer that owns nothing, so whoever builds the chain must keep every
    // ancestor alive while events are dispatched.
    explicit ChainNode(ChainNode* parent) : m_parent(parent) {}
    EventDispatcher* eventParent() const override { return m_parent; }

private:
    ChainNode* m_parent;
};

void BM_DispatchThrough20DeepPath(benchmark::State& state) {
    Runtime::resetForTests();
    std::vector<std::shared_ptr<ChainNode>> nodes;
    long sum = 0;
    for (int i = 0; i < kDepth; ++i) {
        // The argument is evaluated before the push, so back() is still the previous node; the
        // first node gets null, which ends the chain. Growing the vector moves only the
        // shared_ptrs, so the stored parent pointers stay valid.
        nodes.push_back(std::make_shared<ChainNode>(nodes.empty() ? nullptr : nodes.back().get()));
        nodes.back()->addEventListener(u"click", [&sum](Event&) { sum += 1; }, true);
        nodes.back()->addEventListener(u"click", [&sum](Event&) { sum += 2; }, false);
    }
    ChainNode& leaf = *nodes.back();
    for (auto _ : state) {
        leaf.dispatchEvent(std::make_shared<Event>(u"click", /*bubbles=*/true));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kDepth * 2);
}
BENCHMARK(BM_DispatchThrough20DeepPath);

// A mouse click dispatched at a sprite 20 deep in a display tree, heard in capture and bubble.
void BM_DispatchThrough20DeepDisplayPath(benchmark::State& state) {
    Runtime::resetForTests();
    std::vector<std::shared_ptr<Sprite>> nodes;
    long sum = 0;
    for (int i = 0; i < kDepth; ++i) {
        auto s = make<Sprite>();
        // The new sprite isn't in the vector yet, so back() is the sprite one level up. It is
        // pushed last because the move leaves s empty.
        if (!nodes.empty()) nodes.back()->addChild(s);
        s->addEventListener(MouseEvent::CLICK, [&sum](Event&) { sum += 1; }, true);
        s->addEventListener(MouseEvent::CLICK, [&sum](Event&) { sum += 2; }, false);
        nodes.push_back(std::move(s));
    }
    Sprite& leaf = *nodes.back();
    for (auto _ : state) {
        leaf.dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true, false));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kDepth * 2);
}
BENCHMARK(BM_DispatchThrough20DeepDisplayPath);

void BM_Baseline20DeepPath(benchmark::State& state) {
    struct Node {
        Node* parent;
        std::function<void(Event&)> capture, bubble;
    };
    std::vector<std::unique_ptr<Node>> nodes;
    long sum = 0;
    // Nodes are held by unique_ptr so that their addresses survive the vector's growth, as each
    // child keeps a raw pointer to its parent.
    for (int i = 0; i < kDepth; ++i)
        nodes.push_back(std::make_unique<Node>(Node{nodes.empty() ? nullptr : nodes.back().get(),
                                                    [&sum](Event&) { sum += 1; }, [&sum](Event&) { sum += 2; }}));
    for (auto _ : state) {
        auto e = std::make_shared<Event>(u"click", true);
        // The path is collected again for every event, leaf first. Walking it backwards gives the
        // capture order, root to leaf, and forwards the bubble order, leaf to root. With 20 nodes
        // one event adds 20 * 1 + 20 * 2 = 60.
        std::vector<Node*> path;
        for (Node* n = nodes.back().get(); n; n = n->parent) path.push_back(n);
        for (auto it = path.rbegin(); it != path.rend(); ++it) (*it)->capture(*e);
        for (Node* n : path) n->bubble(*e);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kDepth * 2);
}
BENCHMARK(BM_Baseline20DeepPath);

}  // namespace

/*
 * Keeps the painters registered for each stage and runs them over a cairo context on request. The
 * calls share one State from ProcessState, holding the entries, the last id, a version and the
 * queued areas. add(), remove() and the plain invalidate() move the version; areas wait in their
 * queue until takeAreas() collects them for their stage.
 */
#include "platform/display/OverlayLayer.hpp"
#include "platform/core/ProcessState.hpp"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

struct Entry {
    uint64_t id;
    const Stage* stage;
    OverlayLayer::Painter painter;
};

struct State {
    std::vector<Entry> entries;
    uint64_t lastId = 0;
    uint64_t version = 0;
    std::vector<std::pair<const Stage*, Rectangle>> areas;
};

State& state() {
    return ProcessState::get<State>();
}

}  // namespace

uint64_t OverlayLayer::add(const Stage* stage, Painter painter) {
    State& s = state();
    // Counting before use makes the first id 1, so 0 belongs to no entry.
    const uint64_t id = ++s.lastId;
    s.entries.push_back({id, stage, std::move(painter)});
    ++s.version;
    return id;
}

void OverlayLayer::remove(uint64_t id) {
    State& s = state();
    if (std::erase_if(s.entries, [id](const Entry& e) { return e.id == id; })) ++s.version;
}

void OverlayLayer::invalidate() { ++state().version; }

void OverlayLayer::invalidate(const Stage* stage, const Rectangle& area) { state().areas.emplace_back(stage, area); }

void OverlayLayer::takeAreas(const Stage* stage, std::vector<Rectangle>& out) {
    auto& areas = state().areas;
    // Appends to out and keeps what it holds; areas of other stages stay queued.
    for (const auto& [s, r] : areas)
        if (s == stage) out.push_back(r);
    std::erase_if(areas, [stage](const auto& e) { return e.first == stage; });
}

uint64_t OverlayLayer::version() { return state().version; }

bool OverlayLayer::any(const Stage* stage) {
    const auto& entries = state().entries;
    return std::any_of(entries.begin(), entries.end(), [stage](const Entry& e) { return e.stage == stage; });
}

void OverlayLayer::paint(const Stage* stage, cairo_t* cr) {
    const std::vector<Entry> entries = state().entries;  // a painter may remove itself
    for (const Entry& e : entries) {
        if (e.stage != stage || !e.painter) continue;
        // Keeps one painter's transform, clip and source from reaching the next.
        cairo_save(cr);
        e.painter(cr);
        cairo_restore(cr);
    }
}

}  // namespace platform

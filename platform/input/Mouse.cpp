/*
 * Keeps one process-wide flag for whether the system pointer shows, and passes changes to a single
 * installed handler.
 */
#include "platform/input/Mouse.hpp"
#include "platform/core/ProcessState.hpp"

namespace platform {

namespace {

struct State {
    bool visible = true;
    std::function<void(bool)> handler;
};

State& state() {
    return ProcessState::get<State>();
}

void setVisible(bool v) {
    State& s = state();
    // A repeated hide or show stops here, so the handler hears only real changes.
    if (s.visible == v) return;
    s.visible = v;
    if (s.handler) s.handler(v);
}

}  // namespace

void Mouse::hide() { setVisible(false); }

void Mouse::show() { setVisible(true); }

bool Mouse::visible() { return state().visible; }

void Mouse::setVisibilityHandler(std::function<void(bool)> handler) { state().handler = std::move(handler); }

}  // namespace platform

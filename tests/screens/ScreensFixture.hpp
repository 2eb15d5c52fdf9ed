#pragma once
// The GUI-module fixture (headless stage, virtual time, module initiated) with every static of
// the screens, transitions, atlases, assets integrator, animation sheets and ads hooks, and of
// the tween engine, the animator and the one-shot timers, back to its first state.
#include <functional>
#include <string>

#include "platform/core/Value.hpp"
#include "tests/support/GuiFixture.hpp"

namespace screenstest {

class ScreensFixture : public testsupport::GuiFixture {
protected:
    // One frame at exactly this time of the virtual clock (ms since the start).
    void frameAt(double ms);
    // Advances virtual time by ms, running the frames and timers due meanwhile.
    void advance(double ms) { rt().advance(ms); }
    // The message of the error f throws, without the logger's " {...}" context; "<no error>"
    // when it throws none.
    static std::string messageOf(const std::function<void()>& f);
};

}  // namespace screenstest

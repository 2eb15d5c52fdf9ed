#pragma once
// The app in the window host on SDL's dummy video driver (real clock), against the local
// services, driven by SDL events as a person's pointer and keyboard make them: taps, presses,
// moves, releases, wheel notches, typed text and Escape. Steps run in order, each once its
// condition has held for two ticks in a row.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/hosts/WindowHost.hpp"
#include "tests/appscreens/Walk.hpp"
#include "tests/appui/ServicesEnv.hpp"
#include "tests/support/RuntimeFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace appscreenstest {

class WindowAppTest : public testsupport::RuntimeFixture {
protected:
    void configure() override;
    void SetUp() override;
    void TearDown() override;
    // A window of the given size ("450x800") with the app on its stage, started from the
    // asset directory's settings file.
    std::unique_ptr<platform::WindowHost> openApp(const std::string& size);

    testsupport::TempDir stores;
    std::unique_ptr<appuitest::ServicesEnv> services;
};

class SdlDriver : public WalkDriver {
public:
    explicit SdlDriver(platform::Host& host) : m_host(host) {}
    void tap(double x, double y) override;
    void type(const platform::String& text) override;
    void escape() override;
    void shot(const std::string& name) override;
    // The pointer moved there (SDL's own pointer too, which the wheel is read at).
    void moveTo(double x, double y);
    void press(double x, double y);
    void release(double x, double y);
    // Notches at the pointer: positive away from the user (the list goes up).
    void wheel(int notches);
    // Moves from where the pointer is to y in `steps` moves, `everyMs` apart, then releases
    // when asked: a flick when the moves come fast.
    void dragTo(double x, double y, int steps, int everyMs, bool thenRelease);

private:
    void button(Uint32 type, double x, double y);
    platform::Host& m_host;
    double m_x = 0, m_y = 0;
};

// Runs the steps in order on the host, a tick every `tickMs`; each step acts once its condition
// has held for two ticks. Ends the host's run two ticks after the last step acted, or when a
// step has stayed unready for `stuckMs` (with a screenshot "stuck"), unless the app ends it
// first. A loaded machine slows a run as a whole, so only a step's own wait counts; ctest's
// time-out bounds the whole run.
struct StepsRun {
    size_t ran = 0;       // how many steps acted
    std::string stuck;    // the step waited at in vain, or ""
    int code = 0;         // the host's exit code
};
StepsRun runSteps(platform::Host& host, SdlDriver& driver, const std::vector<Walk::Step>& steps,
                  double stuckMs = 20000, double tickMs = 100);

}  // namespace appscreenstest

/*
 * Runs the app in a real window host and plays a list of steps against it. The fixture prepares
 * storage, resources and services, openApp() puts the app on the host's stage, and runSteps() then
 * blocks in the host's loop while a timer polls conditions and acts. SdlDriver mostly pushes
 * events onto SDL's queue, so an action's effect shows only after the loop has handled them, and
 * later conditions have to wait for it. The driver also remembers the last pointer position, from
 * which drags start and at which wheel events are placed.
 */
#include "tests/appscreens/WindowRun.hpp"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "lexiquill/LexiquillMobile.hpp"
#include "lexiquill/assets/AppResources.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/storage/LocalStore.hpp"
#include "platform/system/Application.hpp"
#include "tests/appscreens/ScreensFixture.hpp"

namespace appscreenstest {

void WindowAppTest::configure() {
    platform::LocalStore::setDirectory(stores.path());
    lexiquill::AppResources::load();
    if (services) services->point();
}

// SDL reads the driver name when its video part starts, so the variable is set before a host is
// opened. The services are created before the base set-up, so that configure() finds them when it
// runs.
void WindowAppTest::SetUp() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    services = std::make_unique<appuitest::ServicesEnv>();
    RuntimeFixture::SetUp();
    platform::Runtime::useClock(platform::makeRealClock());
}

// The reverse of the set-up: the runtime goes first, while the services it talks to still exist.
void WindowAppTest::TearDown() {
    RuntimeFixture::TearDown();
    services.reset();
}

// The size goes through the same option parser as a command line. The caller must keep the
// returned host alive as long as an SdlDriver refers to it.
std::unique_ptr<platform::WindowHost> WindowAppTest::openApp(const std::string& size) {
    platform::HostOptions options = platform::HostOptions::parse(std::vector<std::string>{"--size", size});
    auto host = std::make_unique<platform::WindowHost>(options);
    lexiquill::LexiquillMobile::Options app;
    app.settings = platform::fromUtf8((std::filesystem::path(LEXIQUILL_SOURCE_ASSETS) / "settings.xml").string());
    host->stage().addChild(platform::make<lexiquill::LexiquillMobile>(std::move(app)));
    return host;
}

namespace {

// The host's window: the one SDL has open (earlier tests' windows are gone).
SDL_Window* openWindow() {
    // Tries ids 1 to 255 and keeps the highest one that has a window; null when there is none.
    SDL_Window* found = nullptr;
    for (Uint32 id = 1; id < 256; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) found = w;
    return found;
}

}  // namespace

void SdlDriver::button(Uint32 type, double x, double y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(x);
    e.button.y = static_cast<int>(y);
    SDL_PushEvent(&e);
}

// The position is remembered even when no window is open to warp the pointer in.
void SdlDriver::moveTo(double x, double y) {
    m_x = x;
    m_y = y;
    if (SDL_Window* window = openWindow()) SDL_WarpMouseInWindow(window, static_cast<int>(x), static_cast<int>(y));
}

void SdlDriver::press(double x, double y) {
    moveTo(x, y);
    button(SDL_MOUSEBUTTONDOWN, x, y);
}

void SdlDriver::release(double x, double y) {
    moveTo(x, y);
    button(SDL_MOUSEBUTTONUP, x, y);
}

// The release needs no second move, as press() has already put the pointer there.
void SdlDriver::tap(double x, double y) {
    press(x, y);
    button(SDL_MOUSEBUTTONUP, x, y);
}

void SdlDriver::wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.preciseY = static_cast<float>(notches);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = static_cast<Sint32>(m_x);
    e.wheel.mouseY = static_cast<Sint32>(m_y);
    SDL_PushEvent(&e);
}

// Returns at once; the moves come later from timers, so the driver must outlive them. From y = 400
// to 360 in 4 steps, 10 ms apart, the pointer is at 390, 380, 370 and 360 after 10, 20, 30 and 40
// ms. With steps = 0 nothing is scheduled, not even the release.
void SdlDriver::dragTo(double x, double y, int steps, int everyMs, bool thenRelease) {
    const double x0 = m_x, y0 = m_y;
    for (int i = 1; i <= steps; ++i) {
        const double px = x0 + (x - x0) * i / steps, py = y0 + (y - y0) * i / steps;
        const bool last = i == steps;
        platform::Runtime::instance().setTimeout(everyMs * i, [this, px, py, last, thenRelease] {
            moveTo(px, py);
            if (last && thenRelease) button(SDL_MOUSEBUTTONUP, px, py);
        });
    }
}

// SDL carries text in pieces of at most 31 bytes.
void SdlDriver::type(const platform::String& text) {
    const std::string utf8 = platform::toUtf8(text);
    // The 59 bytes of Walk::typed() go as two events, of 31 and 28 bytes. An empty text pushes
    // none.
    for (size_t at = 0; at < utf8.size(); at += 31) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8.substr(at, 31).c_str(), sizeof(e.text.text));
        SDL_PushEvent(&e);
    }
}

void SdlDriver::escape() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(SDLK_ESCAPE);
        SDL_PushEvent(&e);
    }
}

void SdlDriver::shot(const std::string& name) {
    const std::string path = shotPath("window-walk/" + name + ".png");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(m_host.writeScreenshot(path)) << path;
}

StepsRun runSteps(platform::Host& host, SdlDriver& driver, const std::vector<Walk::Step>& steps, double stuckMs,
                  double tickMs) {
    // Shared with the pending tick, which may outlive the run when the app ends it.
    struct State {
        StepsRun result;
        int heldFor = 0;
        int after = 0;
        bool over = false;
        double lastStep = 0;
        std::function<void()> tick;
    };
    auto state = std::make_shared<State>();
    state->lastStep = platform::getTimer();
    const auto delay = static_cast<uint32_t>(tickMs);
    // The tick is stored inside the state, so a strong capture would make the state own itself and
    // never be freed.
    std::weak_ptr<State> weak = state;
    state->tick = [weak, &driver, &steps, stuckMs, delay] {
        auto s = weak.lock();
        // A tick that fires after the run must leave here, before it touches driver or steps,
        // which are references to the caller's objects.
        if (!s || s->over) return;
        auto& r = s->result;
        if (r.ran < steps.size()) {
            // One false answer starts the count again: true, false, true, true acts on the fourth
            // tick.
            s->heldFor = steps[r.ran].ready() ? s->heldFor + 1 : 0;
            if (s->heldFor >= 2) {
                steps[r.ran].act(driver);
                ++r.ran;
                s->heldFor = 0;
                s->lastStep = platform::getTimer();
            }
        } else if (++s->after >= 2) {
            // Reached on the second tick after the last action, which gives its events time to be
            // handled and the app a chance to exit by itself.
            s->over = true;
            platform::Application::exit(0);
            return;
        }
        // Measured from the last action, or from the start before the first one, so a long walk is
        // not cut off while its steps keep acting.
        if (platform::getTimer() - s->lastStep > stuckMs) {
            r.stuck = r.ran < steps.size() ? steps[r.ran].name : "after the last step";
            driver.shot("stuck");
            s->over = true;
            // A code other than 0 lets the caller tell a stuck run from a finished one.
            platform::Application::exit(3);
            return;
        }
        // Armed again only after this tick's work, so ticks never overlap, however slow a
        // condition or a screenshot is.
        platform::Runtime::instance().setTimeout(delay, s->tick);
    };
    platform::Runtime::instance().setTimeout(delay, state->tick);
    state->result.code = host.run();
    // When the app ended the run itself, a tick may still be pending; this flag stops it.
    state->over = true;
    return state->result;
}

}  // namespace appscreenstest

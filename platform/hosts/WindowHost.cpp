/*
 * Runs the program in an SDL window, translating SDL events into stage input and copying composed
 * frames to the screen. run() alternates between draining SDL's queue, giving the runtime a turn
 * and sleeping until something is due. Input is not delivered as it is read: handle() copies what
 * it needs and posts a function for the runtime to run. Drawing goes the other way, with the
 * runtime's render hook calling present(), which uploads a frame only when the composed-frame
 * counter has moved. Both paths call back into this object, so the destructor removes the hook and
 * the life token silences functions still queued.
 */
#include "platform/hosts/WindowHost.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "platform/core/Error.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Keyboard.hpp"
#include "platform/hosts/SdlClipboard.hpp"
#include "platform/hosts/SdlKeyMap.hpp"
#include "platform/input/Mouse.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/system/Clipboard.hpp"

namespace platform {

namespace {

// Longest wait for window events while a transfer is in flight (its completion comes at no time
// the loop knows of), or on a video driver that cannot wait for its events, in ms.
constexpr double kPollMs = 8;

WindowHost::Wait waitOf(const char* driver) {
    if (!driver) return WindowHost::Wait::Poll;
    // These wait on the display connection with a time-out.
    if (!std::strcmp(driver, "x11") || !std::strcmp(driver, "wayland")) return WindowHost::Wait::Events;
    // No display and no input: nothing comes but time.
    if (!std::strcmp(driver, "dummy") || !std::strcmp(driver, "offscreen")) return WindowHost::Wait::Time;
    return WindowHost::Wait::Poll;
}

}  // namespace

// A constructor that throws never reaches its own destructor, so each failure path here undoes by
// hand what was already set up.
WindowHost::WindowHost(const HostOptions& options) : Host(options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw IOError(u"Cannot open a window: " + fromUtf8(SDL_GetError()) + u" (try --headless)");
    m_window = SDL_CreateWindow("Lexiquill", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_window) {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
        if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_window || !m_renderer) {
        // Read before the cleanup, whose own SDL calls could replace the message.
        const String why = fromUtf8(SDL_GetError());
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw IOError(u"Cannot open a window: " + why + u" (try --headless)");
    }
    // Pointer positions arrive in stage pixels whatever the window's pixel density.
    SDL_RenderSetLogicalSize(m_renderer, options.width, options.height);
    Clipboard::setBackend(std::make_shared<SdlClipboard>());
    // The handler hears only later changes, so the current state is applied first.
    SDL_ShowCursor(Mouse::visible() ? SDL_ENABLE : SDL_DISABLE);
    Mouse::setVisibilityHandler([](bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); });
    SDL_StartTextInput();
    m_arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    m_hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    m_presentHook = Runtime::instance().addRenderHook([this] { present(); });
    m_wait = waitOf(SDL_GetCurrentVideoDriver());
}

WindowHost::~WindowHost() {
    // The hook captures this, so it goes before the things it draws with; a runtime that no longer
    // exists is left alone.
    if (Runtime* rt = Runtime::existing()) rt->removeRenderHook(m_presentHook);
    Mouse::setVisibilityHandler(nullptr);
    Clipboard::setBackend(nullptr);
    SDL_StopTextInput();
    // The texture belongs to the renderer and the renderer to the window, so they are destroyed in
    // that order.
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_arrow) SDL_FreeCursor(m_arrow);
    if (m_hand) SDL_FreeCursor(m_hand);
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// For mouse events, which carry no modifier state of their own; key events bring theirs in
// keysym.mod.
Modifiers WindowHost::modifiers() {
    const SDL_Keymod mod = SDL_GetModState();
    return Modifiers{(mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_SHIFT) != 0};
}

void WindowHost::updateCursor() {
    // Null when nothing is hovered or the hovered object is no Sprite; both mean the arrow.
    auto* sprite = dynamic_cast<Sprite*>(input().pointer().hovered().get());
    const bool hand = sprite && sprite->buttonMode() && sprite->useHandCursor();
    if (hand == m_handShown || !m_arrow || !m_hand) return;
    m_handShown = hand;
    SDL_SetCursor(hand ? m_hand : m_arrow);
}

void WindowHost::present() {
    updateCursor();
    cairo_surface_t* frame = composeFrame();
    if (!frame) return;
    if (composedFrames() == m_lastComposed) return;  // nothing changed: nothing to upload
    m_lastComposed = composedFrames();
    const int w = cairo_image_surface_get_width(frame);
    const int h = cairo_image_surface_get_height(frame);
    if (!m_texture || w != m_textureW || h != m_textureH) {
        if (m_texture) SDL_DestroyTexture(m_texture);
        // Cairo's ARGB32 is a native-endian 32-bit word, as SDL's ARGB8888; the stage is opaque.
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!m_texture) return;
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
        m_textureW = w;
        m_textureH = h;
    }
    // Cairo may hold pending drawing, so it must be flushed before its pixels are read directly;
    // the stride is passed along because rows can be padded beyond w * 4 bytes.
    cairo_surface_flush(frame);
    SDL_UpdateTexture(m_texture, nullptr, cairo_image_surface_get_data(frame), cairo_image_surface_get_stride(frame));
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

// m_life dies with the host, so the weak copy expires and a function still queued by then does
// nothing instead of touching a destroyed object.
void WindowHost::post(std::function<void()> fn) {
    Runtime::instance().postInput([life = std::weak_ptr<char>(m_life), fn = std::move(fn)] {
        if (!life.expired()) fn();
    });
}

void WindowHost::handle(const SDL_Event& e) {
    StageInput& in = input();
    switch (e.type) {
        case SDL_QUIT: m_quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: post([&in] { in.windowFocus(true); }); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: post([&in] { in.windowFocus(false); }); break;
                case SDL_WINDOWEVENT_LEAVE: post([&in] { in.pointerLeave(); }); break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // An unchanged count would make present() return early, so it is set to a
                    // value no real count reaches.
                    m_lastComposed = ~0ull;  // show the last frame again
                    post([this] { present(); });
                    break;
                case SDL_WINDOWEVENT_CLOSE: m_quit = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION: {
            const double x = e.motion.x, y = e.motion.y;
            const Modifiers m = modifiers();
            post([&in, x, y, m] { in.pointerMove(x, y, m); });
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            PointerButton b;
            if (e.button.button == SDL_BUTTON_LEFT)
                b = PointerButton::Left;
            else if (e.button.button == SDL_BUTTON_RIGHT)
                b = PointerButton::Right;
            else if (e.button.button == SDL_BUTTON_MIDDLE)
                b = PointerButton::Middle;
            else
                break;
            const double x = e.button.x, y = e.button.y;
            const Modifiers m = modifiers();
            if (e.type == SDL_MOUSEBUTTONDOWN)
                post([&in, x, y, b, m] { in.pointerDown(x, y, b, m); });
            else
                post([&in, x, y, b, m] { in.pointerUp(x, y, b, m); });
            break;
        }
        case SDL_MOUSEWHEEL: {
            double notches = e.wheel.y;
            // A flipped wheel reports reversed signs; negating them makes both settings mean the
            // same direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0) break;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            // Window pixels to stage pixels, as SDL does for the other mouse events.
            float lx = 0, ly = 0;
            SDL_RenderWindowToLogical(m_renderer, mx, my, &lx, &ly);
            const Modifiers m = modifiers();
            post([&in, lx, ly, notches, m] { in.wheel(lx, ly, notches, m); });
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym k = e.key.keysym;
            uint32_t code = SdlKeyMap::keyCode(k.sym);
            uint32_t ch = SdlKeyMap::charCode(k.sym, k.mod);
            const uint32_t loc = SdlKeyMap::keyLocation(k.scancode);
            const Modifiers m{(k.mod & KMOD_CTRL) != 0, (k.mod & KMOD_ALT) != 0, (k.mod & KMOD_SHIFT) != 0};
            const bool down = e.type == SDL_KEYDOWN;
            // The Escape choice is made when this runs, not when the event is read, so it goes by
            // who has the keyboard at that moment.
            post([this, &in, code, ch, loc, m, down]() mutable {
                if (code == Keyboard::ESCAPE) {
                    // Decided when pressed, so the release goes the same way.
                    if (down) m_escapeAsBack = in.escapeIsBack();
                    if (m_escapeAsBack) {
                        code = Keyboard::BACK;
                        ch = 0;
                    }
                }
                if (down)
                    in.keyDown(code, ch, m, loc);
                else
                    in.keyUp(code, ch, m, loc);
            });
            break;
        }
        case SDL_TEXTINPUT: {
            String text = fromUtf8(e.text.text);
            post([&in, text = std::move(text)] { in.textInput(text); });
            break;
        }
        default: break;
    }
}

void WindowHost::waitForWork() {
    Runtime& rt = Runtime::instance();
    const double ms = rt.nextWakeTime() - rt.clock().nowMs();
    // Work already due means no wait; written this way, a NaN returns at once too.
    if (!(ms > 0)) return;
    ++m_waits;
    // A window event wait would not notice a transfer finishing, so while I/O is in flight the
    // runtime does the waiting, at most kPollMs at a time: a frame 16 ms away is then reached in
    // slices of 8 ms.
    if (m_wait == Wait::Events && !rt.ioBusy()) {
        // Whole milliseconds, rounded up: a frame a fraction late rather than a second wake-up.
        SDL_Event e;
        // A wait of 12.3 ms becomes 13, and the cap of 1e6 ms keeps a far-off or infinite wake
        // time within int. One event is handled here; run() drains the rest on its next pass.
        if (SDL_WaitEventTimeout(&e, static_cast<int>(std::min(std::ceil(ms), 1e6)))) handle(e);
        return;
    }
    // The loop's own wait: the pumps' I/O, or the clock when nothing is in flight.
    rt.runOnce(m_wait == Wait::Time && !rt.ioBusy() ? ms : std::min(ms, kPollMs));
}

int WindowHost::run() {
    Runtime& rt = Runtime::instance();
    startScript();
    // Comes before the loop, so a frame can be on screen ahead of the first turn.
    present();
    while (!m_quit && !rt.stopRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        // Tested before the turn and again before the wait, so closing the window neither runs
        // another turn nor sleeps first.
        if (m_quit) break;
        rt.runOnce(0);
        if (m_quit || rt.stopRequested()) break;
        waitForWork();
    }
    // A failed screenshot overrides the app's own exit code.
    if (screenshotFailed()) return 1;
    return exitCode();
}

}  // namespace platform

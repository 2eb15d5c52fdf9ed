#pragma once
// The host with a window (SDL2): a window of the stage size; each composed frame uploaded into
// a streaming texture; the mouse (and touch, which SDL turns into mouse events) as the pointer;
// keys and SDL text input forwarded, Escape as the back key unless a text field or the
// text-input overlay has the keyboard; the window's focus as activate and deactivate; the
// system clipboard installed into Clipboard; the system pointer shown or hidden as Mouse says,
// a hand over a sprite in button mode.
// Frames are paced by the runtime to the stage's frame rate; between them the host sleeps until
// the next frame or timer, woken early by window events (on drivers that cannot wait for
// events, it looks for them every few milliseconds); closing the window ends the run.
#include <SDL.h>

#include <functional>
#include <memory>

#include "platform/hosts/Host.hpp"

namespace platform {

class WindowHost : public Host {
public:
    // Throws IOError when SDL cannot open the window.
    explicit WindowHost(const HostOptions& options);
    ~WindowHost() override;

    int run() override;
    bool hasWindow() const override { return true; }

    // How the host waits between turns: for window events with a time-out, for time alone
    // (drivers without a display), or by looking every few milliseconds.
    enum class Wait { Events, Time, Poll };
    Wait waitMode() const { return m_wait; }
    // How many times run() waited for work so far (a frame's wait, a timer's, or a poll).
    uint64_t waits() const { return m_waits; }

private:
    void handle(const SDL_Event& e);
    // Sleeps until the loop has work: the next frame or timer, a window event, or I/O.
    void waitForWork();
    // Runs fn in the loop's input phase, unless this host is gone by then.
    void post(std::function<void()> fn);
    void present();
    // The hand over a sprite in button mode, the arrow elsewhere.
    void updateCursor();
    static Modifiers modifiers();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_hand = nullptr;
    bool m_handShown = false;
    int m_textureW = 0;
    int m_textureH = 0;
    uint64_t m_presentHook = 0;
    uint64_t m_lastComposed = ~0ull;
    bool m_quit = false;
    Wait m_wait = Wait::Poll;
    uint64_t m_waits = 0;
    std::shared_ptr<char> m_life = std::make_shared<char>();
    bool m_escapeAsBack = false;  // the Escape press in progress stands for the back key
};

}  // namespace platform

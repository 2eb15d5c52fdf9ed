/*
 * Runs the window host by putting SDL events into the queue before run(), so that it finds them
 * waiting and handles them in order. What happened is read afterwards from listeners,
 * exitRequested() and the counters. A run ends at its screenshot, at an unprevented back key or at
 * SDL_QUIT, so a case has to provide one of these or run() would not return. The clock is real
 * here, and the times given to --at are really waited for.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/display/Sprite.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/hosts/WindowHost.hpp"
#include "platform/input/Mouse.hpp"
#include "platform/input/TextInputTarget.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/system/Clipboard.hpp"
#include "tests/support/RuntimeFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using namespace platform;

// The window host on SDL's dummy video driver: a real SDL window without a display, fed with
// SDL events as a user's window would be.
class WindowHostTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        // SDL reads the variable when its video part starts, so it has to be set before a case
        // builds its host.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        RuntimeFixture::SetUp();
        // Comes after the base set-up, so that the runtime in place when the host is built is the
        // one with the real clock.
        Runtime::resetForTests(makeRealClock());
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
    }
    HostOptions options(std::vector<std::string> args) { return HostOptions::parse(args); }

    // SDL copies the event into its queue, so a local one is enough. The call returns 1 only if
    // the event was queued; 0 means filtered out and a negative value an error.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    static void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        // A pushed event is taken as it is, so the scancode is filled in to match the key, as a
        // real press would have it.
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        push(e);
    }
    static void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    testsupport::TempDir dir;
};

TEST_F(WindowHostTest, ForwardsPointerKeysAndFocus) {
    WindowHost host(options({"--size", "100x100", "--screenshot", (dir.path() / "w.png").string(), "--at", "300"}));
    auto square = make<Sprite>();
    square->setName(u"square");
    square->graphics().beginFill(0xFF0000);
    square->graphics().drawRect(0, 0, 50, 50);
    square->graphics().endFill();
    host.stage().addChild(square);
    std::vector<std::string> heard;
    // Notes the type of each event, with the key code for keys and the target's name for mouse
    // events, so that one list shows order and content together.
    auto note = [&](Event& e) {
        std::string line = toUtf8(e.type());
        if (auto* k = dynamic_cast<KeyboardEvent*>(&e)) line += ":" + std::to_string(k->keyCode);
        if (auto* o = e.targetAs<DisplayObject>(); o && dynamic_cast<MouseEvent*>(&e)) line += ":" + toUtf8(o->name());
        heard.push_back(line);
    };
    for (const char16_t* type : {MouseEvent::CLICK, KeyboardEvent::KEY_DOWN}) host.stage().addEventListener(type, note);
    // Without this the escape key, handled as the back key, would end the run before the later
    // events and the screenshot at 300 ms.
    host.stage().addEventListener(KeyboardEvent::KEY_DOWN, [](Event& e) { e.preventDefault(); });  // stay
    // On no display list at all: the focus changes must reach a plain dispatcher too.
    EventDispatcher anyone;
    anyone.addEventListener(EventType::DEACTIVATE, note);
    anyone.addEventListener(EventType::ACTIVATE, note);

    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    button(SDL_MOUSEBUTTONDOWN, 10, 10);
    button(SDL_MOUSEBUTTONUP, 10, 10);
    key(SDL_KEYDOWN, SDLK_ESCAPE);  // no text field has the keyboard: the back key
    key(SDL_KEYDOWN, SDLK_a);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(host.run(), 0);
    EXPECT_FALSE(host.exitRequested());
    // Escape arrives as BACK, while the letter keeps its own code.
    EXPECT_EQ(heard, (std::vector<std::string>{"activate", "click:square", "keyDown:" + std::to_string(Keyboard::BACK),
                                               "keyDown:" + std::to_string(Keyboard::A), "deactivate"}));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "w.png"));
}

// A display object that also takes text. With the focus on it, the host treats the keyboard as
// belonging to a text field.
class Field : public Sprite, public TextInputTarget {
public:
    using Sprite::Sprite;
    void hostTextInput(const String& text) override { typed += text; }
    String typed;
};

// With the field in focus, escape stays ESCAPE and does not leave the app, although no listener
// prevents it. The run goes on to its screenshot at 200 ms.
TEST_F(WindowHostTest, ATextFieldWithTheKeyboardKeepsEscapeAndTakesText) {
    WindowHost host(options({"--size", "80x80", "--screenshot", (dir.path() / "w.png").string(), "--at", "200"}));
    auto field = make<Field>();
    host.stage().addChild(field);
    host.stage().setFocus(field);
    std::vector<uint32_t> codes;
    host.stage().addEventListener(KeyboardEvent::KEY_DOWN,
                                  [&](Event& e) { codes.push_back(static_cast<KeyboardEvent&>(e).keyCode); });
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL delivers text as UTF-8 in a fixed array inside the event. The bytes C3 A9 are one
    // character, so the field must receive two UTF-16 units, h and U+00E9.
    SDL_strlcpy(text.text.text, "h\xC3\xA9", sizeof(text.text.text));
    push(text);
    EXPECT_EQ(host.run(), 0);
    EXPECT_FALSE(host.exitRequested());
    EXPECT_EQ(codes, std::vector<uint32_t>{Keyboard::ESCAPE});
    EXPECT_EQ(field->typed, u"h\u00e9");
}

// Neither run has a screenshot to stop it, so the pushed event alone ends it. Both return 0; only
// escape sets exitRequested(), while closing the window leaves it false.
TEST_F(WindowHostTest, EscapeLeavesTheAppAndClosingTheWindowEndsTheRun) {
    {
        WindowHost host(options({"--size", "80x80"}));
        key(SDL_KEYDOWN, SDLK_ESCAPE);
        EXPECT_EQ(host.run(), 0);
        EXPECT_TRUE(host.exitRequested());
    }
    WindowHost host(options({"--size", "80x80"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_EQ(host.run(), 0);
    EXPECT_FALSE(host.exitRequested());
}

TEST_F(WindowHostTest, InstallsTheClipboardAndFollowsThePointerFlag) {
    // Building the host is enough to connect the clipboard and the pointer; run() is not called.
    WindowHost host(options({"--size", "80x80"}));
    Clipboard::generalClipboard().setText(u"caf\u00e9");
    char* raw = SDL_GetClipboardText();
    EXPECT_STREQ(raw, "caf\xC3\xA9");
    // The text belongs to the caller and has to be released with SDL's own function.
    SDL_free(raw);
    EXPECT_EQ(Clipboard::generalClipboard().getText(), u"caf\u00e9");
    Mouse::hide();
    // SDL_QUERY only reads the cursor's state and does not change it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    Mouse::show();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(WindowHostTest, AnIdleWindowWakesOncePerFrameOrTimer) {
    WindowHost host(options({"--size", "60x60", "--screenshot", (dir.path() / "w.png").string(), "--at", "700"}));
    EXPECT_EQ(host.waitMode(), WindowHost::Wait::Time);  // the dummy driver has no events to wait for
    Runtime& rt = Runtime::instance();
    int ticks = 0;
    rt.setInterval(90, [&] { ++ticks; });
    // The frame count is compared as a difference, so frames made before run() do not matter.
    const uint64_t framesBefore = rt.frameCount();
    EXPECT_EQ(host.run(), 0);
    const uint64_t frames = rt.frameCount() - framesBefore;
    // 700 ms at 30 frames a second is 21 frames and the 90 ms interval 7 ticks; a loaded machine
    // can only make fewer, so the test asks for some of each and no more frames than the rate
    // allows (the first at the start, one more for rounding).
    EXPECT_GE(frames, 1u);
    EXPECT_LE(frames, 23u);
    EXPECT_GE(ticks, 1);
    // One wait before each frame and each timer (the interval's and the screenshot's), not a
    // look every few milliseconds.
    EXPECT_LE(host.waits(), frames + uint64_t(ticks) + 2);
}

}  // namespace

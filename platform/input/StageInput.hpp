#pragma once
// All input of one stage: what a host (or a test) feeds in, routed as the runtime did.
//   - Pointer: see PointerRouter. A press moves the focus to the pressed object (the stage over
//     empty space clears it), asking the old focus first with a cancelable "mouseFocusChange".
//   - Focus: every change of the stage's focus, by a press or by code, raises "focusOut" on the
//     object that had it and "focusIn" on the new one, then lets the soft keyboard follow. An
//     object that leaves the stage while focused loses the focus (the container clears it as the
//     object goes, and the change is told here like any other).
//   - Keys: "keyDown" and "keyUp" go to the focused object when it is on the stage, else to the
//     stage, and bubble. The back key's keyDown is cancelable; unless a listener prevents it, it
//     leaves the app (Application::exit). Typed text goes to the text-input overlay when it
//     has the keyboard, else to the focused object when it takes text.
//   - The window's focus: "activate" and "deactivate" are broadcast on every change.
// One per stage; the stage's focus hook belongs to it while it lives.
#include <cstdint>
#include <memory>

#include "platform/core/String.hpp"
#include "platform/events/KeyLocation.hpp"
#include "platform/input/InputSettings.hpp"
#include "platform/input/Modifiers.hpp"
#include "platform/input/PointerButton.hpp"
#include "platform/input/PointerRouter.hpp"
#include "platform/input/SoftKeyboard.hpp"

namespace platform {

class EventDispatcher;
class InteractiveObject;
class Stage;
class TextInputTarget;

class StageInput {
public:
    explicit StageInput(std::shared_ptr<Stage> stage, const InputSettings& settings = {});
    ~StageInput();
    StageInput(const StageInput&) = delete;
    StageInput& operator=(const StageInput&) = delete;

    // The input of a stage, if it has one.
    static StageInput* of(const Stage* stage);

    Stage& stage() { return *m_stage; }
    PointerRouter& pointer() { return m_pointer; }
    SoftKeyboard& softKeyboard() { return m_softKeyboard; }

    // --- pointer, in stage pixels
    void pointerMove(double x, double y, const Modifiers& mods = {}) { m_pointer.move(x, y, mods); }
    void pointerDown(double x, double y, PointerButton b = PointerButton::Left, const Modifiers& mods = {}) {
        m_pointer.down(x, y, b, mods);
    }
    void pointerUp(double x, double y, PointerButton b = PointerButton::Left, const Modifiers& mods = {}) {
        m_pointer.up(x, y, b, mods);
    }
    void wheel(double x, double y, double notches, const Modifiers& mods = {}) { m_pointer.wheel(x, y, notches, mods); }
    void pointerLeave() { m_pointer.leave(); }
    // A tap: move there, press, release.
    void tap(double x, double y);

    // --- keys
    // Returns false when a listener prevented the event's default.
    bool keyDown(uint32_t keyCode, uint32_t charCode = 0, const Modifiers& mods = {},
                 uint32_t keyLocation = KeyLocation::STANDARD);
    bool keyUp(uint32_t keyCode, uint32_t charCode = 0, const Modifiers& mods = {},
               uint32_t keyLocation = KeyLocation::STANDARD);
    // The back key pressed and released. True when its default action (leaving) ran.
    bool back();
    // Whether the window's Escape stands for the back key now: not while a text field or the
    // text-input overlay has the keyboard.
    bool escapeIsBack() const;
    void textInput(const String& text);

    // The native text-input overlay takes (or, with null, gives back) the keyboard.
    void setOverlayFocus(TextInputTarget* overlay) { m_overlay = overlay; }
    TextInputTarget* overlayFocus() const { return m_overlay; }

    // --- the window
    void windowFocus(bool focused);
    bool active() const { return m_active == 1; }
    // The host changed the stage's size.
    void stageResized() { m_softKeyboard.stageResized(); }

    // Each frame: objects that moved under a still pointer get their over and out events.
    void frame() { m_pointer.refresh(); }

private:
    void focusOnPress(InteractiveObject* pressed);
    void focusChanged(InteractiveObject* previous, InteractiveObject* next);
    EventDispatcher& keyTarget();
    TextInputTarget* textTarget();

    std::shared_ptr<Stage> m_stage;
    SoftKeyboard m_softKeyboard;
    PointerRouter m_pointer;
    TextInputTarget* m_overlay = nullptr;
    int m_active = -1;  // unknown until the host first tells
    bool m_pressFocus = false;
};

}  // namespace platform

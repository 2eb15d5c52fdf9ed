/*
 * Turns host input for a stage into events and focus changes, and keeps a list of live instances
 * so that of() can find the one for a stage. A press reaches focusOnPress() through the pointer
 * router; that sets the stage's focus, whose hook comes back into focusChanged(), which raises the
 * focus events and then informs the soft keyboard. Keys go out as events to keyTarget() first and
 * to textTarget() for editing afterwards. m_pressFocus carries the fact that a press caused the
 * change across the hook.
 */
#include "platform/input/StageInput.hpp"
#include "platform/core/ProcessState.hpp"

#include <algorithm>
#include <vector>

#include "platform/display/Stage.hpp"
#include "platform/events/FocusEvent.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/input/TextInputTarget.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/system/Application.hpp"

namespace platform {

namespace {

struct Inputs {
    std::vector<StageInput*> all;
};
std::vector<StageInput*>& inputs() { return ProcessState::get<Inputs>().all; }

std::shared_ptr<InteractiveObject> sharedOf(InteractiveObject* o) {
    if (!o) return nullptr;
    return std::dynamic_pointer_cast<InteractiveObject>(o->weak_from_this().lock());
}

}  // namespace

// The stage must not be null: the keyboard and the router are built from *m_stage, which is why
// m_stage is declared ahead of them.
StageInput::StageInput(std::shared_ptr<Stage> stage, const InputSettings& settings)
    : m_stage(std::move(stage)),
      m_softKeyboard(*m_stage, settings),
      m_pointer(*m_stage, settings, [this](InteractiveObject* pressed) { focusOnPress(pressed); }) {
    inputs().push_back(this);
    // Both hooks capture this, so the destructor has to clear them; the stage is shared and may
    // outlive this object.
    m_stage->setFocusHook([this](InteractiveObject* previous, InteractiveObject* next) { focusChanged(previous, next); });
    m_stage->setSoftKeyboardHook([this](InteractiveObject& object) { return m_softKeyboard.request(object); });
}

StageInput::~StageInput() {
    std::erase(inputs(), this);
    m_stage->setFocusHook(nullptr);
    m_stage->setSoftKeyboardHook(nullptr);
}

StageInput* StageInput::of(const Stage* stage) {
    for (StageInput* in : inputs())
        if (in->m_stage.get() == stage) return in;
    return nullptr;
}

void StageInput::tap(double x, double y) {
    pointerMove(x, y);
    pointerDown(x, y);
    pointerUp(x, y);
}

// --- focus

void StageInput::focusOnPress(InteractiveObject* pressed) {
    auto next = sharedOf(pressed);
    auto current = m_stage->focus();
    if (current == next) return;
    // A focused object that has left the stage is not asked. Otherwise a false result from the
    // dispatch leaves the focus where it was.
    if (current && current->stage() == m_stage.get()) {
        auto ask = std::make_shared<FocusEvent>(FocusEvent::MOUSE_FOCUS_CHANGE, true, true, next.get());
        if (!current->dispatchEvent(ask)) return;
    }
    m_pressFocus = true;
    // Clears the flag on the way out even if focusChanged() did not run, so a later change from
    // code is not taken for a press.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_pressFocus};
    m_stage->setFocus(next);
}

void StageInput::focusChanged(InteractiveObject* previous, InteractiveObject* next) {
    // Read and cleared before any event goes out, so a focus change made by a listener during
    // these dispatches counts as made by code.
    const bool byPointer = m_pressFocus;
    m_pressFocus = false;
    auto prevShared = sharedOf(previous);
    auto nextShared = sharedOf(next);
    if (prevShared) prevShared->dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_OUT, true, false, next));
    if (nextShared && m_stage->focus() == nextShared)
        nextShared->dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_IN, true, false, previous));
    // A listener that moved the focus on has had its own change handled in full.
    if (m_stage->focus() != nextShared) return;
    m_softKeyboard.focusChanged(next, byPointer);
}

// --- keys

EventDispatcher& StageInput::keyTarget() {
    auto focus = m_stage->focus();
    if (focus && focus->stage() == m_stage.get()) return *focus;
    return *m_stage;
}

TextInputTarget* StageInput::textTarget() {
    if (m_overlay) return m_overlay;
    auto focus = m_stage->focus();
    if (focus && focus->stage() == m_stage.get()) return dynamic_cast<TextInputTarget*>(focus.get());
    return nullptr;
}

bool StageInput::escapeIsBack() const { return const_cast<StageInput*>(this)->textTarget() == nullptr; }

bool StageInput::keyDown(uint32_t keyCode, uint32_t charCode, const Modifiers& mods, uint32_t keyLocation) {
    // The shared pointer keeps the target alive if a listener drops it during the dispatch.
    auto target = keyTarget().shared_from_this();
    const bool isBack = keyCode == Keyboard::BACK;
    auto ev = std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, true, isBack, charCode, keyCode, keyLocation,
                                              mods.ctrl, mods.alt, mods.shift);
    const bool go = target->dispatchEvent(ev);
    if (!go) return false;
    if (isBack) {
        Application::exit(0);
        return true;
    }
    // Looked up after the dispatch: if a keyDown listener moved the focus, the key goes to the
    // text target that has the keyboard now.
    if (TextInputTarget* text = textTarget()) text->hostKeyDown(*ev);
    return true;
}

bool StageInput::keyUp(uint32_t keyCode, uint32_t charCode, const Modifiers& mods, uint32_t keyLocation) {
    auto target = keyTarget().shared_from_this();
    return target->dispatchEvent(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_UP, true, false, charCode, keyCode,
                                                                 keyLocation, mods.ctrl, mods.alt, mods.shift));
}

bool StageInput::back() {
    const bool left = keyDown(Keyboard::BACK);
    keyUp(Keyboard::BACK);
    return left;
}

void StageInput::textInput(const String& text) {
    if (text.empty()) return;
    if (TextInputTarget* target = textTarget()) target->hostTextInput(text);
}

// --- the window

void StageInput::windowFocus(bool focused) {
    // m_active starts at -1, which equals neither 0 nor 1, so the first report is broadcast
    // whichever it is; repeats of the same state are dropped.
    const int state = focused ? 1 : 0;
    if (state == m_active) return;
    m_active = state;
    Runtime::instance().broadcast(focused ? EventType::ACTIVATE : EventType::DEACTIVATE);
}

}  // namespace platform

/*
 * Opens and closes a simulated keyboard by dispatching events and setting a rectangle on the
 * stage. Both request() and focusChanged() lead to open(); when the object lacks the focus,
 * request() gets there indirectly, by setting the focus and letting the stage's hook call
 * focusChanged(). m_open and the weak m_owner are updated before the activate and deactivate
 * events go out, so a listener that calls back in sees the new state.
 */
#include "platform/input/SoftKeyboard.hpp"

#include <cmath>

#include "platform/display/Stage.hpp"
#include "platform/events/SoftKeyboardEvent.hpp"

namespace platform {

namespace {

std::shared_ptr<InteractiveObject> sharedOf(InteractiveObject* o) {
    if (!o) return nullptr;
    return std::dynamic_pointer_cast<InteractiveObject>(o->weak_from_this().lock());
}

}  // namespace

SoftKeyboard::SoftKeyboard(Stage& stage, const InputSettings& settings)
    : m_stage(stage), m_enabled(settings.softKeyboardEnabled), m_height(settings.softKeyboardHeight) {}

void SoftKeyboard::setEnabled(bool on) {
    m_enabled = on;
    if (!on) close();
}

// A configured height of zero or less means 40% of the stage, rounded, and the result is capped at
// the stage height. On a stage 500 high, 0 gives 200, so openRect() starts at y 300; a setting of
// 800 gives 500.
double SoftKeyboard::height() const {
    const double h = m_height > 0 ? m_height : std::round(m_stage.stageHeight() * 0.4);
    return std::min<double>(h, m_stage.stageHeight());
}

InteractiveObject* SoftKeyboard::owner() const { return m_open ? m_owner.lock().get() : nullptr; }

Rectangle SoftKeyboard::openRect() const {
    const double h = height();
    return Rectangle(0, m_stage.stageHeight() - h, m_stage.stageWidth(), h);
}

bool SoftKeyboard::request(InteractiveObject& object) {
    if (!m_enabled || object.stage() != &m_stage) return false;
    auto self = sharedOf(&object);
    if (m_stage.focus() != self) {
        // Marks the object so that focusChanged() opens for it even when needsSoftKeyboard() is
        // false.
        m_requested = self;
        m_stage.setFocus(self);  // the focus hook raises focusIn, then opens the keyboard
        m_requested.reset();
        return m_open && m_owner.lock() == self;
    }
    if (m_open && m_owner.lock() == self) return true;
    return open(object, false);
}

void SoftKeyboard::focusChanged(InteractiveObject* next, bool byPointer) {
    auto nextShared = sharedOf(next);
    const bool wanted = m_enabled && nextShared && nextShared->stage() == &m_stage &&
                        (nextShared->needsSoftKeyboard() || m_requested.lock() == nextShared);
    // Closing comes first because open() gives up while m_open is set; moving between two such
    // objects therefore deactivates the old one before activating the new.
    if (m_open && (!wanted || m_owner.lock() != nextShared)) close();
    if (wanted && !m_open) open(*nextShared, byPointer);
}

bool SoftKeyboard::open(InteractiveObject& object, bool byPointer) {
    auto target = sharedOf(&object);
    if (!target) return false;
    const String trigger = byPointer ? SoftKeyboardEvent::USER_TRIGGERED : SoftKeyboardEvent::CONTENT_TRIGGERED;
    const bool go = target->dispatchEvent(std::make_shared<SoftKeyboardEvent>(
        SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATING, true, true, nullptr, trigger));
    // A listener may have moved the focus away meanwhile.
    if (!go || m_open || m_stage.focus() != target) return m_open && m_owner.lock() == target;
    m_open = true;
    m_owner = target;
    m_stage.setSoftKeyboardRect(openRect());
    target->dispatchEvent(std::make_shared<SoftKeyboardEvent>(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE, true, false,
                                                              nullptr, trigger));
    return true;
}

void SoftKeyboard::close() {
    if (!m_open) return;
    m_open = false;
    // This local pointer keeps the object alive through the dispatch below, after m_owner is
    // cleared. With m_open already false, a nested close() returns at once.
    auto owner = m_owner.lock();
    m_owner.reset();
    m_stage.setSoftKeyboardRect(Rectangle());
    // An owner that has left the stage would not carry the event to stage listeners.
    EventDispatcher* target = owner && owner->stage() == &m_stage ? static_cast<EventDispatcher*>(owner.get())
                                                                  : static_cast<EventDispatcher*>(&m_stage);
    target->dispatchEvent(std::make_shared<SoftKeyboardEvent>(SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE, true,
                                                              false, owner.get(),
                                                              String(SoftKeyboardEvent::USER_TRIGGERED)));
}

void SoftKeyboard::stageResized() {
    if (m_open) m_stage.setSoftKeyboardRect(openRect());
}

}  // namespace platform

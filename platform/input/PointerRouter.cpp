/*
 * Turns pointer positions, buttons and wheel notches into mouse events on display objects. Moves,
 * presses, releases and wheel turns follow one path: store the position, hit-test the stage,
 * settle the hover through out, roll and over events, then send the event itself. The hover chain,
 * the pressed object of each button and the last click are held weakly, so the router keeps no
 * display object alive. refresh() repeats the hit test for a pointer at rest, since content can
 * move beneath it.
 */
#include "platform/input/PointerRouter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/display/Drag.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

constexpr char16_t MIDDLE_MOUSE_DOWN[] = u"middleMouseDown";
constexpr char16_t MIDDLE_MOUSE_UP[] = u"middleMouseUp";

int slot(PointerButton b) {
    switch (b) {
        case PointerButton::Left: return 0;
        case PointerButton::Right: return 1;
        case PointerButton::Middle: return 2;
    }
    return 0;
}

// Gives null for an object no shared_ptr owns, which is why targetAt() has the stage to fall back
// on.
std::shared_ptr<InteractiveObject> sharedOf(InteractiveObject* o) {
    if (!o) return nullptr;
    return std::dynamic_pointer_cast<InteractiveObject>(o->weak_from_this().lock());
}

double nowMs() { return Runtime::instance().clock().nowMs(); }

}  // namespace

PointerRouter::PointerRouter(Stage& stage, const InputSettings& settings, FocusOnPress focusOnPress)
    : m_stage(stage), m_settings(settings), m_focusOnPress(std::move(focusOnPress)) {}

// Climbs from the hit object to an interactive one, then on to the root, so of several ancestors
// with mouseChildren off the outermost wins. A point that hits nothing gives the stage itself.
std::shared_ptr<InteractiveObject> PointerRouter::targetAt(double x, double y) const {
    DisplayObject* hit = m_stage.objectUnderPoint(x, y);
    // What the answer stands on: the tree as it is now (after any layout the test caused).
    m_tested = {m_stage.hitTestKeepable(), m_stage.version(), x, y};
    InteractiveObject* target = nullptr;
    // Shapes and bitmaps catch the pointer for the nearest interactive object above them.
    for (DisplayObject* o = hit; o && !target; o = o->parent()) target = dynamic_cast<InteractiveObject*>(o);
    if (!target) return sharedOf(&m_stage);
    // A container whose mouseChildren is off answers for everything inside it.
    for (DisplayObjectContainer* p = target->parent(); p; p = p->parent())
        if (!p->mouseChildren()) target = p;
    auto shared = sharedOf(target);
    return shared ? shared : sharedOf(&m_stage);
}

std::shared_ptr<InteractiveObject> PointerRouter::hovered() const { return m_inside ? m_hover.lock() : nullptr; }

void PointerRouter::forgetClick() {
    m_lastClick.reset();
    m_lastClickTime = 0;
}

bool PointerRouter::onStage(const InteractiveObject& o) const { return o.stage() == &m_stage; }

void PointerRouter::setPointer(double x, double y) {
    m_x = x;
    m_y = y;
    m_stage.setPointer(x, y);
}

// Innermost first and without the stage; null or the stage itself gives an empty chain, so the
// stage gets no roll events.
PointerRouter::Chain PointerRouter::chainOf(const std::shared_ptr<InteractiveObject>& target) const {
    Chain chain;
    for (InteractiveObject* o = target.get(); o && o != &m_stage; o = o->parent()) chain.push_back(sharedOf(o));
    return chain;
}

bool PointerRouter::send(InteractiveObject& target, StringView type, const Modifiers& mods, bool bubbles,
                         InteractiveObject* related, int delta) {
    // Worked out for each target, since the roll events of one hover go to several objects.
    const Point local = target.globalToLocal(Point(m_x, m_y));
    auto ev = std::make_shared<MouseEvent>(String(type), bubbles, false, local.x, local.y, related, mods.ctrl,
                                           mods.alt, mods.shift, m_buttonDown, delta);
    ev->stageX = m_x;
    ev->stageY = m_y;
    return target.dispatchEvent(ev);
}

// Out and over events go to the old and new targets and bubble; roll events go only to objects
// found in one chain but not the other. Moving between siblings a and b inside a panel sends out
// and roll out to a, then roll over and over to b, and no roll event to the panel.
void PointerRouter::hover(const std::shared_ptr<InteractiveObject>& target, const Modifiers& mods) {
    auto previous = m_hover.lock();
    if (previous == target) return;
    const Chain before = m_chain;
    const Chain after = chainOf(target);
    // The new state first: a listener that moves the pointer again starts from it.
    m_hover = target;
    m_chain = after;
    auto holds = [](const Chain& chain, const InteractiveObject* o) {
        return std::any_of(chain.begin(), chain.end(), [o](const auto& w) { return w.lock().get() == o; });
    };
    // Objects that left the stage meanwhile get no out events.
    if (previous && onStage(*previous)) send(*previous, MouseEvent::MOUSE_OUT, mods, true, target.get());
    for (const auto& w : before)
        if (auto o = w.lock(); o && onStage(*o) && !holds(after, o.get()))
            send(*o, MouseEvent::ROLL_OUT, mods, false, target.get());
    // Walked backwards, so a container is rolled over before its contents.
    for (auto it = after.rbegin(); it != after.rend(); ++it)
        if (auto o = it->lock(); o && !holds(before, o.get()))
            send(*o, MouseEvent::ROLL_OVER, mods, false, previous.get());
    if (target) send(*target, MouseEvent::MOUSE_OVER, mods, true, previous.get());
}

void PointerRouter::move(double x, double y, const Modifiers& mods) {
    setPointer(x, y);
    m_mods = mods;
    m_inside = true;
    // Comes before the hit test, so the target is found on the stage as dragging leaves it.
    Drag::follow(m_stage, x, y);
    auto target = targetAt(x, y);
    hover(target, mods);
    send(*target, MouseEvent::MOUSE_MOVE, mods);
    m_stage.tapPointer(Stage::PointerAction::Move, x, y, m_buttonDown);
}

void PointerRouter::down(double x, double y, PointerButton button, const Modifiers& mods) {
    setPointer(x, y);
    m_mods = mods;
    m_inside = true;
    auto target = targetAt(x, y);
    hover(target, mods);
    // Remembered for each button, so that up() can tell a click from a release elsewhere.
    m_pressed[slot(button)] = target;
    switch (button) {
        case PointerButton::Left:
            // The focus moves before the press is told, so a mouseDown listener can move it on.
            if (m_focusOnPress) m_focusOnPress(target.get() == &m_stage ? nullptr : target.get());
            // Set before the event is built, because send() copies it into the event as the button
            // state.
            m_buttonDown = true;
            send(*target, MouseEvent::MOUSE_DOWN, mods);
            m_stage.tapPointer(Stage::PointerAction::Down, x, y, true);
            break;
        case PointerButton::Right: send(*target, MouseEvent::RIGHT_MOUSE_DOWN, mods); break;
        case PointerButton::Middle: send(*target, MIDDLE_MOUSE_DOWN, mods); break;
    }
}

void PointerRouter::up(double x, double y, PointerButton button, const Modifiers& mods) {
    setPointer(x, y);
    m_mods = mods;
    m_inside = true;
    auto target = targetAt(x, y);
    hover(target, mods);
    auto pressed = m_pressed[slot(button)].lock();
    m_pressed[slot(button)].reset();
    const bool same = pressed && pressed == target;
    switch (button) {
        case PointerButton::Left: {
            m_buttonDown = false;
            send(*target, MouseEvent::MOUSE_UP, mods);
            m_stage.tapPointer(Stage::PointerAction::Up, x, y, false);
            if (!same) {
                // Releasing elsewhere breaks a double click in the making; a press whose object
                // has died counts as elsewhere too, but leaves nobody to tell.
                forgetClick();
                if (pressed) send(*pressed, MouseEvent::RELEASE_OUTSIDE, mods);
                break;
            }
            const double now = nowMs();
            // With the default settings, a click at (103, 104) 400 ms after one at (100, 100)
            // joins, being exactly 5 away; after 501 ms it would count as a new first click.
            const bool joins = target->doubleClickEnabled() && m_lastClick.lock() == target &&
                               now - m_lastClickTime <= m_settings.doubleClickMs &&
                               std::hypot(x - m_lastClickPos.x, y - m_lastClickPos.y) <= m_settings.doubleClickDistance;
            if (joins) {
                forgetClick();  // a third click starts over
                // The second click is told as a double click only, without a plain CLICK.
                send(*target, MouseEvent::DOUBLE_CLICK, mods);
            } else {
                m_lastClick = target;
                m_lastClickTime = now;
                m_lastClickPos = Point(x, y);
                send(*target, MouseEvent::CLICK, mods);
            }
            break;
        }
        case PointerButton::Right:
            send(*target, MouseEvent::RIGHT_MOUSE_UP, mods);
            if (same) send(*target, MouseEvent::RIGHT_CLICK, mods);
            break;
        case PointerButton::Middle:
            send(*target, MIDDLE_MOUSE_UP, mods);
            if (same) send(*target, MouseEvent::MIDDLE_CLICK, mods);
            break;
    }
}

void PointerRouter::wheel(double x, double y, double notches, const Modifiers& mods) {
    setPointer(x, y);
    m_mods = mods;
    m_inside = true;
    // With 3 lines per notch, 0.5 notches give 1.5, rounded to 2; 0.1 gives 0.3, rounded to 0, and
    // then only the hover is updated.
    const int delta = static_cast<int>(std::lround(notches * m_settings.wheelLinesPerNotch));
    auto target = targetAt(x, y);
    hover(target, mods);
    if (delta != 0) send(*target, MouseEvent::MOUSE_WHEEL, mods, true, nullptr, delta);
}

// Leaving brings no modifiers, so the last ones seen are used; a second leave in a row sends
// nothing.
void PointerRouter::leave() {
    if (!m_inside) return;
    hover(nullptr, m_mods);
    m_inside = false;
    m_stage.dispatchEvent(std::make_shared<Event>(String(EventType::MOUSE_LEAVE), false, false));
}

// Can send out, roll and over events but no MOUSE_MOVE, as the pointer itself did not move.
void PointerRouter::refresh() {
    if (!m_inside) return;
    // Nothing moved on the stage or of the pointer since the last test: the same answer.
    if (m_tested.keepable && m_tested.version == m_stage.version() && m_tested.x == m_x && m_tested.y == m_y) return;
    hover(targetAt(m_x, m_y), m_mods);
}

}  // namespace platform

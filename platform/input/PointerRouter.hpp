#pragma once
// Pointer input of one stage, routed as the runtime did. Hit testing is by geometry (an alpha-0
// fill still catches the pointer) through Stage::objectUnderPoint, and the event goes to the
// nearest interactive object there (the stage over empty space), with capture and bubble:
//   - a press raises "mouseDown" (after the focus has moved to the pressed object), a release
//     "mouseUp", then "click" when press and release hit the same object, or "releaseOutside"
//     on the pressed object when they did not;
//   - a second click on an object whose doubleClickEnabled is on, within the double-click time
//     and distance of the first, raises "doubleClick" instead of a second "click";
//   - the right button raises "rightMouseDown", "rightMouseUp" and "rightClick", the middle one
//     "middleClick";
//   - moving raises "mouseOut" on the object left and "rollOut" on each of its ancestors the
//     pointer left, then "rollOver" on each newly entered ancestor (outermost first) and
//     "mouseOver" on the object entered; then "mouseMove"; roll events do not bubble, and the
//     stage never gets them;
//   - the wheel raises "mouseWheel" with the delta in lines; leaving the window raises the out
//     events and then the stage's "mouseLeave".
// Every event carries the stage position and the position in its target's space.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/geom/Point.hpp"
#include "platform/input/InputSettings.hpp"
#include "platform/input/Modifiers.hpp"
#include "platform/input/PointerButton.hpp"

namespace platform {

class DisplayObject;
class InteractiveObject;
class Stage;

class PointerRouter {
public:
    // focusOnPress is called with the pressed object (null for the stage) before "mouseDown".
    using FocusOnPress = std::function<void(InteractiveObject* pressed)>;
    PointerRouter(Stage& stage, const InputSettings& settings, FocusOnPress focusOnPress);

    void move(double x, double y, const Modifiers& mods = {});
    void down(double x, double y, PointerButton button = PointerButton::Left, const Modifiers& mods = {});
    void up(double x, double y, PointerButton button = PointerButton::Left, const Modifiers& mods = {});
    // notches > 0 scrolls up (away from the user).
    void wheel(double x, double y, double notches, const Modifiers& mods = {});
    void leave();
    // Objects may have moved under a still pointer: raises the over and out events (no move).
    // Tests again only when the stage's tree or the pointer changed since the last test.
    void refresh();

    // The interactive object that takes input at a stage point (the stage over empty space).
    std::shared_ptr<InteractiveObject> targetAt(double x, double y) const;
    // The object under the pointer (null while the pointer is outside).
    std::shared_ptr<InteractiveObject> hovered() const;
    bool buttonDown() const { return m_buttonDown; }
    bool inside() const { return m_inside; }

    // Forgets the last click, so the next one cannot join it into a double click.
    void forgetClick();

private:
    using Chain = std::vector<std::weak_ptr<InteractiveObject>>;

    void setPointer(double x, double y);
    // Makes `target` the hovered object, raising the out and over events.
    void hover(const std::shared_ptr<InteractiveObject>& target, const Modifiers& mods);
    bool send(InteractiveObject& target, StringView type, const Modifiers& mods, bool bubbles = true,
              InteractiveObject* related = nullptr, int delta = 0);
    Chain chainOf(const std::shared_ptr<InteractiveObject>& target) const;
    bool onStage(const InteractiveObject& o) const;

    Stage& m_stage;
    InputSettings m_settings;
    FocusOnPress m_focusOnPress;
    double m_x = 0;
    double m_y = 0;
    Modifiers m_mods;
    bool m_inside = false;
    bool m_buttonDown = false;
    std::weak_ptr<InteractiveObject> m_hover;
    Chain m_chain;  // the hovered object and its ancestors below the stage, innermost first
    // The last hit test: at which point, on which version of the stage.
    struct Tested {
        bool keepable = false;
        uint64_t version = 0;
        double x = 0, y = 0;
    };
    mutable Tested m_tested;
    std::weak_ptr<InteractiveObject> m_pressed[3];
    std::weak_ptr<InteractiveObject> m_lastClick;
    double m_lastClickTime = 0;
    Point m_lastClickPos;
};

}  // namespace platform

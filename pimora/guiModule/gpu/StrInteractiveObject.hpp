#pragma once
// Turns the GPU layer's touches on an object into its pointer events (MouseEventStr) and drags
// the object with the display-tree stage's pointer.
//
// While enableMouseEvents is on, each touch event that reaches the object (its own or a
// descendant's) becomes, when the object listens to that type: "mouse_move" for a moved touch,
// "mouse_down" for a began one, "mouse_up" for an ended one followed by "mouse_click" when a
// began touch came since the last "mouse_out", and "mouse_hover" for a hover. A touch event
// without a touch on the object (a hover that left it) is "mouse_out", without a location, and
// forgets the began touch.
#include <cmath>
#include <optional>

#include "pimora/guiModule/gpu/basic/StrObserver.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/geom/Rectangle.hpp"

namespace pimora {

class StrInteractiveObject : public StrObserver {
public:
    PLATFORM_CLASS_INFO

    explicit StrInteractiveObject(platform::MakeKey makeKey, bool enableMouse = false)
        : StrObserver(makeKey), m_enableMouseAtStart(enableMouse) {}
    void postConstruct() override;

    bool enableMouseEvents() const { return m_mouseEvents; }
    void setEnableMouseEvents(bool value);
    // The last touch location in the object's own space (NaN before the first).
    double mouseX() const { return m_pointerX; }
    double mouseY() const { return m_pointerY; }

    // Follows the stage pointer from here on, keeping the offset between the object and the
    // pointer; with bounds, x and y stay inside them. lockCenter has no effect.
    void startDrag(bool lockCenter = false, std::optional<platform::Rectangle> bounds = std::nullopt);
    void stopDrag();

    void destroy() override;

private:
    void onTouch(platform::Event& e);
    void onStageMove(platform::Event& e);
    void send(platform::StringView type, bool withLocation);

    bool m_enableMouseAtStart;
    bool m_mouseEvents = false;
    bool m_clickStarted = false;
    bool m_hoverStarted = false;  // nothing sets it
    double m_pointerX = NAN;
    double m_pointerY = NAN;
    std::optional<platform::Rectangle> m_dragBounds;
    double m_dragOffsetX = NAN;
    double m_dragOffsetY = NAN;
    bool m_dragging = false;
};

}  // namespace pimora

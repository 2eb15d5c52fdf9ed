/*
 * Holds one touch event: which touch point it belongs to, where it is, and the contact's size,
 * pressure and key state. The constructor covers the identity and the local position; the rest
 * starts at zero, false or null and is assigned afterwards.
 */
#pragma once
#include "platform/events/Event.hpp"

namespace platform {

// One touch point; positions as in MouseEvent.
class TouchEvent : public Event {
public:
    static constexpr char16_t TOUCH_BEGIN[] = u"touchBegin";
    static constexpr char16_t TOUCH_MOVE[] = u"touchMove";
    static constexpr char16_t TOUCH_END[] = u"touchEnd";
    static constexpr char16_t TOUCH_TAP[] = u"touchTap";

    explicit TouchEvent(String type, bool bubbles = true, bool cancelable = false, int touchPointID = 0,
                        bool isPrimaryTouchPoint = false, double localX = 0, double localY = 0)
        : Event(std::move(type), bubbles, cancelable), touchPointID(touchPointID),
          isPrimaryTouchPoint(isPrimaryTouchPoint), localX(localX), localY(localY) {}

    int touchPointID = 0;
    bool isPrimaryTouchPoint = false;
    double localX = 0;
    double localY = 0;
    // Set by assignment after construction, like the fields below it.
    double stageX = 0;
    double stageY = 0;
    double sizeX = 0;
    double sizeY = 0;
    double pressure = 0;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    // A plain pointer that does not keep the object alive; copies of the event hold the same one.
    EventDispatcher* relatedObject = nullptr;

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform

/*
 * Copies a touch event and prints its identity and positions. The constructor takes only part of
 * the fields, so the copy is finished by assignment.
 */
#include "platform/events/TouchEvent.hpp"

namespace platform {

EventPtr TouchEvent::clone() const {
    auto e = std::make_shared<TouchEvent>(type(), bubbles(), cancelable(), touchPointID, isPrimaryTouchPoint,
                                          localX, localY);
    // None of the following fields is a constructor parameter. A field added to the class needs a
    // line here as well, or copies would silently fall back to its default.
    e->stageX = stageX;
    e->stageY = stageY;
    e->sizeX = sizeX;
    e->sizeY = sizeY;
    e->pressure = pressure;
    e->ctrlKey = ctrlKey;
    e->altKey = altKey;
    e->shiftKey = shiftKey;
    e->relatedObject = relatedObject;
    return e;
}

String TouchEvent::toString() const {
    return describe(u"TouchEvent", numberField(u"touchPointID", touchPointID) +
                                       boolField(u"isPrimaryTouchPoint", isPrimaryTouchPoint) +
                                       numberField(u"localX", localX) + numberField(u"localY", localY) +
                                       numberField(u"stageX", stageX) + numberField(u"stageY", stageY));
}

}  // namespace platform

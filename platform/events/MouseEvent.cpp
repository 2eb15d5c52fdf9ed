/*
 * Copies a mouse event and prints it. The copy gets what the constructor takes through the
 * constructor, and the stage position by assignment.
 */
#include "platform/events/MouseEvent.hpp"

namespace platform {

EventPtr MouseEvent::clone() const {
    auto e = std::make_shared<MouseEvent>(type(), bubbles(), cancelable(), localX, localY, relatedObject,
                                          ctrlKey, altKey, shiftKey, buttonDown, delta);
    // The constructor has no stage parameters, so without these two lines a copy would report a
    // stage position of 0, 0.
    e->stageX = stageX;
    e->stageY = stageY;
    return e;
}

String MouseEvent::toString() const {
    return describe(u"MouseEvent", numberField(u"localX", localX) + numberField(u"localY", localY) +
                                       numberField(u"stageX", stageX) + numberField(u"stageY", stageY) +
                                       boolField(u"ctrlKey", ctrlKey) + boolField(u"altKey", altKey) +
                                       boolField(u"shiftKey", shiftKey) + boolField(u"buttonDown", buttonDown) +
                                       numberField(u"delta", delta));
}

}  // namespace platform

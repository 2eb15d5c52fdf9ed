#pragma once
// The simulated soft keyboard of one stage. It follows the focus as a phone's does: when an
// object that needs it (needsSoftKeyboard, or requestSoftKeyboard) takes the focus, "focusIn"
// comes first, then "softKeyboardActivating" (cancelable), then the stage's softKeyboardRect
// becomes the lower part of the stage and "softKeyboardActivate" is raised on the object. When
// the focus leaves it, the rectangle goes back to zero and "softKeyboardDeactivate" is raised
// on the object that had it. The events bubble, so stage listeners hear them.
#include <memory>

#include "platform/geom/Rectangle.hpp"
#include "platform/input/InputSettings.hpp"

namespace platform {

class InteractiveObject;
class Stage;

class SoftKeyboard {
public:
    SoftKeyboard(Stage& stage, const InputSettings& settings);

    bool enabled() const { return m_enabled; }
    // Off: it never opens (and closes now if open).
    void setEnabled(bool on);
    // The keyboard's height in stage pixels.
    double height() const;
    bool isOpen() const { return m_open; }
    // The object the open keyboard types into (null when closed or when it is gone).
    InteractiveObject* owner() const;
    // The rectangle the keyboard covers while open.
    Rectangle openRect() const;

    // InteractiveObject::requestSoftKeyboard, through its stage's hook: gives `object` the focus when it lacks it (focusIn first) and opens
    // the keyboard for it. False when the keyboard is off, the object is not on this stage, or
    // a listener kept the keyboard shut.
    bool request(InteractiveObject& object);
    // The focus moved to `next` (after focusOut and focusIn were raised). `byPointer` tells a tap from
    // code, for the events' triggerType.
    void focusChanged(InteractiveObject* next, bool byPointer);
    // Closes it if open.
    void close();
    // The stage changed size: an open keyboard keeps to the bottom.
    void stageResized();

private:
    bool open(InteractiveObject& object, bool byPointer);

    Stage& m_stage;
    bool m_enabled;
    double m_height;
    bool m_open = false;
    std::weak_ptr<InteractiveObject> m_owner;
    std::weak_ptr<InteractiveObject> m_requested;
};

}  // namespace platform

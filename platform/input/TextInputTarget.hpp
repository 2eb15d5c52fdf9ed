#pragma once
// What takes typed text: text fields (on the display tree, through the stage's focus) and the
// native text-input overlay (claimed through StageInput::setOverlayFocus). While one has the
// keyboard, Escape stays a key instead of becoming the back key.
#include "platform/core/String.hpp"

namespace platform {

class KeyboardEvent;

class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    // Text the host composed (SDL text input, or injected by tests), after the key events.
    virtual void hostTextInput(const String& text) = 0;
    // A key pressed while this target has the keyboard, after the keyDown dispatch (editing
    // keys, clipboard keys). Not called when a listener prevented the event's default.
    virtual void hostKeyDown(const KeyboardEvent& event) { (void)event; }
};

}  // namespace platform

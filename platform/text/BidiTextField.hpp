#pragma once
// A rich text field that lays out right-to-left text: each paragraph takes the direction of
// its first strong character (Pango's bidi), mixed runs are reordered for display, and the
// alignment is relative to the paragraph's direction ("left" is the start side, so a Hebrew or
// Arabic paragraph starts at the right). Indices, lines, selection and the rest of the
// interface are the plain field's, in logical (stored) order; the Left and Right keys move
// visually in a right-to-left paragraph.
#include "platform/text/TextField.hpp"

namespace platform {

class BidiTextField : public TextField {
    using TextField::TextField;

protected:
    bool autoDirection() const override { return true; }
};

using BidiTextFieldPtr = std::shared_ptr<BidiTextField>;

}  // namespace platform

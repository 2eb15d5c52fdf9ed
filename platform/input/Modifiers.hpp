#pragma once

namespace platform {

// The modifier keys held during an input event.
struct Modifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

}  // namespace platform

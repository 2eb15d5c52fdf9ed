#pragma once

namespace platform {

// What a host sets for the stage's input.
struct InputSettings {
    // The simulated soft keyboard opens when an object that needs it takes the focus.
    bool softKeyboardEnabled = true;
    // Its height in stage pixels; 0 or less takes 40 % of the stage height.
    double softKeyboardHeight = 0;
    // Two clicks join into a double click within this time and distance.
    double doubleClickMs = 500;
    double doubleClickDistance = 5;
    // Wheel lines per notch.
    int wheelLinesPerNotch = 3;
};

}  // namespace platform

#pragma once
// The system pointer: hidden and shown by content (a fake cursor that glides in its place);
// the window host follows the flag. Process-wide.
#include <functional>

namespace platform {

class Mouse {
public:
    static void hide();
    static void show();
    static bool visible();
    // Told on every change (the window host shows or hides the cursor).
    static void setVisibilityHandler(std::function<void(bool visible)> handler);
};

}  // namespace platform

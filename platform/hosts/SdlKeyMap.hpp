#pragma once
// SDL's keys as the runtime's key codes (Keyboard::...), character codes and key locations.
#include <SDL.h>

#include <cstdint>

namespace platform {

class SdlKeyMap {
public:
    // 0 for a key the runtime had no code for. The phone's back key ("AC Back") is BACK;
    // Escape stays ESCAPE (the host decides when it stands for the back key).
    static uint32_t keyCode(SDL_Keycode key);
    // The UTF-16 code unit the key gives (letters follow shift and caps lock), 0 for none.
    static uint32_t charCode(SDL_Keycode key, Uint16 mod);
    static uint32_t keyLocation(SDL_Scancode scancode);
};

}  // namespace platform

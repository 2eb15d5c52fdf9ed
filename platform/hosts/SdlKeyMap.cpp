/*
 * Translates one SDL key event into the three numbers a runtime key event carries: a key code, a
 * character code and a location. The first two go by the keycode, which follows the keyboard
 * layout, while the location goes by the scancode, which names the physical key. Each method is a
 * plain lookup without state, so they can be called in any order. Keys without an entry end as 0,
 * or at the standard location.
 */
#include "platform/hosts/SdlKeyMap.hpp"

#include "platform/events/KeyLocation.hpp"
#include "platform/events/Keyboard.hpp"

namespace platform {

// Runs of keys map by offset, which needs both sides to number them consecutively: SDLK_c is 2
// past SDLK_a, so it gives Keyboard::A + 2.
uint32_t SdlKeyMap::keyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return Keyboard::A + static_cast<uint32_t>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Keyboard::NUMBER_0 + static_cast<uint32_t>(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return Keyboard::F1 + static_cast<uint32_t>(key - SDLK_F1);
    // SDL numbers keypad 0 after keypad 9, so 0 cannot join this run and has its own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Keyboard::NUMPAD_1 + static_cast<uint32_t>(key - SDLK_KP_1);
    switch (key) {
        case SDLK_BACKSPACE: return Keyboard::BACKSPACE;
        case SDLK_TAB: return Keyboard::TAB;
        case SDLK_RETURN: return Keyboard::ENTER;
        // Left and right keys share one code; keyLocation tells them apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Keyboard::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Keyboard::CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return Keyboard::ALTERNATE;
        case SDLK_CAPSLOCK: return Keyboard::CAPS_LOCK;
        case SDLK_ESCAPE: return Keyboard::ESCAPE;
        case SDLK_SPACE: return Keyboard::SPACE;
        case SDLK_PAGEUP: return Keyboard::PAGE_UP;
        case SDLK_PAGEDOWN: return Keyboard::PAGE_DOWN;
        case SDLK_END: return Keyboard::END;
        case SDLK_HOME: return Keyboard::HOME;
        case SDLK_LEFT: return Keyboard::LEFT;
        case SDLK_UP: return Keyboard::UP;
        case SDLK_RIGHT: return Keyboard::RIGHT;
        case SDLK_DOWN: return Keyboard::DOWN;
        case SDLK_INSERT: return Keyboard::INSERT;
        case SDLK_DELETE: return Keyboard::DELETE;
        case SDLK_KP_0: return Keyboard::NUMPAD_0;
        case SDLK_KP_MULTIPLY: return Keyboard::NUMPAD_MULTIPLY;
        case SDLK_KP_PLUS: return Keyboard::NUMPAD_ADD;
        case SDLK_KP_ENTER: return Keyboard::NUMPAD_ENTER;
        case SDLK_KP_MINUS: return Keyboard::NUMPAD_SUBTRACT;
        case SDLK_KP_PERIOD: return Keyboard::NUMPAD_DECIMAL;
        case SDLK_KP_DIVIDE: return Keyboard::NUMPAD_DIVIDE;
        case SDLK_SEMICOLON: return Keyboard::SEMICOLON;
        case SDLK_EQUALS: return Keyboard::EQUAL;
        case SDLK_COMMA: return Keyboard::COMMA;
        case SDLK_MINUS: return Keyboard::MINUS;
        case SDLK_PERIOD: return Keyboard::PERIOD;
        case SDLK_SLASH: return Keyboard::SLASH;
        case SDLK_BACKQUOTE: return Keyboard::BACKQUOTE;
        case SDLK_LEFTBRACKET: return Keyboard::LEFTBRACKET;
        case SDLK_BACKSLASH: return Keyboard::BACKSLASH;
        case SDLK_RIGHTBRACKET: return Keyboard::RIGHTBRACKET;
        case SDLK_QUOTE: return Keyboard::QUOTE;
        case SDLK_MENU:
        case SDLK_APPLICATION: return Keyboard::MENU;
        case SDLK_AC_BACK: return Keyboard::BACK;
        case SDLK_AC_SEARCH: return Keyboard::SEARCH;
        default: return 0;
    }
}

uint32_t SdlKeyMap::charCode(SDL_Keycode key, Uint16 mod) {
    const bool shift = (mod & KMOD_SHIFT) != 0;
    if (key >= SDLK_a && key <= SDLK_z) {
        // Shift and caps lock cancel out: with both on, a letter is lower case again.
        const bool upper = shift != ((mod & KMOD_CAPS) != 0);
        return static_cast<uint32_t>((upper ? 'A' : 'a') + (key - SDLK_a));
    }
    switch (key) {
        // These keys lie outside the printable test below, which covers 32 to 126, so they are
        // settled first.
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 13;
        case SDLK_ESCAPE: return 27;
        case SDLK_DELETE: return 127;
        default: break;
    }
    // Other printable keys give their own character (the keyboard layout's text comes as text
    // input).
    if (key >= 32 && key < 127) return static_cast<uint32_t>(key);
    // Arrows, function keys and keypad digits end here, since SDL gives them keycodes far above
    // 126.
    return 0;
}

uint32_t SdlKeyMap::keyLocation(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_LGUI: return KeyLocation::LEFT;
        case SDL_SCANCODE_RSHIFT:
        case SDL_SCANCODE_RCTRL:
        case SDL_SCANCODE_RALT:
        case SDL_SCANCODE_RGUI: return KeyLocation::RIGHT;
        default: break;
    }
    // Relies on SDL's scancodes running unbroken from keypad divide to keypad period, with the
    // other operators, Enter and the digits between.
    if (sc >= SDL_SCANCODE_KP_DIVIDE && sc <= SDL_SCANCODE_KP_PERIOD) return KeyLocation::NUM_PAD;
    return KeyLocation::STANDARD;
}

}  // namespace platform

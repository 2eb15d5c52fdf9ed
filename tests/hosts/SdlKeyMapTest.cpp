/*
 * Checks the tables that turn SDL keys into the runtime's key codes, character codes and key
 * locations. The mapping functions are called directly with SDL constants, with no window and no
 * event queue.
 */
#include <gtest/gtest.h>

#include "platform/events/KeyLocation.hpp"
#include "platform/events/Keyboard.hpp"
#include "platform/hosts/SdlKeyMap.hpp"

namespace {

using namespace platform;

// One key press and what it must map to; 0 stands for no code or no character.
struct KeyCase {
    SDL_Keycode key;
    Uint16 mod;
    uint32_t keyCode;
    uint32_t charCode;
};

TEST(SdlKeyMapTest, MapsKeysToTheRuntimesCodes) {
    // Modifiers change the character but not the key code. Caps lock gives 'Q', and caps lock with
    // shift cancels out to 'q'. Arrows, function keys and the keypad's 3 have no character, and
    // volume up has neither code.
    const KeyCase cases[] = {
        {SDLK_a, KMOD_NONE, Keyboard::A, 'a'},
        {SDLK_z, KMOD_LSHIFT, Keyboard::Z, 'Z'},
        {SDLK_q, KMOD_CAPS, Keyboard::Q, 'Q'},
        {SDLK_q, KMOD_CAPS | KMOD_RSHIFT, Keyboard::Q, 'q'},
        {SDLK_7, KMOD_NONE, Keyboard::NUMBER_7, '7'},
        {SDLK_RETURN, KMOD_NONE, Keyboard::ENTER, 13},
        {SDLK_BACKSPACE, KMOD_NONE, Keyboard::BACKSPACE, 8},
        {SDLK_DELETE, KMOD_NONE, Keyboard::DELETE, 127},
        {SDLK_ESCAPE, KMOD_NONE, Keyboard::ESCAPE, 27},
        {SDLK_SPACE, KMOD_NONE, Keyboard::SPACE, ' '},
        {SDLK_LEFT, KMOD_NONE, Keyboard::LEFT, 0},
        {SDLK_F5, KMOD_NONE, Keyboard::F5, 0},
        {SDLK_KP_3, KMOD_NONE, Keyboard::NUMPAD_3, 0},
        {SDLK_COMMA, KMOD_NONE, Keyboard::COMMA, ','},
        {SDLK_AC_BACK, KMOD_NONE, Keyboard::BACK, 0},
        {SDLK_VOLUMEUP, KMOD_NONE, 0, 0},
    };
    for (const KeyCase& c : cases) {
        // The key's name is printed on a mismatch, since the loop would not otherwise tell which
        // row failed.
        EXPECT_EQ(SdlKeyMap::keyCode(c.key), c.keyCode) << SDL_GetKeyName(c.key);
        EXPECT_EQ(SdlKeyMap::charCode(c.key, c.mod), c.charCode) << SDL_GetKeyName(c.key);
    }
}

// Location comes from the scancode, the physical key.
TEST(SdlKeyMapTest, TellsTheKeyLocation) {
    EXPECT_EQ(SdlKeyMap::keyLocation(SDL_SCANCODE_LSHIFT), KeyLocation::LEFT);
    EXPECT_EQ(SdlKeyMap::keyLocation(SDL_SCANCODE_RCTRL), KeyLocation::RIGHT);
    EXPECT_EQ(SdlKeyMap::keyLocation(SDL_SCANCODE_KP_5), KeyLocation::NUM_PAD);
    EXPECT_EQ(SdlKeyMap::keyLocation(SDL_SCANCODE_A), KeyLocation::STANDARD);
}

}  // namespace

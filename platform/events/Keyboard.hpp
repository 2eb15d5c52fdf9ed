/*
 * Names the numeric key codes that code compares with a keyboard event's keyCode. The values
 * identify keys, not characters, so they must not be matched against charCode: a lowercase 'a' is
 * character 97, which is NUMPAD_1 here, while the A key is 65. Digits, letters, numpad digits and
 * function keys form unbroken runs, so code can test a range or compute an offset within one.
 */
#pragma once
#include <cstdint>

namespace platform {

// Key codes of keyboard events. BACK is the phone's back key; the window host maps Escape to it.
class Keyboard {
public:
    static constexpr uint32_t BACKSPACE = 8;
    static constexpr uint32_t TAB = 9;
    static constexpr uint32_t ENTER = 13;
    // One code whichever side the key is on; the event's keyLocation tells left from right.
    static constexpr uint32_t SHIFT = 16;
    static constexpr uint32_t CONTROL = 17;
    static constexpr uint32_t ALTERNATE = 18;
    static constexpr uint32_t CAPS_LOCK = 20;
    static constexpr uint32_t ESCAPE = 27;
    static constexpr uint32_t SPACE = 32;
    static constexpr uint32_t PAGE_UP = 33;
    static constexpr uint32_t PAGE_DOWN = 34;
    static constexpr uint32_t END = 35;
    static constexpr uint32_t HOME = 36;
    // The arrows run clockwise from left, 37 to 40. These codes overlap printable characters: 37
    // is also '%'.
    static constexpr uint32_t LEFT = 37;
    static constexpr uint32_t UP = 38;
    static constexpr uint32_t RIGHT = 39;
    static constexpr uint32_t DOWN = 40;
    static constexpr uint32_t INSERT = 45;
    static constexpr uint32_t DELETE = 46;
    // The digit row equals the ASCII digits, so the digit is keyCode - 48: NUMBER_7 is 55, giving
    // 7.
    static constexpr uint32_t NUMBER_0 = 48;
    static constexpr uint32_t NUMBER_1 = 49;
    static constexpr uint32_t NUMBER_2 = 50;
    static constexpr uint32_t NUMBER_3 = 51;
    static constexpr uint32_t NUMBER_4 = 52;
    static constexpr uint32_t NUMBER_5 = 53;
    static constexpr uint32_t NUMBER_6 = 54;
    static constexpr uint32_t NUMBER_7 = 55;
    static constexpr uint32_t NUMBER_8 = 56;
    static constexpr uint32_t NUMBER_9 = 57;
    // Letters equal their uppercase ASCII codes, with or without Shift: C is 65 + 2 = 67.
    static constexpr uint32_t A = 65;
    static constexpr uint32_t B = 66;
    static constexpr uint32_t C = 67;
    static constexpr uint32_t D = 68;
    static constexpr uint32_t E = 69;
    static constexpr uint32_t F = 70;
    static constexpr uint32_t G = 71;
    static constexpr uint32_t H = 72;
    static constexpr uint32_t I = 73;
    static constexpr uint32_t J = 74;
    static constexpr uint32_t K = 75;
    static constexpr uint32_t L = 76;
    static constexpr uint32_t M = 77;
    static constexpr uint32_t N = 78;
    static constexpr uint32_t O = 79;
    static constexpr uint32_t P = 80;
    static constexpr uint32_t Q = 81;
    static constexpr uint32_t R = 82;
    static constexpr uint32_t S = 83;
    static constexpr uint32_t T = 84;
    static constexpr uint32_t U = 85;
    static constexpr uint32_t V = 86;
    static constexpr uint32_t W = 87;
    static constexpr uint32_t X = 88;
    static constexpr uint32_t Y = 89;
    static constexpr uint32_t Z = 90;
    // Numpad digits have their own run, where the digit is keyCode - 96: NUMPAD_7 is 103, giving
    // 7. Code that takes a digit from either place must test both runs.
    static constexpr uint32_t NUMPAD_0 = 96;
    static constexpr uint32_t NUMPAD_1 = 97;
    static constexpr uint32_t NUMPAD_2 = 98;
    static constexpr uint32_t NUMPAD_3 = 99;
    static constexpr uint32_t NUMPAD_4 = 100;
    static constexpr uint32_t NUMPAD_5 = 101;
    static constexpr uint32_t NUMPAD_6 = 102;
    static constexpr uint32_t NUMPAD_7 = 103;
    static constexpr uint32_t NUMPAD_8 = 104;
    static constexpr uint32_t NUMPAD_9 = 105;
    static constexpr uint32_t NUMPAD_MULTIPLY = 106;
    static constexpr uint32_t NUMPAD_ADD = 107;
    // Differs from ENTER (13), so a handler that accepts either key has to check both codes.
    static constexpr uint32_t NUMPAD_ENTER = 108;
    static constexpr uint32_t NUMPAD_SUBTRACT = 109;
    static constexpr uint32_t NUMPAD_DECIMAL = 110;
    static constexpr uint32_t NUMPAD_DIVIDE = 111;
    // Function key n is 111 + n: F5 is 116.
    static constexpr uint32_t F1 = 112;
    static constexpr uint32_t F2 = 113;
    static constexpr uint32_t F3 = 114;
    static constexpr uint32_t F4 = 115;
    static constexpr uint32_t F5 = 116;
    static constexpr uint32_t F6 = 117;
    static constexpr uint32_t F7 = 118;
    static constexpr uint32_t F8 = 119;
    static constexpr uint32_t F9 = 120;
    static constexpr uint32_t F10 = 121;
    static constexpr uint32_t F11 = 122;
    static constexpr uint32_t F12 = 123;
    // From here to QUOTE the codes do not follow ASCII: ';' is character 59, but its key is 186.
    static constexpr uint32_t SEMICOLON = 186;
    static constexpr uint32_t EQUAL = 187;
    static constexpr uint32_t COMMA = 188;
    static constexpr uint32_t MINUS = 189;
    static constexpr uint32_t PERIOD = 190;
    static constexpr uint32_t SLASH = 191;
    static constexpr uint32_t BACKQUOTE = 192;
    static constexpr uint32_t LEFTBRACKET = 219;
    static constexpr uint32_t BACKSLASH = 220;
    static constexpr uint32_t RIGHTBRACKET = 221;
    static constexpr uint32_t QUOTE = 222;
    // This and the next two lie above 2^24, so they need the full 32-bit type. Cut to 16 bits,
    // MENU would become 18 and be taken for ALTERNATE.
    static constexpr uint32_t MENU = 16777234;
    static constexpr uint32_t BACK = 16777238;
    static constexpr uint32_t SEARCH = 16777247;
};

}  // namespace platform

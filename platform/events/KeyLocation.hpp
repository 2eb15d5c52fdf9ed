#pragma once
#include <cstdint>

namespace platform {

// Where on the keyboard a key sits (KeyboardEvent::keyLocation).
class KeyLocation {
public:
    static constexpr uint32_t STANDARD = 0;
    static constexpr uint32_t LEFT = 1;
    static constexpr uint32_t RIGHT = 2;
    static constexpr uint32_t NUM_PAD = 3;
};

}  // namespace platform

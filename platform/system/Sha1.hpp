#pragma once
// SHA-1 (FIPS 180-4) through OpenSSL.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/String.hpp"

namespace platform {

class Sha1 {
public:
    using Digest = std::array<uint8_t, 20>;

    static Digest digest(std::string_view bytes);
    // 40 lower-case hex digits.
    static std::string hex(std::string_view bytes);
    static std::string toHex(const Digest& digest);
    // The hex digest of a text taken one byte per code unit (its low 8 bits), the way the
    // SDK's identifiers hash their texts.
    static String hexOfCodeUnits(StringView text);
};

}  // namespace platform

#pragma once
// Random identifier texts of 36 characters: 32 upper-case hex digits in groups 8-4-4-4-12,
// cut from the SHA-1 of the wall clock, the capabilities text, a random number and a counter.
// No version or variant bits are set.
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class GUID {
public:
    static const platform::ClassInfo& staticClassInfo();
    GUID() = delete;

    static platform::String create();
    // The text that the next create() hashes (and does not count the counter up).
    static platform::String sourceText(double randomNumber);

    // Tests only: the counter back to 0.
    static void resetForTests() { s_counter = 0; }

private:
    static inline double s_counter = 0;
};

}  // namespace pimora

#pragma once
// Random identifier texts of 36 characters: 32 upper-case hex digits in groups 8-4-4-4-12,
// cut from the SHA-1 of the wall clock, the capabilities text, a random number and a counter.
// No version or variant bits are set.
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class GUID {
public:
    static const platform::ClassInfo& staticClassInfo();
    GUID() = delete;

    static platform::String create();
    // The text that the next create() hashes (and does not count the counter up).
    static platform::String sourceText(double randomNumber);
    // Tests: the counter back to 0.
    static void resetForTests() { platform::ProcessState::drop<Statics>(); }

private:
    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        double s_counter = 0;
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
};

}  // namespace pimora

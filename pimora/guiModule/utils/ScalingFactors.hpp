#pragma once
// Design units to pixels. getScaleNum cuts the length to a whole number first, multiplies it by
// the scaling factor and cuts the product toward zero; results are memoised per length until the
// factor changes (GuiModuleSettings empties the memo then, through the hook the memo sets).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"

namespace pimora {

class ScalingFactors {
public:
    static const platform::ClassInfo& staticClassInfo();
    ScalingFactors() = delete;

    // A new, empty memo.
    static void init();
    // The argument counts as its whole part (10.7 as 10, -3.7 as -3). A memo miss reads
    // GuiModuleSettings::SCALING_FACTOR, which raises before the module is initiated.
    static int32_t getScaleNum(double i);
    // num times the scaling factor, unrounded and not memoised.
    static double getScaleRealNum(double num);
    // Empties the memo.
    static void reset();

    // Entries in the memo (for tests of the memo's life).
    static size_t memoSize() { return statics().s_memo ? statics().s_memo->size() : 0; }

private:
    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        // Sets the settings' hook that empties the memo when the factor changes.
        Statics();
        std::unique_ptr<std::unordered_map<int32_t, int32_t>> s_memo;
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
};

}  // namespace pimora

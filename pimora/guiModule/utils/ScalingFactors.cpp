/*
 * Converts lengths by the module's scaling factor, with a memo for the whole-number results. The
 * memo is made on first use and emptied by reset when the factor changes.
 */
#include "pimora/guiModule/utils/ScalingFactors.hpp"

#include <cmath>

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/core/Number.hpp"

namespace pimora {

const platform::ClassInfo& ScalingFactors::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.utils::ScalingFactors");
    return info;
}

// The slot is built before its first entry can be stored, so the hook is in place before a result
// can go stale.
ScalingFactors::Statics::Statics() { GuiModuleSettings::setScalingHook(&ScalingFactors::reset); }

void ScalingFactors::init() { statics().s_memo = std::make_unique<std::unordered_map<int32_t, int32_t>>(); }

int32_t ScalingFactors::getScaleNum(double i) {
    const int32_t key = platform::Number::toInt32(i);
    if (!statics().s_memo) init();
    auto it = statics().s_memo->find(key);
    if (it != statics().s_memo->end()) return it->second;
    // With a factor of 1.5, 10.7 counts as 10 and gives 15, not the 16 that cutting 16.05 would
    // give.
    const int32_t value = platform::Number::toInt32(double(key) * GuiModuleSettings::SCALING_FACTOR());
    statics().s_memo->emplace(key, value);
    return value;
}

double ScalingFactors::getScaleRealNum(double num) { return num * GuiModuleSettings::SCALING_FACTOR(); }

void ScalingFactors::reset() {
    if (statics().s_memo) statics().s_memo->clear();
}

}  // namespace pimora

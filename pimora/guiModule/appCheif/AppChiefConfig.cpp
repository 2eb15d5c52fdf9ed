/*
 * Builds the keeper's settings and, on destroy, releases the functions they hold.
 */
#include "pimora/guiModule/appCheif/AppChiefConfig.hpp"

namespace pimora {

const platform::ClassInfo& AppChiefConfig::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.appCheif::AppChiefConfig");
    return info;
}

// The deactivation functions come before the back ones, the reverse of the behaviour texts. Each
// pair shares a type, so swapped arguments still compile.
AppChiefConfig::AppChiefConfig(const platform::String& onBackBehaviour_, const platform::String& onDeactivateBehaviour_,
                               Callback onDeactivate_, Callback onBack_, Veto onDeactivateException_,
                               Veto onBackException_)
    : onBackBehaviour(onBackBehaviour_.empty() ? platform::String(IGNORE) : onBackBehaviour_),
      onDeactivateBehaviour(onDeactivateBehaviour_.empty() ? platform::String(IGNORE) : onDeactivateBehaviour_),
      onDeactivateException(std::move(onDeactivateException_)),
      onBackException(std::move(onBackException_)),
      onDeactivate(std::move(onDeactivate_)),
      onBack(std::move(onBack_)) {}

// Clearing the functions also frees what they captured, which can break reference cycles through
// the configuration.
void AppChiefConfig::destroy() {
    onDeactivateException = nullptr;
    onBackException = nullptr;
    onDeactivate = nullptr;
    onBack = nullptr;
}

}  // namespace pimora

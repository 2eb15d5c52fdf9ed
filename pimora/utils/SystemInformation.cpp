#include "pimora/utils/SystemInformation.hpp"

#include "platform/system/Capabilities.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(SystemInformation, u"utils::SystemInformation", nullptr)

void SystemInformation::detect() {
    Statics& s = statics();
    if (s.s_detected) return;
    s.s_detected = true;
    s.s_os = platform::substr(platform::Capabilities::version(), 0, 3);
    // The desktop runtime has no hosting page, so there is no script bridge to ask for a
    // browser: without the native-application object the runtime is simply not installed.
    s.s_air = platform::Capabilities::hasNativeApplication();
}

const platform::String& SystemInformation::opSystem() {
    detect();
    return statics().s_os;
}

bool SystemInformation::isDesktop() {
    detect();
    const platform::String& os = statics().s_os;
    return platform::contains(os, u"WIN") || platform::contains(os, u"MAC") || platform::contains(os, u"LNX");
}

bool SystemInformation::isAIR() {
    detect();
    return statics().s_air;
}

}  // namespace pimora

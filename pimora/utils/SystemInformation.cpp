#include "pimora/utils/SystemInformation.hpp"

#include "platform/system/Capabilities.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(SystemInformation, u"utils::SystemInformation", nullptr)

void SystemInformation::detect() {
    if (statics().s_detected) return;
    statics().s_detected = true;
    statics().s_os = platform::substr(platform::Capabilities::version(), 0, 3);
    // The desktop runtime has no hosting page, so there is no script bridge to ask for a
    // browser: without the native-application object the runtime is simply not installed.
    statics().s_air = platform::Capabilities::hasNativeApplication();
}

const platform::String& SystemInformation::opSystem() {
    detect();
    return statics().s_os;
}

bool SystemInformation::isDesktop() {
    detect();
    return platform::contains(statics().s_os, u"WIN") || platform::contains(statics().s_os, u"MAC") || platform::contains(statics().s_os, u"LNX");
}

bool SystemInformation::isAIR() {
    detect();
    return statics().s_air;
}

}  // namespace pimora

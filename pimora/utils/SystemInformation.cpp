#include "pimora/utils/SystemInformation.hpp"

#include "platform/system/Capabilities.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(SystemInformation, u"utils::SystemInformation", nullptr)

void SystemInformation::detect() {
    if (s_detected) return;
    s_detected = true;
    s_os = platform::substr(platform::Capabilities::version(), 0, 3);
    // The desktop runtime has no hosting page, so there is no script bridge to ask for a
    // browser: without the native-application object the runtime is simply not installed.
    s_air = platform::Capabilities::hasNativeApplication();
}

const platform::String& SystemInformation::opSystem() {
    detect();
    return s_os;
}

bool SystemInformation::isDesktop() {
    detect();
    return platform::contains(s_os, u"WIN") || platform::contains(s_os, u"MAC") || platform::contains(s_os, u"LNX");
}

bool SystemInformation::isAIR() {
    detect();
    return s_air;
}

void SystemInformation::resetForTests() {
    s_detected = false;
    s_os.clear();
    s_air = false;
    s_browser.reset();
}

}  // namespace pimora

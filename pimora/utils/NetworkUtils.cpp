/*
 * Answers two questions from the interface list, which is fetched anew on each call, and falls
 * back to an empty text or false where that list isn't supported.
 */
#include "pimora/utils/NetworkUtils.hpp"

#include "platform/system/NetworkInfo.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(NetworkUtils, u"utils::NetworkUtils", nullptr)

using platform::NetworkInfo;

platform::String NetworkUtils::getHardwareID() {
    if (!NetworkInfo::isSupported()) return {};
    auto interfaces = NetworkInfo::findInterfaces();
    if (interfaces.empty()) return {};
    return interfaces.front().hardwareAddress;
}

bool NetworkUtils::isOnline() {
    if (!NetworkInfo::isSupported()) return false;
    for (const auto& ni : NetworkInfo::findInterfaces()) {
        // Inactive interfaces are skipped before their names are looked at, so an idle "wifi"
        // doesn't count as online.
        if (!ni.active) continue;
        platform::String lower = platform::toLowerCase(ni.name);
        if (lower == u"wifi" || lower == u"mobile" || ni.displayName == u"Local Area Connection") return true;
    }
    return false;
}

}  // namespace pimora

#pragma once
// Hardware address and online test over the runtime's list of network interfaces.
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class NetworkUtils {
public:
    static const platform::ClassInfo& staticClassInfo();
    NetworkUtils() = delete;

    // The first listed interface's hardware address, whatever its state, as the runtime
    // writes it; "" without network information or without interfaces.
    static platform::String getHardwareID();
    // Some active interface is named "wifi" or "mobile" (any case) or displays exactly as
    // "Local Area Connection".
    static bool isOnline();
};

}  // namespace pimora

#pragma once
// The machine's network interfaces, from getifaddrs and /sys/class/net, in the kernel's
// order except that loopback interfaces come last: the SDK takes the first interface's
// hardware address as an identifier, and a loopback's is all zeros on every machine.
#include <optional>
#include <vector>

#include "platform/system/NetworkInterface.hpp"

namespace platform {

class NetworkInfo {
public:
    static bool isSupported();
    // The interfaces (an injected list when one is set), loopback last. Empty when the system
    // cannot list them.
    static std::vector<NetworkInterface> findInterfaces();

    // Tests: answer with this list (still ordered loopback last) instead of the machine's.
    static void setInterfacesForTests(std::optional<std::vector<NetworkInterface>> list);
    static void setSupportedForTests(std::optional<bool> supported);

    // The runtime's way of writing a hardware address: "AA-BB-CC-DD-EE-FF" ("" for no bytes).
    static String formatHardwareAddress(const unsigned char* bytes, size_t count);
    // Loopback interfaces after the others; each group keeps its order.
    static void orderLoopbackLast(std::vector<NetworkInterface>& list);
};

}  // namespace platform

#pragma once
// One network interface as the runtime listed it.
#include <vector>

#include "platform/core/String.hpp"

namespace platform {

struct InterfaceAddress {
    String address;    // "192.168.1.5", "fe80::1"
    String broadcast;  // "" when none
    String ipVersion;  // "IPv4" or "IPv6"
    int prefixLength = 0;
};

struct NetworkInterface {
    String name;         // "eth0"
    String displayName;  // the name again on this system
    bool active = false;  // up and running
    // "AA-BB-CC-DD-EE-FF": upper-case hex bytes joined by "-"; "" when the link has none.
    String hardwareAddress;
    int mtu = 0;
    bool loopback = false;
    std::vector<InterfaceAddress> addresses;
};

}  // namespace platform

/*
 * Builds the interface list by merging the entries of getifaddrs, which repeat an interface for
 * each address, into one record per name. Hardware address and MTU are then filled in from /sys,
 * and the records are sorted by kernel index. An injected list replaces all of that, but both
 * kinds of list pass through the same loopback ordering before they are returned. The injected
 * list and the support flag are shared state, and neither affects the other.
 */
#include "platform/system/NetworkInfo.hpp"
#include "platform/core/ProcessState.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace platform {

namespace {

struct State {
    // Unset means ask the machine; a list that is set but empty still counts and gives no
    // interfaces.
    std::optional<std::vector<NetworkInterface>> injected;
    std::optional<bool> supported;
};

State& state() {
    return ProcessState::get<State>();
}

// A file that cannot be opened gives "", because getline then leaves the fresh string untouched;
// the callers take that as no value.
std::string readLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

int prefixOf(const sockaddr* mask) {
    if (!mask) return 0;
    const unsigned char* bytes = nullptr;
    size_t n = 0;
    if (mask->sa_family == AF_INET) {
        bytes = reinterpret_cast<const unsigned char*>(&reinterpret_cast<const sockaddr_in*>(mask)->sin_addr);
        n = 4;
    } else if (mask->sa_family == AF_INET6) {
        bytes = reinterpret_cast<const unsigned char*>(&reinterpret_cast<const sockaddr_in6*>(mask)->sin6_addr);
        n = 16;
    }
    int bits = 0;
    for (size_t i = 0; i < n; ++i) bits += __builtin_popcount(bytes[i]);
    return bits;
}

String addressText(const sockaddr* a) {
    // Zeroed, so a family other than these two comes out as "".
    char buf[INET6_ADDRSTRLEN] = {};
    if (a->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, buf, sizeof buf);
    else if (a->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, buf, sizeof buf);
    return fromUtf8(buf);
}

// "aa:bb:cc:dd:ee:ff" from /sys to bytes; empty when the text is not such a list.
std::vector<unsigned char> parseSysAddress(const std::string& text) {
    auto hexDigit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i < text.size(); i += 3) {
        // Refuses a lone last digit: in "aa:b" the second round has i = 3, and 5 > 4. The digit
        // checks also mean stoi below is only given two hex digits, so it cannot throw.
        if (i + 2 > text.size() || !hexDigit(text[i]) || !hexDigit(text[i + 1])) return {};
        if (i + 2 < text.size() && text[i + 2] != ':') return {};
        bytes.push_back(static_cast<unsigned char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::vector<NetworkInterface> machineInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    struct Entry {
        unsigned index;
        NetworkInterface iface;
        std::vector<unsigned char> linkAddress;
    };
    std::map<std::string, Entry> byName;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        // The first entry for a name creates the record; later ones find it and add their address
        // to it.
        auto [it, fresh] = byName.try_emplace(a->ifa_name);
        Entry& e = it->second;
        if (fresh) {
            e.index = if_nametoindex(a->ifa_name);
            e.iface.name = fromUtf8(a->ifa_name);
            e.iface.displayName = e.iface.name;
        }
        e.iface.active = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        e.iface.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        // An interface with no address still keeps its record and flags.
        if (!a->ifa_addr) continue;
        int family = a->ifa_addr->sa_family;
        if (family == AF_PACKET) {
            const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
            // The cap keeps the copy inside sll_addr when the reported length is larger than the
            // array.
            e.linkAddress.assign(ll->sll_addr, ll->sll_addr + std::min<size_t>(ll->sll_halen, sizeof ll->sll_addr));
        } else if (family == AF_INET || family == AF_INET6) {
            InterfaceAddress addr;
            addr.address = addressText(a->ifa_addr);
            addr.ipVersion = family == AF_INET ? u"IPv4" : u"IPv6";
            addr.prefixLength = prefixOf(a->ifa_netmask);
            // The broadcast address shares its storage with a point-to-point link's peer address,
            // so the flag decides whether it may be read as a broadcast.
            if (family == AF_INET && (a->ifa_flags & IFF_BROADCAST) && a->ifa_broadaddr)
                addr.broadcast = addressText(a->ifa_broadaddr);
            e.iface.addresses.push_back(std::move(addr));
        }
    }
    // Names and addresses have been copied into byName by now; pointers into the list are dead
    // from here on.
    freeifaddrs(list);

    // Pointers into the map stay valid, as nothing is inserted or erased after this.
    std::vector<Entry*> entries;
    for (auto& [name, e] : byName) {
        std::string sys = "/sys/class/net/" + name + "/";
        // /sys has the link address even when getifaddrs gave no packet entry.
        std::vector<unsigned char> bytes = parseSysAddress(readLine(sys + "address"));
        if (bytes.empty()) bytes = e.linkAddress;
        e.iface.hardwareAddress = NetworkInfo::formatHardwareAddress(bytes.data(), bytes.size());
        std::string mtu = readLine(sys + "mtu");
        e.iface.mtu = mtu.empty() ? 0 : std::atoi(mtu.c_str());
        entries.push_back(&e);
    }
    // The map is in name order, which puts eth10 before eth2; sorting by index restores the
    // kernel's order. Equal indices stay in name order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry* a, const Entry* b) { return a->index < b->index; });
    std::vector<NetworkInterface> out;
    for (Entry* e : entries) out.push_back(std::move(e->iface));
    return out;
}

}  // namespace

bool NetworkInfo::isSupported() { return state().supported.value_or(true); }

std::vector<NetworkInterface> NetworkInfo::findInterfaces() {
    std::vector<NetworkInterface> list =
        state().injected ? *state().injected : machineInterfaces();
    orderLoopbackLast(list);
    return list;
}

void NetworkInfo::setInterfacesForTests(std::optional<std::vector<NetworkInterface>> list) {
    state().injected = std::move(list);
}

void NetworkInfo::setSupportedForTests(std::optional<bool> supported) {
    state().supported = supported;
}

String NetworkInfo::formatHardwareAddress(const unsigned char* bytes, size_t count) {
    static const char16_t hex[] = u"0123456789ABCDEF";
    String out;
    for (size_t i = 0; i < count; ++i) {
        if (i) out.push_back(u'-');
        out.push_back(hex[bytes[i] >> 4]);
        out.push_back(hex[bytes[i] & 15]);
    }
    return out;
}

void NetworkInfo::orderLoopbackLast(std::vector<NetworkInterface>& list) {
    std::stable_partition(list.begin(), list.end(),
                          [](const NetworkInterface& i) { return !i.loopback; });
}

}  // namespace platform

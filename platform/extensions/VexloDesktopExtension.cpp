/*
 * Builds a device record from small system files and from Capabilities, and records every call it
 * receives. The file reads all start from one replaceable root directory, so a test can supply its
 * own tree. A value passes through line reading and trimming, then through the placeholder filter
 * for DMI fields or a range check for the battery. The record is built anew on each request, so it
 * follows changes in the battery or the root.
 */
#include "platform/extensions/VexloDesktopExtension.hpp"
#include "platform/core/ProcessState.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>

#include "platform/core/Number.hpp"
#include "platform/system/Capabilities.hpp"

namespace platform {

namespace {

struct SystemRoot {
    std::filesystem::path root = "/";
};
ProcessFields<SystemRoot> g_systemRoot;
// Returns a reference because the test setter assigns through it.
std::filesystem::path& systemRoot() { return g_systemRoot->root; }

// The first line of a small system file, trimmed; "" when it cannot be read.
std::string readLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
    // A line of nothing but blanks has no first character to find and gives "".
    size_t start = line.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : line.substr(start);
}

// Firmware fills unset DMI fields with placeholders; they name nothing.
bool isPlaceholder(const std::string& s) {
    // Compared in lower case and as a whole: "Default string" is dropped, while "Default string 2"
    // is kept.
    const std::string lower = toUtf8(toLowerCase(fromUtf8(s)));
    static const char* const placeholders[] = {
        "to be filled by o.e.m.", "system product name", "system manufacturer", "default string",
        "not applicable",         "not specified",       "none",                "o.e.m.",
        "oem",                    "unknown",             "type1productconfigid", "0123456789",
    };
    for (const char* p : placeholders)
        if (lower == p) return true;
    return false;
}

String dmi(const char* field) {
    // A missing file reads as "", which passes the filter and stays an empty field, just as a
    // placeholder does.
    std::string value = readLine(systemRoot() / "sys/class/dmi/id" / field);
    return isPlaceholder(value) ? String() : fromUtf8(value);
}

// The capacity of the first battery, in percent; -1 without one.
int32_t batteryLevel() {
    std::error_code ec;
    const std::filesystem::path dir = systemRoot() / "sys/class/power_supply";
    // With the error code, a directory that cannot be opened gives an empty range instead of an
    // exception, and the answer is -1. The order of entries is unspecified, so "first" means first
    // listed.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        // Mains adapters are listed in the same directory; the type file tells them apart.
        if (readLine(entry.path() / "type") != "Battery") continue;
        const std::string capacity = readLine(entry.path() / "capacity");
        double value = Number::fromString(fromUtf8(capacity));
        // A battery with an empty, non-numeric or out-of-range capacity is passed over and the
        // next one tried. Fractions are cut off, so 87.9 would give 87.
        if (!capacity.empty() && std::isfinite(value) && value >= 0 && value <= 100) return static_cast<int32_t>(value);
    }
    return -1;
}

}  // namespace

void VexloDesktopExtension::setSystemRootForTests(const std::filesystem::path& root) {
    systemRoot() = root.empty() ? std::filesystem::path("/") : root;
}

ExtensionValue VexloDesktopExtension::deviceParams() const {
    // NaN marks a density as unknown, where 0 could be taken for a measurement.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return ExtensionValue::object(
        DEVICE_PARAMS_CLASS,
        {
            {u"deviceModel", dmi("product_name")},
            {u"deviceBrand", dmi("board_vendor")},
            {u"deviceHardware", dmi("board_name")},
            {u"deviceManufacturer", dmi("sys_vendor")},
            {u"deviceWidth", static_cast<int32_t>(Capabilities::screenResolutionX())},
            {u"deviceHeight", static_cast<int32_t>(Capabilities::screenResolutionY())},
            {u"deviceXPPI", nan},
            {u"deviceYPPI", nan},
            {u"devicePixelRatio", Capabilities::pixelAspectRatio()},
            {u"batteryLevel", batteryLevel()},
            {u"deviceUniqueID", String()},
            {u"appVersion", Capabilities::appVersionNumber()},
            {u"appPackage", String()},
            {u"opSys", Capabilities::os()},
            {u"deviceLanguage", Capabilities::language()},
        });
}

ExtensionValue VexloDesktopExtension::call(const String& functionName, const std::vector<ExtensionValue>& args) {
    // Recorded first, so getDeviceParams appears in the list as well.
    m_calls.emplace_back(functionName, args);
    if (functionName == u"getDeviceParams") return deviceParams();
    return {};
}

}  // namespace platform

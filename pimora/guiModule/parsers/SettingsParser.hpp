#pragma once
// Reads the `guiSettings` section of the SDK settings file into the GUI layer's static settings,
// computes the scaling factor and starts the analytics engines. Children are matched by their
// `name` attribute only (the tag is not looked at) and handled in document order, so a key given
// twice takes its later value; an unknown name only logs a warning line.
//
// Value rules: text as written; exact-true ("true" only); not-false (anything but "false");
// number (the runtime's text-to-number rule: "" is 0, "0x" hexadecimal, otherwise NaN); whole
// (a number wrapped to the target's 32 bits, NaN and infinities 0); real (a 64-bit float, NaN
// kept). A missing attribute reads as "".
#include <functional>
#include <vector>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/core/XmlElement.hpp"

namespace pimora {

class SettingsParser {
public:
    static const platform::ClassInfo& staticClassInfo();
    SettingsParser() = delete;

    // Synchronous: everything, onComplete included, happens within the call. A null element
    // only calls onComplete (the scaling factor then stays NaN).
    static void SettingsParse(const platform::XmlElement& settings, const std::function<void()>& onComplete);

    // The keys this parser knows, in the order of its table.
    static std::vector<platform::String> keys();

private:
    static double computeScalingFactor();
    static void startAnalytics(double scalingFactor);
};

}  // namespace pimora

#pragma once
// What the runtime told the program about itself and the machine. The version text starts
// with the three-letter OS code ("LNX" here) that the SDK reads to tell the platforms apart;
// tests and the environment (LEXIQUILL_OS_CODE) can make it another platform's code.
#include <optional>

#include "platform/core/String.hpp"

namespace platform {

class Capabilities {
public:
    // "LNX 1,0,0,0": the OS code, a space, the app's version as four comma-separated numbers.
    static String version();
    // "LNX", "WIN", "MAC", "AND" or "IOS": the override, else LEXIQUILL_OS_CODE when it is one
    // of these, else the build's own platform.
    static String osCode();
    // One of the five codes, or "" to drop the override. ArgumentError for anything else.
    static void setOsCodeOverride(StringView code);

    // The capabilities as URL-encoded pairs ("A=t&SA=t&...&V=LNX%201%2C0%2C0%2C0&..."): the
    // same text for the same facts, so it can seed identifiers.
    static String serverString();
    // The operating system as uname reports it: "Linux 6.1.0-18-amd64".
    static String os();
    // The whole screen, in pixels: what the host set, 450x800 until then.
    static double screenResolutionX();
    static double screenResolutionY();
    // ArgumentError unless both are finite and positive.
    static void setScreenResolution(double x, double y);
    static double pixelAspectRatio() { return 1; }
    static double screenDPI();  // 72 unless the host set it
    static void setScreenDPI(double dpi);
    // The two-letter language of the user's locale (LC_ALL, LC_MESSAGES, then LANG); "en"
    // when none is set or it is "C"/"POSIX" or not a two-letter code.
    static String language();
    static String playerType() { return u"Desktop"; }
    static bool isDebugger() { return false; }
    // "Lexiquill Linux" (the platform word follows the OS code).
    static String manufacturer();
    // The app's version from the build, "1.0.0".
    static String appVersionNumber();
    // The desktop runtime has its native-application object; tests can say otherwise.
    static bool hasNativeApplication();
    static void setHasNativeApplicationOverride(std::optional<bool> has);

};

}  // namespace platform

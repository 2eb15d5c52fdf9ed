/*
 * Describes the system and screen from values the program has set in a shared State, from
 * environment variables, and from uname or compile-time macros. The answers are worked out on each
 * call, so a new override or a changed variable shows in the next one. osCode() feeds version(),
 * manufacturer() and serverString(), so overriding it changes all three together.
 */
#include "platform/system/Capabilities.hpp"
#include "platform/core/ProcessState.hpp"

#include <sys/utsname.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"

#ifndef LEXIQUILL_VERSION
#define LEXIQUILL_VERSION "0.0.0"
#endif

namespace platform {

namespace {

struct State {
    String osOverride;
    double screenX = 450;
    double screenY = 800;
    double dpi = 72;
    // Empty means no override, which hasNativeApplication() reads as true.
    std::optional<bool> nativeApplication;
};

State& state() {
    return ProcessState::get<State>();
}

bool isKnownCode(StringView code) {
    return code == u"LNX" || code == u"WIN" || code == u"MAC" || code == u"AND" || code == u"IOS";
}

// Picks the code at compile time. IOS is not produced here: it comes only from the override or the
// environment variable. Targets not named below get LNX.
const char16_t* buildOsCode() {
#if defined(__ANDROID__)
    return u"AND";
#elif defined(__APPLE__)
    return u"MAC";
#elif defined(_WIN32)
    return u"WIN";
#else
    return u"LNX";
#endif
}

String platformWord(StringView code) {
    if (code == u"WIN") return u"Windows";
    if (code == u"MAC") return u"Macintosh";
    if (code == u"AND") return u"Android";
    if (code == u"IOS") return u"iOS";
    return u"Linux";
}

String machine() {
    utsname u{};
    if (uname(&u) != 0) return u"unknown";
    return fromUtf8(u.machine);
}

}  // namespace

String Capabilities::version() {
    // "1.0.0" -> "1,0,0,0": the runtime wrote four numbers.
    std::string v = LEXIQUILL_VERSION;
    std::string numbers;
    size_t start = 0;
    // Takes exactly four parts: "1.2" gives 1,2,0,0, and a fifth part is dropped. After the last
    // part, start is set past the end, which makes the remaining turns skip the search and yield
    // 0.
    for (int i = 0; i < 4; ++i) {
        std::string part;
        if (start <= v.size()) {
            size_t dot = v.find('.', start);
            part = v.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            start = dot == std::string::npos ? v.size() + 1 : dot + 1;
        }
        numbers += (i ? "," : "") + (part.empty() ? std::string("0") : part);
    }
    return osCode() + u" " + fromUtf8(numbers);
}

String Capabilities::osCode() {
    const State& s = state();
    if (!s.osOverride.empty()) return s.osOverride;
    // An unknown code in the variable is ignored and the build's own code is used, whereas the
    // setter throws for one.
    if (const char* env = std::getenv("LEXIQUILL_OS_CODE")) {
        String code = fromUtf8(env);
        if (isKnownCode(code)) return code;
    }
    return buildOsCode();
}

void Capabilities::setOsCodeOverride(StringView code) {
    // An empty code passes this check and clears the override.
    if (!code.empty() && !isKnownCode(code))
        throw ArgumentError(u"Unknown OS code \"" + String(code) +
                            u"\" (expected LNX, WIN, MAC, AND or IOS).");
    state().osOverride = String(code);
}

String Capabilities::serverString() {
    // Text values are escaped so that an & or = inside one cannot be taken for a field separator.
    auto encoded = [](StringView s) { return Number::encodeURIComponent(s); };
    auto number = [](double d) { return Number::toString(d); };
    String text = u"A=t&SA=t&SV=t&EV=t&MP3=t&AE=t&VE=t&ACC=f&PR=t&SP=t&SB=f&DEB=";
    text += isDebugger() ? u"t" : u"f";
    text += u"&V=" + encoded(version());
    text += u"&M=" + encoded(manufacturer());
    text += u"&R=" + number(screenResolutionX()) + u"x" + number(screenResolutionY());
    text += u"&COL=color&AR=" + number(pixelAspectRatio());
    text += u"&OS=" + encoded(platformWord(osCode()));
    text += u"&ARCH=" + encoded(machine());
    text += u"&L=" + encoded(language());
    text += u"&IME=f&PT=" + encoded(playerType());
    text += u"&AVD=f&LFD=f&WD=f&TLS=t&DP=" + number(screenDPI());
    return text;
}

String Capabilities::os() {
    utsname u{};
    if (uname(&u) != 0) return u"Linux";
    return fromUtf8(std::string(u.sysname) + " " + u.release);
}

double Capabilities::screenResolutionX() { return state().screenX; }
double Capabilities::screenResolutionY() { return state().screenY; }

void Capabilities::setScreenResolution(double x, double y) {
    // Both numbers are checked before either is stored, so a rejected call leaves the old pair in
    // place. NaN and infinity fail the isfinite tests.
    if (!(std::isfinite(x) && std::isfinite(y) && x > 0 && y > 0))
        throw ArgumentError(u"The screen resolution must be two positive numbers.");
    state().screenX = x;
    state().screenY = y;
}

double Capabilities::screenDPI() { return state().dpi; }

void Capabilities::setScreenDPI(double dpi) {
    if (!(std::isfinite(dpi) && dpi > 0))
        throw ArgumentError(u"The screen DPI must be a positive number.");
    state().dpi = dpi;
}

String Capabilities::language() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        // The first set variable decides, as in the C library: "de_DE.UTF-8" -> "de".
        std::string_view locale(v);
        size_t end = locale.find_first_of("_.@-");
        std::string_view lang = locale.substr(0, end);
        // Anything but two letters ends the search with "en", and later variables are not tried:
        // "C.UTF-8" is cut to "C", which has length 1. Upper case is accepted and lowered, so "DE"
        // gives "de".
        if (lang.size() != 2) return u"en";
        String code;
        for (char c : lang) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c < 'a' || c > 'z') return u"en";
            code.push_back(static_cast<char16_t>(c));
        }
        return code;
    }
    return u"en";
}

String Capabilities::manufacturer() { return u"Lexiquill " + platformWord(osCode()); }

String Capabilities::appVersionNumber() { return fromUtf8(LEXIQUILL_VERSION); }

bool Capabilities::hasNativeApplication() { return state().nativeApplication.value_or(true); }

void Capabilities::setHasNativeApplicationOverride(std::optional<bool> has) {
    // Passing nullopt removes the override and brings back the default.
    state().nativeApplication = has;
}

}  // namespace platform

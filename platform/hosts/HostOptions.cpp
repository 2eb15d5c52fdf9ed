/*
 * Turns the command line into a HostOptions, throwing ArgumentError at the first argument it
 * cannot accept. parse() walks the arguments once; options with a value take the next argument,
 * and small helpers check its form and range. Scripted taps and backs are gathered on the way and
 * sorted by time at the end, while screenshotTime() later derives a default from them.
 */
#include "platform/hosts/HostOptions.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "platform/core/Error.hpp"

namespace platform {

namespace {

[[noreturn]] void bad(const std::string& what) { throw ArgumentError(fromUtf8(what)); }

// A decimal number (sign, digits, point, exponent), nothing after it: strtod alone would
// also read hexadecimal ("0x10" as 16), "inf" and "nan".
double number(const std::string& text, const std::string& option) {
    if (text.empty()) bad(option + " needs a number");
    // Blanks are refused here too, although strtod would skip leading ones.
    if (text.find_first_not_of("0123456789+-.eE") != std::string::npos)
        bad(option + ": \"" + text + "\" is not a decimal number");
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // The character check still lets odd text through: "1-2" stops strtod after the 1, and "1e999"
    // overflows and sets errno.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v))
        bad(option + ": \"" + text + "\" is not a number");
    return v;
}

int side(const std::string& text, const std::string& option) {
    const double v = number(text, option);
    // The value counts, not the spelling, so "640.0" and "6.4e2" both give 640. NaN and infinity
    // were already refused by number().
    if (v < 1 || v > 8191 || v != std::floor(v)) bad(option + ": a side must be a whole number from 1 to 8191");
    return static_cast<int>(v);
}

// A time of the run: at most kMaxRunMs, so that every run ends.
double time(const std::string& text, const std::string& option) {
    const double ms = number(text, option);
    if (ms < 0) bad(option + ": a time cannot be negative");
    if (ms > HostOptions::kMaxRunMs)
        bad(option + ": a time cannot be more than " + std::to_string(static_cast<long>(HostOptions::kMaxRunMs)) +
            " ms");
    return ms;
}

// The screenshot is written at the end of the run: a file that cannot be written is refused
// now, with the reason, rather than after the whole run.
void checkWritable(const std::string& file) {
    namespace fs = std::filesystem;
    const fs::path path(file);
    // With an error code these queries do not throw; a path that cannot be examined counts as not
    // existing.
    std::error_code ec;
    if (fs::is_directory(path, ec)) bad("--screenshot: \"" + file + "\" is a directory");
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const bool exists = fs::exists(path, ec);
    // An existing file must be writable itself, while a new one needs a writable directory. For
    // "shot.png", which has no parent path, that is the current directory.
    const std::string probe = exists ? file : dir.string();
    if (::access(probe.c_str(), W_OK) != 0)
        bad("--screenshot: \"" + file + "\" cannot be written: " + std::strerror(errno));
}

// "TEXT@MS": the time after the "@" (0 without one).
double timeOf(const std::string& arg, std::string& head, const std::string& option) {
    // "10,20@500" gives the head "10,20" and the time 500. A trailing "@" leaves an empty time,
    // which is an error.
    const auto at = arg.find('@');
    if (at == std::string::npos) {
        head = arg;
        return 0;
    }
    head = arg.substr(0, at);
    return time(arg.substr(at + 1), option);
}

}  // namespace

double HostOptions::screenshotTime() const {
    // A negative atMs means no time was given. The default is 100 ms after the last scripted input
    // but at least 500: an input at 1000 gives 1100, one at 200 gives 500.
    if (atMs >= 0) return atMs;
    double last = -1;
    for (const auto& s : script) last = std::max(last, s.atMs);
    return last >= 0 ? std::max(500.0, last + 100) : 500.0;
}

HostOptions HostOptions::parse(const std::vector<std::string>& args) {
    HostOptions o;
    // Moves the caller's index onto the value, so the main loop does not read it as an option.
    // Whatever follows is taken, even text that begins with dashes.
    auto value = [&](size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) bad(args[i] + " needs a value");
        return args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--size") {
            const std::string& v = value(i);
            const auto x = v.find_first_of("xX");
            if (x == std::string::npos) bad("--size: \"" + v + "\" is not WxH");
            o.width = side(v.substr(0, x), "--size");
            o.height = side(v.substr(x + 1), "--size");
            // Sides that pass alone can fail together: 4096x4095 is accepted, 4096x4096 is one
            // pixel too many.
            if (static_cast<long>(o.width) * o.height > 16777215) bad("--size: the stage is too large");
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--screenshot") {
            o.screenshot = value(i);
            if (o.screenshot.empty()) bad("--screenshot needs a file");
            checkWritable(o.screenshot);
        } else if (a == "--at") {
            o.atMs = time(value(i), "--at");
        } else if (a == "--settings") {
            o.settings = value(i);
        } else if (a == "--virtual-time") {
            o.virtualTime = true;
        } else if (a == "--run-ms") {
            o.runMs = time(value(i), "--run-ms");
        } else if (a == "--tap") {
            std::string point;
            ScriptedInput s;
            s.atMs = timeOf(value(i), point, "--tap");
            const auto comma = point.find(',');
            if (comma == std::string::npos) bad("--tap: \"" + point + "\" is not X,Y");
            s.x = number(point.substr(0, comma), "--tap");
            s.y = number(point.substr(comma + 1), "--tap");
            o.script.push_back(s);
        } else if (a == "--back" || a.rfind("--back@", 0) == 0) {
            std::string head;
            ScriptedInput s;
            s.kind = ScriptedInput::Kind::Back;
            s.atMs = timeOf(a, head, "--back");
            o.script.push_back(s);
        } else if (a == "--show-repaints") {
            o.showRepaints = true;
        } else if (a == "--no-soft-keyboard") {
            o.input.softKeyboardEnabled = false;
        } else if (a == "--soft-keyboard-height") {
            o.input.softKeyboardHeight = number(value(i), "--soft-keyboard-height");
            if (o.input.softKeyboardHeight <= 0) bad("--soft-keyboard-height must be above 0");
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still throws.
            o.help = true;
        } else {
            bad("unknown argument \"" + a + "\"");
        }
    }
    // Stable, so inputs with equal times keep their command-line order.
    std::stable_sort(o.script.begin(), o.script.end(), [](const auto& a, const auto& b) { return a.atMs < b.atMs; });
    return o;
}

HostOptions HostOptions::parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Skips the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

const char* HostOptions::usage() {
    return "usage: lexiquill [--size WxH] [--headless] [--screenshot FILE [--at MS]] [--settings FILE]\n"
           "                 [--virtual-time] [--run-ms MS] [--tap X,Y[@MS]]... [--back[@MS]]...\n"
           "                 [--no-soft-keyboard] [--soft-keyboard-height PX] [--show-repaints]\n";
}

}  // namespace platform

/*
 * Builds log lines, filters them by rank and sends them out through print, the one exit for
 * printed text. info, debug, warn and fatal first ask passes, which compares their rank with the
 * trace level; externalLoggingDebug and printLine go straight to print. exception takes neither
 * path and throws its text instead. Lines with a location get it from locationText, which shortens
 * the function signature through bareFunctionName.
 */
#include "pimora/log/Logger.hpp"

#include "pimora/log/ExceptionLevels.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "platform/core/Error.hpp"
#include "platform/system/Trace.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(Logger, u"log::Logger", nullptr)

using platform::String;
using platform::StringView;

namespace {

// Ranks rise with severity, so one >= against the threshold decides whether a line passes.
constexpr int kInfo = 0;
constexpr int kDebug = 1;
constexpr int kWarn = 2;
constexpr int kFatal = 3;

// The lowest level a trace level lets through ("NONE": none).
int thresholdOf(StringView traceLevel) {
    // With "WARN" the threshold is 2: info (0) and debug (1) are dropped, warn (2) and fatal (3)
    // pass. "NONE" gives 4, above the highest rank.
    if (traceLevel == ExceptionLevels::DEBUG) return kDebug;
    if (traceLevel == ExceptionLevels::WARN) return kWarn;
    if (traceLevel == ExceptionLevels::FATAL) return kFatal;
    if (traceLevel == ExceptionLevels::NONE) return kFatal + 1;
    // Unknown text also ends here, which can happen because the constructor stores its levels
    // without normalising them.
    return kInfo;  // "ALL" and "INFO"
}

// "ALL" is not in the list because the fallback returns it anyway.
String normalisedTrace(StringView s) {
    for (const char16_t* level : {ExceptionLevels::NONE, ExceptionLevels::INFO, ExceptionLevels::DEBUG,
                                  ExceptionLevels::WARN, ExceptionLevels::FATAL})
        if (s == level) return String(s);
    return ExceptionLevels::ALL;
}

// The fallback is the opposite of normalisedTrace's, so here "NONE" is the level left out of the
// list.
String normalisedException(StringView s) {
    for (const char16_t* level : {ExceptionLevels::ALL, ExceptionLevels::INFO, ExceptionLevels::DEBUG,
                                  ExceptionLevels::WARN, ExceptionLevels::FATAL})
        if (s == level) return String(s);
    return ExceptionLevels::NONE;
}

}  // namespace

Logger::Logger(String name, StringView exceptionLevel, StringView traceLevel, StringView /*fileName*/)
    : m_name(std::move(name)), m_exceptionLevel(exceptionLevel), m_traceLevel(traceLevel) {}

void Logger::TraceLevel(StringView s) { m_traceLevel = normalisedTrace(s); }

void Logger::ExceptionLevel(StringView s) { m_exceptionLevel = normalisedException(s); }

bool Logger::passes(int levelRank) const { return levelRank >= thresholdOf(m_traceLevel); }

// The line is recorded before the hook runs, so a hook that asks getLastLine gets this line, and
// one that throws does not lose it.
void Logger::print(const String& line) {
    m_lastLine = line;
    if (m_globalPrintout) {
        try {
            m_globalPrintout(line);
        } catch (...) {
            // The hook is a debugging aid; its failure must not stop the line.
        }
    }
    DebugLogger::appendText(line);
    platform::Trace::trace(line);
}

// For a logger named "[net]", kind "warn" and text "slow" give ">> warn | [net] : slow {...}". An
// empty location leaves "{ }" at the end.
String Logger::located(StringView kind, StringView text, StringView className, const std::source_location& e) const {
    String line = u">> ";
    line += kind;
    line += u" | ";
    line += m_name;
    line += u" : ";
    line += text;
    line += u" {";
    line += locationText(className, e);
    line += u" }";
    return line;
}

void Logger::info(StringView text) {
    if (!passes(kInfo)) return;
    String line = u">> info | " + m_name + u" : ";
    line += text;
    print(line);
}

// The level is tested before located runs, so a dropped line costs no text building. The location
// is taken where the caller writes the call, so it must be passed on; taking it afresh in here
// would name this method.
void Logger::debug(StringView text, StringView className, std::source_location e) {
    if (passes(kDebug)) print(located(u"debug", text, className, e));
}

void Logger::warn(StringView text, StringView className, std::source_location e) {
    if (passes(kWarn)) print(located(u"warn", text, className, e));
}

void Logger::fatal(StringView text, StringView className, std::source_location e) {
    if (passes(kFatal)) print(located(u"fatal", text, className, e));
}

void Logger::externalLoggingDebug(StringView text, StringView className, std::source_location e) {
    String line = u"<debug><logName>" + m_name + u" </logName> ";
    line += text;
    line += u"<data> ";
    line += locationText(className, e);
    line += u" </data></debug>";
    print(line);
}

void Logger::printLine(StringView txt, bool /*initilize*/) { print(String(txt)); }

// Since print is not involved, the last line, the hook and the run log stay as they were.
void Logger::exception(StringView text, StringView className, std::source_location e) {
    String message(text);
    message += u" {";
    message += locationText(className, e);
    message += u" }";
    throw platform::Error(std::move(message));
}

String Logger::locationText(StringView className, const std::source_location& e) {
    if (e.line() == 0) return {};
    String text = u"<className>";
    text += className;
    text += u"</className><functionName>";
    text += bareFunctionName(e.function_name());
    text += u"</functionName><lineNumber>";
    text += platform::fromUtf8(std::to_string(e.line()));
    text += u"</lineNumber>";
    return text;
}

// Works in two passes: cut at the parameter list, then move start past each space and "::" outside
// template brackets. "std::map<int, int> a::B::f(int)" is cut to "std::map<int, int> a::B::f"; the
// space inside the brackets is ignored, and the last "::" leaves "f".
String Logger::bareFunctionName(std::string_view sig) {
    // The parameter list is the first "(" outside template brackets; "operator()" keeps its own.
    int angle = 0;
    size_t open = std::string_view::npos;
    for (size_t i = 0; i < sig.size(); ++i) {
        char c = sig[i];
        if (c == '<') {
            ++angle;
        } else if (c == '>') {
            if (angle > 0) --angle;
        } else if (c == '(' && angle == 0) {
            std::string_view before = sig.substr(0, i);
            if (before.size() >= 8 && before.substr(before.size() - 8) == "operator" &&
                sig.substr(i, 2) == "()") {
                // Steps over the ")" of "operator()", so that the next "(" found is the real
                // parameter list.
                ++i;
                continue;
            }
            open = i;
            break;
        }
    }
    std::string_view head = open == std::string_view::npos ? sig : sig.substr(0, open);
    // Drop the return type (the last space outside brackets) and the scopes (the last "::").
    angle = 0;
    size_t start = 0;
    for (size_t i = 0; i < head.size(); ++i) {
        char c = head[i];
        if (c == '<') {
            ++angle;
        } else if (c == '>') {
            if (angle > 0) --angle;
        } else if (angle == 0 && c == ' ') {
            // The space in a conversion operator belongs to the name: "a::B::operator bool" gives
            // "operator bool", not "bool".
            if (head.substr(0, i).ends_with("operator")) continue;
            start = i + 1;
        } else if (angle == 0 && c == ':' && i + 1 < head.size() && head[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    std::string_view name = head.substr(start);
    if (name == "<anonymous>") return {};
    return platform::fromUtf8(name);
}

}  // namespace pimora

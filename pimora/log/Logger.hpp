#pragma once
// A named, levelled logger. Every printed line is remembered as the last line, handed to the
// global printout (its errors dropped), appended to the debug run log and traced. The caller's
// location comes from std::source_location at the call; a default-constructed location stands
// for a runtime without stack traces and gives an empty location text.
#include <functional>
#include <optional>
#include <source_location>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class Logger final {
public:
    static const platform::ClassInfo& staticClassInfo();
    using Printout = std::function<void(const platform::String&)>;

    // The name is used as given (the factory adds the brackets). fileName has no effect.
    explicit Logger(platform::String name, platform::StringView exceptionLevel = u"NONE",
                    platform::StringView traceLevel = u"ALL", platform::StringView fileName = {});

    const platform::String& name() const { return m_name; }
    void setName(platform::String name) { m_name = std::move(name); }
    // Null turns the hook off.
    void setGlobalPrintout(Printout printout) { m_globalPrintout = std::move(printout); }

    void info(platform::StringView text);
    // className is the caller's own short class name, as it writes it.
    void debug(platform::StringView text, platform::StringView className = {},
               std::source_location e = std::source_location::current());
    void warn(platform::StringView text, platform::StringView className = {},
              std::source_location e = std::source_location::current());
    void fatal(platform::StringView text, platform::StringView className = {},
               std::source_location e = std::source_location::current());
    // Printed whatever the trace level.
    void externalLoggingDebug(platform::StringView text, platform::StringView className = {},
                              std::source_location e = std::source_location::current());
    // The text as it is, whatever the trace level; initilize has no effect.
    void printLine(platform::StringView txt, bool initilize = false);
    // Null (nullopt) before the first line.
    const std::optional<platform::String>& getLastLine() const { return m_lastLine; }

    // Prints nothing and always throws platform::Error with text + " {" + location + " }",
    // whatever the levels: the SDK's way of reporting misuse.
    [[noreturn]] void exception(platform::StringView text, platform::StringView className = {},
                                std::source_location e = std::source_location::current());

    // "NONE", "INFO", "DEBUG", "WARN" and "FATAL" are taken; any other text sets "ALL".
    void TraceLevel(platform::StringView s);
    // "ALL", "INFO", "DEBUG", "WARN" and "FATAL" are taken; any other text sets "NONE". Stored only.
    void ExceptionLevel(platform::StringView s);
    const platform::String& traceLevel() const { return m_traceLevel; }
    const platform::String& exceptionLevel() const { return m_exceptionLevel; }

    // "<className>" + className + "</className><functionName>" + f + "</functionName><lineNumber>"
    // + n + "</lineNumber>"; empty for a location without a line (no stack trace).
    static platform::String locationText(platform::StringView className, const std::source_location& e);
    // The bare function name of a compiler-written signature ("void a::B::f(int)" gives "f").
    static platform::String bareFunctionName(std::string_view signature);

private:
    platform::String m_name;
    platform::String m_exceptionLevel;
    platform::String m_traceLevel;
    Printout m_globalPrintout;
    std::optional<platform::String> m_lastLine;

    void print(const platform::String& line);
    bool passes(int levelRank) const;
    platform::String located(platform::StringView kind, platform::StringView text, platform::StringView className,
                             const std::source_location& e) const;
};

}  // namespace pimora

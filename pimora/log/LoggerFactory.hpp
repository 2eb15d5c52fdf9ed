#pragma once
// One logger per class (named "[" + the class's qualified name + "]") and one per name. A
// logger requested for a class is handed the factory's current global printout at every
// request; loggers made by name never get it.
#include <map>
#include <memory>

#include "pimora/log/Logger.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"

namespace pimora {

class LoggerFactory {
public:
    LoggerFactory() = delete;

    static const platform::ClassInfo& staticClassInfo();

    // The first request for a class makes its logger with the given levels; later requests
    // return it and ignore the levels. fileName has no effect.
    static std::shared_ptr<Logger> fromClass(const platform::ClassInfo& clazz,
                                             platform::StringView exceptionLevel = u"NONE",
                                             platform::StringView traceLevel = u"ALL",
                                             platform::StringView fileName = {});
    template <class T>
    static std::shared_ptr<Logger> fromClass(platform::StringView exceptionLevel = u"NONE",
                                             platform::StringView traceLevel = u"ALL") {
        return fromClass(T::staticClassInfo(), exceptionLevel, traceLevel);
    }
    static std::shared_ptr<Logger> fromName(platform::StringView name, platform::StringView exceptionLevel = u"NONE",
                                            platform::StringView traceLevel = u"ALL",
                                            platform::StringView fileName = {});
    // Forgets every logger: the next request makes a new one (those handed out live on).
    static void purgeLoggers();
    // Reaches a logger already handed out only when it is requested again through fromClass.
    static void setGlobalPrintout(Logger::Printout printout) { statics().s_globalPrintout = std::move(printout); }

private:
    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::map<const platform::ClassInfo*, std::shared_ptr<Logger>> s_byClass;
        std::map<platform::String, std::shared_ptr<Logger>, std::less<>> s_byName;
        Logger::Printout s_globalPrintout;
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
};

}  // namespace pimora

/*
 * Hands out shared loggers from two separate caches, one keyed by the address of a class record,
 * the other by name. A class and a name with the same text therefore get different loggers. Both
 * caches live in the process state.
 */
#include "pimora/log/LoggerFactory.hpp"

namespace pimora {

using platform::String;
using platform::StringView;

const platform::ClassInfo& LoggerFactory::staticClassInfo() {
    static const platform::ClassInfo info(u"log::LoggerFactory");
    return info;
}

std::shared_ptr<Logger> LoggerFactory::fromClass(const platform::ClassInfo& clazz, StringView exceptionLevel,
                                                 StringView traceLevel, StringView fileName) {
    // The lookup inserts an empty slot for a new class, and the reference lets the next line fill
    // it in place.
    auto& logger = statics().s_byClass[&clazz];
    if (!logger) logger = std::make_shared<Logger>(u"[" + clazz.qualifiedName() + u"]", exceptionLevel, traceLevel, fileName);
    logger->setGlobalPrintout(statics().s_globalPrintout);
    return logger;
}

std::shared_ptr<Logger> LoggerFactory::fromName(StringView name, StringView exceptionLevel, StringView traceLevel,
                                                StringView fileName) {
    auto it = statics().s_byName.find(name);
    if (it != statics().s_byName.end()) return it->second;
    String shown = u"[";
    shown += name;
    shown += u"]";
    auto logger = std::make_shared<Logger>(std::move(shown), exceptionLevel, traceLevel, fileName);
    statics().s_byName.emplace(String(name), logger);
    return logger;
}

// The global printout is kept, so loggers made later for a class still receive it.
void LoggerFactory::purgeLoggers() {
    statics().s_byClass.clear();
    statics().s_byName.clear();
}

}  // namespace pimora

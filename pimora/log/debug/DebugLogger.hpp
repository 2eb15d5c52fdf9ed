#pragma once
// The debug run log: while CACHE_LOG is on, every printed log line is appended to the text of
// this run, which is saved whole in the local store "com.pimora.debug.log." + app namespace
// under "log", so the next run can read the previous run's log. Meant for debugging builds:
// each line rewrites the whole log and forces it to disk.
#include <memory>

#include "pimora/data/LocalDataManager.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace pimora {

class DebugLogger {
public:
    static const platform::ClassInfo& staticClassInfo();
    // Fixed storage of the process state, reset in place.
    struct Fields {
        bool CACHE_LOG = false;
    };
    static inline platform::ProcessFields<Fields> s_fields;
    // The switch (off). The analytics flow logger reads it as its own switch too.
    static inline bool& CACHE_LOG = s_fields->CACHE_LOG;

    // Tests: the next instance reads the store afresh, as in a new run.
    static void resetForTests() { platform::ProcessState::drop<Statics>(); }

    // Sets the app namespace ("pimoraapp"); it only matters before the instance exists.
    static void init(platform::StringView appNamespace = u"pimoraapp");
    // With CACHE_LOG on: appends s + "\n" and saves the run's whole text. Off: does nothing
    // and creates nothing. Store errors propagate.
    static void appendText(platform::StringView s);
    // What the store held under "log" when the instance was made (undefined when nothing).
    static platform::Value extractCachedLog();
    static platform::String extractCurrentLog();
    // Purges the store; the run's text stays in memory and returns with the next line.
    static void clear();

private:
    explicit DebugLogger(const platform::String& storeName);
    static DebugLogger& instance();

    LocalDataManager m_store;
    platform::String m_currentLog;
    platform::Value m_previousLog;

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        platform::String s_appNamespace = u"pimoraapp";
        std::unique_ptr<DebugLogger> s_instance;
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
};

}  // namespace pimora

/*
 * Collects this run's log text in memory and saves it whole under one key, while the text found at
 * creation is kept apart as the previous log. The single instance is made by the first call that
 * needs it; the extract methods and clear make it even with CACHE_LOG off.
 */
#include "pimora/log/debug/DebugLogger.hpp"

#include "platform/system/Trace.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(DebugLogger, u"log.debug::DebugLogger", nullptr)

using platform::String;
using platform::StringView;
using platform::Value;

namespace {
constexpr char16_t kLogKey[] = u"log";
}

DebugLogger::DebugLogger(const String& storeName) : m_store(storeName) {
    // Must be read before the first appendText saves, since that overwrites the same key.
    m_previousLog = m_store.load(kLogKey);
    const String stars(71, u'*');
    for (int i = 0; i < 3; ++i) platform::Trace::trace(stars);
    if (!m_previousLog.isUndefined()) platform::Trace::trace(m_previousLog.toString());
    for (int i = 0; i < 3; ++i) platform::Trace::trace(stars);
}

DebugLogger& DebugLogger::instance() {
    // The namespace becomes part of the store name here, once.
    if (!statics().s_instance) statics().s_instance.reset(new DebugLogger(u"com.pimora.debug.log." + statics().s_appNamespace));
    return *statics().s_instance;
}

void DebugLogger::init(StringView appNamespace) { statics().s_appNamespace = String(appNamespace); }

void DebugLogger::appendText(StringView s) {
    if (!CACHE_LOG) return;
    DebugLogger& self = instance();
    self.m_currentLog += s;
    self.m_currentLog += u'\n';
    self.m_store.saveOrUpdate(kLogKey, Value(self.m_currentLog));
}

Value DebugLogger::extractCachedLog() { return instance().m_previousLog; }

String DebugLogger::extractCurrentLog() { return instance().m_currentLog; }

void DebugLogger::clear() { instance().m_store.purge(); }

}  // namespace pimora

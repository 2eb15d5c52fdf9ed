/*
 * Wraps a web-analytics tracker that exists only after init. Until the tracker exists and says it
 * is ready, page views and events are dropped silently, whereas asking for the tracker itself
 * throws.
 */
#include "pimora/analyticsSolutions/engines/GoogleAnalytics.hpp"

#include "pimora/log/LoggerFactory.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GoogleAnalytics, u"analyticsSolutions.engines::GoogleAnalytics", nullptr)

GoogleAnalytics::GoogleAnalytics() : m_logger(LoggerFactory::fromClass(staticClassInfo())) {}

void GoogleAnalytics::init(const platform::String& id, const Config* config) {
    // Checked before anything changes, so a failed call keeps an earlier tracker. A successful
    // second call replaces it, which ends references handed out by tracker().
    if (!config) throw platform::TypeError(u"GoogleAnalytics.init needs a configuration with the stage");
    m_tracker = std::make_unique<platform::WebAnalyticsTracker>(config->stage, id,
                                                                platform::WebAnalyticsTracker::MODE_STANDALONE,
                                                                config->debug);
    m_logger->info(u"Started google analytics with ID");
}

// Tests existence, not readiness: the returned tracker may still be unready.
platform::WebAnalyticsTracker& GoogleAnalytics::tracker() const {
    if (!m_tracker) throw platform::Error(NOT_INITIALIZED);
    return *m_tracker;
}

void GoogleAnalytics::trackPageview(const platform::String& page) {
    if (isReady()) m_tracker->trackPageview(page);
}

void GoogleAnalytics::trackEvent(const platform::String& category, const platform::String& action,
                                 const std::optional<platform::String>& label, double value) {
    // An absent label is sent as empty text, so the two cannot be told apart afterwards.
    if (isReady()) m_tracker->trackEvent(category, action, label.value_or(platform::String()), value);
}

bool GoogleAnalytics::isReady() const { return m_tracker && m_tracker->isReady(); }

}  // namespace pimora

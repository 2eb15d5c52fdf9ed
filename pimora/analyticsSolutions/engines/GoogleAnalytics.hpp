#pragma once
// The second analytics engine: it forwards page views and events to the web-analytics
// tracker (platform::WebAnalyticsTracker), made in stand-alone mode for the stage and the
// account id.
#include <memory>

#include "pimora/analyticsSolutions/interfaces/IAnalytics.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/core/HasClassInfo.hpp"
#include "platform/extensions/WebAnalyticsTracker.hpp"

namespace pimora {

class GoogleAnalytics : public IAnalytics, public platform::HasClassInfo {
public:
    PLATFORM_CLASS_INFO

    static constexpr char16_t NOT_INITIALIZED[] =
        u"GoogleAnalytics is not initialized. please run 'GoogleAnalytics.init()' method!";

    GoogleAnalytics();

    // The configuration is required (TypeError without it). The log line does not show the id.
    void init(const platform::String& id, const Config* config = nullptr) override;
    // platform::Error NOT_INITIALIZED before init.
    platform::WebAnalyticsTracker& tracker() const;
    // Nothing happens unless the engine is ready.
    void trackPageview(const platform::String& page) override;
    void trackEvent(const platform::String& category, const platform::String& action,
                    const std::optional<platform::String>& label = std::nullopt,
                    double value = std::numeric_limits<double>::quiet_NaN()) override;
    bool isReady() const override;

private:
    std::unique_ptr<platform::WebAnalyticsTracker> m_tracker;
    std::shared_ptr<Logger> m_logger;
};

}  // namespace pimora

#pragma once
// The one static entry to usage analytics. It holds the maker's engine (handed out only once
// its init has run), a holder engine kept only for its device-data extension when analytics
// is off, an optional second engine, the flow logger and the application's start time. It
// makes no report itself: callers report on the objects it hands out, testing them first.
#include <limits>
#include <memory>
#include <optional>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class Vexlo;
class IAnalytics;
class FlowLogger;

class Analytics {
public:
    Analytics() = delete;

    static constexpr char16_t NOT_INITIATED[] = u"Analytics must be supplied an INITIATED analytics engine before usage";

    static const platform::ClassInfo& staticClassInfo();

    // The engine when one is stored and its init has run; otherwise null.
    static std::shared_ptr<Vexlo> pimoraAnalytics();
    // Stores the engine; the first store of either engine sets the start time.
    static void pimoraAnalytics(std::shared_ptr<Vexlo> engine);
    static std::shared_ptr<Vexlo> pimoraAnalyticsANE();
    static void pimoraAnalyticsANE(std::shared_ptr<Vexlo> engine);
    // Stores the second engine (sets the start time like pimoraAnalytics).
    static void analyticsEngine(std::shared_ptr<IAnalytics> engine);
    // A second engine is stored and ready.
    static bool isReady();
    // The flow logger, made on first use.
    static FlowLogger& logger();

    // platform::Error NOT_INITIATED unless isReady; otherwise forwarded to the second engine.
    static void trackPageview(const platform::String& page);
    static void trackEvent(const platform::String& category, const platform::String& action,
                           const std::optional<platform::String>& label = std::nullopt,
                           double value = std::numeric_limits<double>::quiet_NaN());
    // With a ready second engine: an "AppClose" event with the seconds since the start time.
    static void reportApplicationUsage();

    // The runtime's clock when the first engine was stored; NaN before.
    static double applicationStartTime();

    // Tests: no engines, no start time, as in a new run.
    static void resetForTests();
};

}  // namespace pimora

/*
 * Keeps the analytics engines, the flow logger and the start time in one per-process record, and
 * routes page views and events to the second engine. Storing the first or second engine also
 * starts the usage clock, which the closing report later reads. The readiness test here looks at
 * the second engine alone, so a ready first engine does not stop the tracking calls from throwing.
 */
#include "pimora/analyticsSolutions/Analytics.hpp"
#include "platform/core/ProcessState.hpp"

#include <cmath>

#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/analyticsSolutions/interfaces/IAnalytics.hpp"
#include "pimora/analyticsSolutions/log/FlowLogger.hpp"
#include "platform/core/Error.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(Analytics, u"analyticsSolutions::Analytics", nullptr)

namespace {

struct State {
    std::shared_ptr<Vexlo> engine;
    std::shared_ptr<Vexlo> holderEngine;
    std::shared_ptr<IAnalytics> secondEngine;
    // NaN means not started; 0 could not serve as the mark because it may be a real clock reading.
    double startTime = std::numeric_limits<double>::quiet_NaN();
    std::unique_ptr<FlowLogger> flowLogger;
};

State& state() {
    return platform::ProcessState::get<State>();
}

// Sets the time once: with engines stored at 200 ms and 900 ms the start stays 200.
void markStart() {
    State& s = state();
    if (std::isnan(s.startTime)) s.startTime = platform::getTimer();
}

}  // namespace

std::shared_ptr<Vexlo> Analytics::pimoraAnalytics() {
    const auto& engine = state().engine;
    return engine && engine->isReady() ? engine : nullptr;
}

void Analytics::pimoraAnalytics(std::shared_ptr<Vexlo> engine) {
    state().engine = std::move(engine);
    markStart();
}

std::shared_ptr<Vexlo> Analytics::pimoraAnalyticsANE() { return state().holderEngine; }

// Leaves the start time alone, unlike the other two setters, so keeping a holder engine does not
// count as starting analytics.
void Analytics::pimoraAnalyticsANE(std::shared_ptr<Vexlo> engine) { state().holderEngine = std::move(engine); }

void Analytics::analyticsEngine(std::shared_ptr<IAnalytics> engine) {
    state().secondEngine = std::move(engine);
    markStart();
}

bool Analytics::isReady() {
    const auto& second = state().secondEngine;
    return second && second->isReady();
}

FlowLogger& Analytics::logger() {
    auto& flow = state().flowLogger;
    if (!flow) flow = std::make_unique<FlowLogger>();
    return *flow;
}

void Analytics::trackPageview(const platform::String& page) {
    if (!isReady()) throw platform::Error(NOT_INITIATED);
    state().secondEngine->trackPageview(page);
}

void Analytics::trackEvent(const platform::String& category, const platform::String& action,
                           const std::optional<platform::String>& label, double value) {
    if (!isReady()) throw platform::Error(NOT_INITIATED);
    state().secondEngine->trackEvent(category, action, label, value);
}

void Analytics::reportApplicationUsage() {
    if (!isReady()) return;
    // Clock readings are in milliseconds: a start at 500 and a close at 90500 report 90 seconds. A
    // ready second engine implies that its setter has already set the start time, so the
    // difference is not NaN.
    const double seconds = (platform::getTimer() - state().startTime) / 1000.0;
    trackEvent(u"AppClose", u"usage time in seconds", std::nullopt, seconds);
}

double Analytics::applicationStartTime() { return state().startTime; }

void Analytics::resetForTests() { platform::ProcessState::drop<State>(); }

}  // namespace pimora

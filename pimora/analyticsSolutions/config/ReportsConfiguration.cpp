/*
 * Turns a parsed server reply into report switches, a ping interval and a server time, then
 * answers by servlet name whether a category is on. An object built without a reply has its
 * switches on; one built from a reply takes them from the reply alone.
 */
#include "pimora/analyticsSolutions/config/ReportsConfiguration.hpp"

#include <cmath>
#include <limits>

#include "platform/core/Error.hpp"

namespace pimora {

using platform::StringView;
using platform::Value;

ReportsConfiguration ReportsConfiguration::fromReply(const Value& reply) {
    if (reply.isNullish()) throw platform::TypeError(u"the configuration reply is empty");
    // The member defaults survive only where the reply is not read: an empty object {} turns all
    // ten switches off, yet leaves the interval at 10 and the time NaN.
    ReportsConfiguration c;
    auto flag = [&reply](StringView name) { return reply.get(name).toBoolean(); };
    c.ScreensReportsEnabled = flag(u"ScreensReportsEnabled");
    c.TutorialsReportsEnabled = flag(u"TutorialsReportsEnabled");
    c.ApplicationsReportsEnabled = flag(u"ApplicationsReportsEnabled");
    c.SocialsReportsEnabled = flag(u"SocialsReportsEnabled");
    c.AdsReportsEnabled = flag(u"AdsReportsEnabled");
    c.UsersReportsEnabled = flag(u"UsersReportsEnabled");
    c.ClicksReportsEnabled = flag(u"ClicksReportsEnabled");
    c.CustomEventsReportsEnabled = flag(u"CustomEventsReportsEnabled");
    c.AppPerformanceReportsEnabled = flag(u"AppPerformanceReportsEnabled");
    c.DevicesInforeportsEnabled = flag(u"DevicesInforeportsEnabled");
    c.CurrentServerTimeStamp = timeStampOf(reply.get(u"CurrentServerTimeStamp"));
    // Tested for presence, unlike the switches, so that a missing member keeps 10 while a member
    // of 30 gives 30.
    if (reply.isObject() && reply.has(u"PingIntervalSecs")) c.PingIntervalSecs = reply.get(u"PingIntervalSecs").toInt32();
    return c;
}

double ReportsConfiguration::timeStampOf(const platform::Value& value) {
    constexpr double missing = std::numeric_limits<double>::quiet_NaN();
    // Decided by type before converting, so null, booleans and blank text count as missing
    // whatever number they would convert to. "1700" gives 1700, while "abc" passes this test and
    // is turned into NaN below.
    if (!value.isNumber() && !(value.isString() && !platform::trim(value.asString()).empty())) return missing;
    const double time = value.toNumber();
    return std::isfinite(time) ? time : missing;
}

// Names match exactly, including case, and some differ from their switch: "Advertisements" reads
// AdsReportsEnabled and "Errors" reads AppPerformanceReportsEnabled. A new servlet needs its own
// line here or it counts as off.
bool ReportsConfiguration::isEnabled(StringView servlet) const {
    if (servlet == u"Screens") return ScreensReportsEnabled;
    if (servlet == u"Tutorials") return TutorialsReportsEnabled;
    if (servlet == u"Applications") return ApplicationsReportsEnabled;
    if (servlet == u"Socials") return SocialsReportsEnabled;
    if (servlet == u"Advertisements") return AdsReportsEnabled;
    if (servlet == u"Users") return UsersReportsEnabled;
    if (servlet == u"Clicks") return ClicksReportsEnabled;
    if (servlet == u"Custom") return CustomEventsReportsEnabled;
    if (servlet == u"Errors") return AppPerformanceReportsEnabled;
    if (servlet == u"DeviceInfo") return DevicesInforeportsEnabled;
    return false;
}

}  // namespace pimora

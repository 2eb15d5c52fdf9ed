/*
 * Turns analytics events into single log lines. Each reporting method that writes first checks the
 * switch, then has AnalyticsRecords build the named fields and hands them to write, which joins
 * them and appends the line. The field order in the log is therefore the one fixed there.
 */
#include "pimora/analyticsSolutions/log/FlowLogger.hpp"

#include "pimora/analyticsSolutions/engines/generators/HardwareIDGenerator.hpp"
#include "pimora/analyticsSolutions/paradigms/AnalyticsRecords.hpp"
#include "pimora/log/debug/DebugLogger.hpp"

namespace pimora {

using platform::String;
using platform::StringView;

bool FlowLogger::enabled() { return DebugLogger::CACHE_LOG; }

// Members ButtonID "play" and XCoord "12" become {ButtonID:play, XCoord:12}. Names and values are
// neither quoted nor escaped, so the line is meant for reading and cannot be split back into
// fields reliably.
void FlowLogger::write(StringView action, const Members& members) {
    String record = u"{";
    for (size_t i = 0; i < members.size(); ++i) {
        if (i) record += u", ";
        record += members[i].first + u":" + members[i].second;
    }
    record += u"}";
    try {
        DebugLogger::appendText(u"[FlowLogger] >> [action]: \"" + String(action) + u"\" [data]: \"" + record + u"\"");
    } catch (...) {
        // A debugging mirror never disturbs the reporting site.
    }
}

void FlowLogger::click(Text buttonID, Text state, double x, double y, Text screenName) {
    if (enabled()) write(u"Clicks", AnalyticsRecords::click(buttonID, state, x, y, screenName));
}

void FlowLogger::screen(Text sourceScreen, Text targetScreen, Text sourceVisitTimeSecs) {
    if (enabled()) write(u"Screens", AnalyticsRecords::screen(sourceScreen, targetScreen, sourceVisitTimeSecs));
}

void FlowLogger::application(Text eventType, Text hardwareID, Text sdkVersion, Text opSys, Text browser,
                             Text scalingFactor, Text originalWidth, Text originalHeight, Text deviceWidth,
                             Text deviceHeight) {
    if (!enabled()) return;
    write(u"Applications", AnalyticsRecords::application(eventType, hardwareID, sdkVersion, opSys, browser,
                                                         scalingFactor, originalWidth, originalHeight,
                                                         deviceWidth, deviceHeight));
}

void FlowLogger::tutorial(Text lessonID, Text sectionID, Text eventType) {
    if (enabled()) write(u"Tutorials", AnalyticsRecords::tutorial(lessonID, sectionID, eventType));
}

void FlowLogger::social(Text socialNetworkType, Text socialNetworkID, Text eventType, Text param1, Text param2) {
    if (!enabled()) return;
    write(u"Socials", AnalyticsRecords::social(socialNetworkType, socialNetworkID, eventType, param1, param2));
}

void FlowLogger::user(Text firstName, Text lastName, Text email, Text locale, Text gender, Text socialNwType,
                      Text socialNwID) {
    // This test comes before the hardware id is asked for, because the first such request may
    // search the store and the network.
    if (!enabled()) return;
    Members m;
    try {
        m.emplace_back(u"HardwareID", HardwareIDGenerator::instance().getHardwareID());
    } catch (...) {
        // A failed search leaves the word null in the line, so the user's other fields are still
        // logged.
        m.emplace_back(u"HardwareID", u"null");
    }
    // The returned vector lives until the loop ends, so its pairs can be moved out instead of
    // copied.
    for (auto& f : AnalyticsRecords::user(firstName, lastName, email, locale, gender, socialNwType, socialNwID))
        m.push_back(std::move(f));
    write(u"Users", m);
}

void FlowLogger::customEvent(Text category, Text action, Text label, Text value) {
    if (enabled()) write(u"Events", AnalyticsRecords::customEvent(category, action, label, value));
}

void FlowLogger::trackEvent(Text, Text, const std::optional<String>&, double) {}

}  // namespace pimora

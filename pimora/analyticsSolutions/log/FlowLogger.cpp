#include "pimora/analyticsSolutions/log/FlowLogger.hpp"

#include <cmath>

#include "pimora/analyticsSolutions/engines/generators/HardwareIDGenerator.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "platform/core/Number.hpp"

namespace pimora {

using platform::String;
using platform::StringView;

bool FlowLogger::enabled() { return DebugLogger::CACHE_LOG; }

void FlowLogger::whenGiven(Members& members, StringView name, Text value) {
    if (!value.empty()) members.emplace_back(String(name), value);
}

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
    if (!enabled()) return;
    write(u"Clicks", {{u"ButtonID", buttonID},
                      {u"XCoord", platform::Number::toString(std::floor(x))},
                      {u"YCoord", platform::Number::toString(std::floor(y))},
                      {u"ButtonState", state},
                      {u"ScreenID", screenName}});
}

void FlowLogger::screen(Text sourceScreen, Text targetScreen, Text sourceVisitTimeSecs) {
    if (!enabled()) return;
    write(u"Screens", {{u"TargetScreenID", targetScreen},
                       {u"SourceScreenID", sourceScreen},
                       {u"SourceVisitTimeSecs", sourceVisitTimeSecs}});
}

void FlowLogger::application(Text eventType, Text hardwareID, Text sdkVersion, Text opSys, Text browser,
                             Text scalingFactor, Text originalWidth, Text originalHeight, Text deviceWidth,
                             Text deviceHeight) {
    if (!enabled()) return;
    Members m;
    whenGiven(m, u"EventType", eventType);
    whenGiven(m, u"HardwareID", hardwareID);
    whenGiven(m, u"SDKVer", sdkVersion);
    whenGiven(m, u"OpSys", opSys);
    whenGiven(m, u"Browser", browser);
    whenGiven(m, u"ScalingFactor", scalingFactor);
    whenGiven(m, u"OriginalWidth", originalWidth);
    whenGiven(m, u"OriginalHeight", originalHeight);
    whenGiven(m, u"DeviceWidth", deviceWidth);
    whenGiven(m, u"DeviceHeight", deviceHeight);
    write(u"Applications", m);
}

void FlowLogger::tutorial(Text lessonID, Text sectionID, Text eventType) {
    if (!enabled()) return;
    Members m;
    whenGiven(m, u"LessonID", lessonID);
    whenGiven(m, u"SectionID", sectionID);
    whenGiven(m, u"EventType", eventType);
    write(u"Tutorials", m);
}

void FlowLogger::social(Text socialNetworkType, Text socialNetworkID, Text eventType, Text param1, Text param2) {
    if (!enabled()) return;
    Members m;
    whenGiven(m, u"SocialNwType", socialNetworkType);
    whenGiven(m, u"SocialNwID", socialNetworkID);
    whenGiven(m, u"EventType", eventType);
    whenGiven(m, u"Param1", param1);
    whenGiven(m, u"Param2", param2);
    write(u"Socials", m);
}

void FlowLogger::user(Text firstName, Text lastName, Text email, Text locale, Text gender, Text socialNwType,
                      Text socialNwID) {
    if (!enabled()) return;
    Members m;
    try {
        m.emplace_back(u"HardwareID", HardwareIDGenerator::instance().getHardwareID());
    } catch (...) {
        m.emplace_back(u"HardwareID", u"null");
    }
    whenGiven(m, u"FirstName", firstName);
    whenGiven(m, u"LastName", lastName);
    whenGiven(m, u"Email", email);
    whenGiven(m, u"Locale", locale);
    whenGiven(m, u"Gender", gender);
    whenGiven(m, u"SocialNwType", socialNwType);
    whenGiven(m, u"SocialNwID", socialNwID);
    write(u"Users", m);
}

void FlowLogger::customEvent(Text category, Text action, Text label, Text value) {
    if (!enabled()) return;
    write(u"Events", {{u"Category", category}, {u"Action", action}, {u"Label", label}, {u"Value", value}});
}

void FlowLogger::trackEvent(Text, Text, const std::optional<String>&, double) {}

}  // namespace pimora

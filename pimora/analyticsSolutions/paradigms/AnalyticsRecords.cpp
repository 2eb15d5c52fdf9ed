/*
 * Builds the ordered name and value lists of the analytics records. Records whose fields are all
 * optional pass through one filter that leaves out empty texts; the click, screen and custom event
 * records are built directly and keep their empty fields. The order of the fields is set here and
 * differs in places from the order of the parameters.
 */
#include "pimora/analyticsSolutions/paradigms/AnalyticsRecords.hpp"

#include <cmath>
#include <initializer_list>

#include "platform/core/Number.hpp"

namespace pimora {

using platform::String;

namespace {

using Fields = AnalyticsRecords::Fields;
using Field = std::pair<const char16_t*, const String*>;

// The fields whose text is not empty, in order.
Fields given(std::initializer_list<Field> fields) {
    // Fields LessonID "L1", SectionID "" and EventType "start" give two pairs, LessonID and
    // EventType. The list carries pointers to the callers' texts, so a text is copied only when it
    // is kept.
    Fields out;
    for (const auto& [name, value] : fields)
        if (!value->empty()) out.emplace_back(name, *value);
    return out;
}

}  // namespace

// Coordinates are rounded down, not towards zero: 12.7 becomes 12 and -3.2 becomes -4. The state
// is the second parameter but the fourth field.
Fields AnalyticsRecords::click(Text buttonID, Text state, double x, double y, Text screenName) {
    return {{u"ButtonID", buttonID},
            {u"XCoord", platform::Number::toString(std::floor(x))},
            {u"YCoord", platform::Number::toString(std::floor(y))},
            {u"ButtonState", state},
            {u"ScreenID", screenName}};
}

// The target screen comes first in the record, although the source screen is the first parameter;
// both are plain texts, so the compiler would not notice a swap.
Fields AnalyticsRecords::screen(Text sourceScreen, Text targetScreen, Text sourceVisitTimeSecs) {
    return {{u"TargetScreenID", targetScreen},
            {u"SourceScreenID", sourceScreen},
            {u"SourceVisitTimeSecs", sourceVisitTimeSecs}};
}

// An empty label or value still gives its field, with an empty text.
Fields AnalyticsRecords::customEvent(Text category, Text action, Text label, Text value) {
    return {{u"Category", category}, {u"Action", action}, {u"Label", label}, {u"Value", value}};
}

Fields AnalyticsRecords::tutorial(Text lessonID, Text sectionID, Text eventType) {
    return given({{u"LessonID", &lessonID}, {u"SectionID", &sectionID}, {u"EventType", &eventType}});
}

Fields AnalyticsRecords::social(Text socialNetworkType, Text socialNetworkID, Text eventType, Text param1,
                                Text param2) {
    return given({{u"SocialNwType", &socialNetworkType},
                  {u"SocialNwID", &socialNetworkID},
                  {u"EventType", &eventType},
                  {u"Param1", &param1},
                  {u"Param2", &param2}});
}

Fields AnalyticsRecords::user(Text firstName, Text lastName, Text email, Text locale, Text gender, Text socialNwType,
                              Text socialNwID) {
    return given({{u"FirstName", &firstName},
                  {u"LastName", &lastName},
                  {u"Email", &email},
                  {u"Locale", &locale},
                  {u"Gender", &gender},
                  {u"SocialNwType", &socialNwType},
                  {u"SocialNwID", &socialNwID}});
}

// The platform is the third parameter but the last field.
Fields AnalyticsRecords::ad(Text adsProviderID, Text adsProviderName, Text adPlatform, Text adType, Text adEvent) {
    return given({{u"AdsProviderID", &adsProviderID},
                  {u"AdsProviderName", &adsProviderName},
                  {u"AdType", &adType},
                  {u"AdEvent", &adEvent},
                  {u"Platform", &adPlatform}});
}

Fields AnalyticsRecords::application(Text eventType, Text hardwareID, Text sdkVersion, Text opSys, Text browser,
                                     Text scalingFactor, Text originalWidth, Text originalHeight, Text deviceWidth,
                                     Text deviceHeight) {
    return given({{u"EventType", &eventType},
                  {u"HardwareID", &hardwareID},
                  {u"SDKVer", &sdkVersion},
                  {u"OpSys", &opSys},
                  {u"Browser", &browser},
                  {u"ScalingFactor", &scalingFactor},
                  {u"OriginalWidth", &originalWidth},
                  {u"OriginalHeight", &originalHeight},
                  {u"DeviceWidth", &deviceWidth},
                  {u"DeviceHeight", &deviceHeight}});
}

}  // namespace pimora

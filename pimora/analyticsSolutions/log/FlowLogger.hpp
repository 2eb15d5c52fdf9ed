#pragma once
// Mirrors analytics events as readable lines into the SDK's debug run log, so a developer can
// follow what a run reported. It works only while that log caches its lines (CACHE_LOG of
// DebugLogger, read at every call) and never raises.
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/String.hpp"

namespace pimora {

class FlowLogger {
public:
    using Text = const platform::String&;

    void click(Text buttonID, Text state, double x, double y, Text screenName);
    void screen(Text sourceScreen, Text targetScreen, Text sourceVisitTimeSecs);
    void application(Text eventType, Text hardwareID, Text sdkVersion, Text opSys, Text browser, Text scalingFactor,
                     Text originalWidth, Text originalHeight, Text deviceWidth, Text deviceHeight);
    void tutorial(Text lessonID, Text sectionID, Text eventType);
    void social(Text socialNetworkType, Text socialNetworkID, Text eventType, Text param1 = u"", Text param2 = u"");
    void user(Text firstName, Text lastName, Text email, Text locale, Text gender, Text socialNwType = u"",
              Text socialNwID = u"");
    void customEvent(Text category, Text action, Text label, Text value);
    // Does nothing.
    void trackEvent(Text category, Text action, const std::optional<platform::String>& label = std::nullopt,
                    double value = std::numeric_limits<double>::quiet_NaN());

    static bool enabled();

private:
    using Members = std::vector<std::pair<platform::String, platform::String>>;
    static void write(platform::StringView action, const Members& members);
    // Adds the member when the text is neither null nor empty.
};

}  // namespace pimora

#pragma once
// The fields of each analytics record, in their order, for the engine that sends them (Vexlo)
// and the debug mirror that writes them to the run's log (FlowLogger): one table feeds both.
// Fields marked "given" appear only when their text is not empty; the others always do. What
// each side adds around them (the common part, the hardware ID, the platform) stays its own.
#include <utility>
#include <vector>

#include "platform/core/String.hpp"

namespace pimora {

class AnalyticsRecords {
public:
    using Text = const platform::String&;
    using Fields = std::vector<std::pair<platform::String, platform::String>>;

    static Fields click(Text buttonID, Text state, double x, double y, Text screenName);
    static Fields screen(Text sourceScreen, Text targetScreen, Text sourceVisitTimeSecs);
    static Fields customEvent(Text category, Text action, Text label, Text value);
    // All given.
    static Fields tutorial(Text lessonID, Text sectionID, Text eventType);
    static Fields social(Text socialNetworkType, Text socialNetworkID, Text eventType, Text param1, Text param2);
    // After the hardware ID.
    static Fields user(Text firstName, Text lastName, Text email, Text locale, Text gender, Text socialNwType,
                       Text socialNwID);
    static Fields ad(Text adsProviderID, Text adsProviderName, Text adPlatform, Text adType, Text adEvent);
    // After the platform.
    static Fields application(Text eventType, Text hardwareID, Text sdkVersion, Text opSys, Text browser,
                              Text scalingFactor, Text originalWidth, Text originalHeight, Text deviceWidth,
                              Text deviceHeight);
};

}  // namespace pimora

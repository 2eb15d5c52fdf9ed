#pragma once
// The remote configuration of the analytics engine: one switch per category of report, the
// idle-ping interval and the server's current time. Members are named after their keys in
// the configuration reply.
#include <cstdint>
#include <limits>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace pimora {

class ReportsConfiguration {
public:
    bool ScreensReportsEnabled = true;
    bool TutorialsReportsEnabled = true;
    bool ApplicationsReportsEnabled = true;
    bool SocialsReportsEnabled = true;
    bool AdsReportsEnabled = true;
    bool UsersReportsEnabled = true;
    bool ClicksReportsEnabled = true;
    bool CustomEventsReportsEnabled = true;
    bool AppPerformanceReportsEnabled = true;
    bool DevicesInforeportsEnabled = true;
    int32_t PingIntervalSecs = 10;
    double CurrentServerTimeStamp = std::numeric_limits<double>::quiet_NaN();

    // Built from a parsed reply: each switch takes the truth value of its member (absent, null,
    // false, 0 and "" are off), the time its member as a number (NaN when absent or not
    // numeric), the interval its member as a 32-bit integer when present. TypeError for a
    // reply that is null or undefined.
    static ReportsConfiguration fromReply(const platform::Value& reply);
    // A server time from a reply: a number, or a text holding one; anything else (null, an
    // empty text, a text or value that is no finite number) is missing, NaN.
    static double timeStampOf(const platform::Value& value);

    // The switch of a servlet's category; a servlet without a switch counts as off.
    bool isEnabled(platform::StringView servlet) const;
};

}  // namespace pimora

/*
 * Splits a millisecond time value into calendar fields through the C library's reentrant
 * conversions. The local, UTC and current-time calls share one helper, which differs between them
 * only in the conversion it picks and in the offset.
 */
#include "platform/system/DateTime.hpp"

#include <cmath>
#include <ctime>
#include <limits>

#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

DateTimeFields fields(double timeMs, bool local) {
    DateTimeFields f;
    if (!std::isfinite(timeMs) || std::fabs(timeMs) > 8.64e15) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        f = DateTimeFields{nan, nan, nan, nan, nan, nan, nan, nan, nan};
        return f;
    }
    double t = std::trunc(timeMs);
    // Floor keeps the millisecond part in 0-999 before 1970: -1 ms gives second -1 and 999 ms,
    // where truncation would give second 0 and -1 ms.
    double secs = std::floor(t / 1000);
    f.milliseconds = t - secs * 1000;
    std::time_t tt = static_cast<std::time_t>(secs);
    std::tm tm{};
    bool ok = local ? localtime_r(&tt, &tm) != nullptr : gmtime_r(&tt, &tm) != nullptr;
    if (!ok) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return DateTimeFields{nan, nan, nan, nan, nan, nan, nan, nan, nan};
    }
    f.year = tm.tm_year + 1900.0;
    f.month = tm.tm_mon;
    f.date = tm.tm_mday;
    f.day = tm.tm_wday;
    f.hours = tm.tm_hour;
    f.minutes = tm.tm_min;
    f.seconds = tm.tm_sec == 60 ? 59 : tm.tm_sec;  // leap seconds do not exist for Date
    // tm_gmtoff counts seconds east of UTC, so the sign flips: 7200 becomes -120.
    f.timezoneOffset = local ? -static_cast<double>(tm.tm_gmtoff) / 60 : 0;
    return f;
}

}  // namespace

DateTimeFields DateTime::local(double timeMs) { return fields(timeMs, true); }

DateTimeFields DateTime::now() { return local(Runtime::instance().wallClockMs()); }

DateTimeFields DateTime::utc(double timeMs) { return fields(timeMs, false); }

}  // namespace platform

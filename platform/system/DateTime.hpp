#pragma once
// Local date and time fields of a time value, as the runtime's Date gave them.
namespace platform {

struct DateTimeFields {
    // All NaN for an invalid time (NaN, infinite, or beyond +-8.64e15 ms), as Date had it.
    double year = 0;
    double month = 0;  // 0-11
    double date = 0;   // day of the month, 1-31
    double day = 0;    // day of the week, 0 = Sunday
    double hours = 0;
    double minutes = 0;
    double seconds = 0;
    double milliseconds = 0;
    // Minutes to add to local time to get UTC (-120 at UTC+2), as getTimezoneOffset.
    double timezoneOffset = 0;
};

class DateTime {
public:
    // The fields in the local time zone (the TZ environment as the C library reads it).
    // Fractions of a millisecond are dropped toward zero, as the runtime's time clip did.
    static DateTimeFields local(double timeMs);
    // The same for the runtime's wall clock.
    static DateTimeFields now();
    // The fields in UTC (timezoneOffset 0).
    static DateTimeFields utc(double timeMs);
};

}  // namespace platform

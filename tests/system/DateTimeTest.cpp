/*
 * Checks how DateTime splits milliseconds since 1970 into calendar fields, in UTC and in local
 * time, and that now() follows the runtime's clock. Each test picks its own time zone through
 * zone() before it converts anything, so the results do not depend on the machine's setting.
 */
#include "platform/system/DateTime.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "platform/runtime/Runtime.hpp"
#include "tests/support/ScopedEnv.hpp"

using platform::DateTime;
using platform::DateTimeFields;

namespace {

// Time zones as POSIX rules, so no zone database is needed.
class DateTimeTest : public ::testing::Test {
protected:
    void TearDown() override { tzset(); }
    // On a second call, emplace first destroys the old ScopedEnv, which puts the original TZ back,
    // so the new one saves the original and not the previous test zone. tzset then makes the C
    // library read the variable again.
    void zone(const char* tz) {
        m_tz.emplace("TZ", tz);
        tzset();
    }
    std::optional<testsupport::ScopedEnv> m_tz;
};

// Months count from 0 and weekdays from Sunday as 0. The offset is UTC minus local time in
// minutes, so it is negative east of Greenwich.
void expectFields(const DateTimeFields& f, double year, double month, double date, double day,
                  double hours, double minutes, double seconds, double ms, double offset) {
    EXPECT_EQ(f.year, year);
    EXPECT_EQ(f.month, month);
    EXPECT_EQ(f.date, date);
    EXPECT_EQ(f.day, day);
    EXPECT_EQ(f.hours, hours);
    EXPECT_EQ(f.minutes, minutes);
    EXPECT_EQ(f.seconds, seconds);
    EXPECT_EQ(f.milliseconds, ms);
    EXPECT_EQ(f.timezoneOffset, offset);
}

TEST_F(DateTimeTest, FieldsInUtc) {
    zone("UTC0");
    struct Case {
        double t;
        double year, month, date, day, hours, minutes, seconds, ms;
    };
    // Expected values from the calendar: day 0 was a Thursday, 2000-02-29 a Tuesday.
    const Case cases[] = {
        {0, 1970, 0, 1, 4, 0, 0, 0, 0},
        {-1, 1969, 11, 31, 3, 23, 59, 59, 999},
        {951782400000.0, 2000, 1, 29, 2, 0, 0, 0, 0},
        {951782400000.0 + 86399999, 2000, 1, 29, 2, 23, 59, 59, 999},
        {1.7, 1970, 0, 1, 4, 0, 0, 0, 1},     // fractions drop toward zero
        {-0.5, 1970, 0, 1, 4, 0, 0, 0, 0},
        {8.64e15, 275760, 8, 13, 6, 0, 0, 0, 0},  // the last valid time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        expectFields(DateTime::local(c.t), c.year, c.month, c.date, c.day, c.hours, c.minutes, c.seconds, c.ms, 0);
        expectFields(DateTime::utc(c.t), c.year, c.month, c.date, c.day, c.hours, c.minutes, c.seconds, c.ms, 0);
    }
}

TEST_F(DateTimeTest, LocalFieldsFollowTheZoneAndItsSummerTime) {
    // POSIX zones give the hours to add to reach UTC, so CET-1 lies one hour ahead. In July summer
    // time makes that two: 12:00 UTC is 14:00, offset -120.
    zone("CET-1CEST,M3.5.0,M10.5.0/3");
    expectFields(DateTime::local(1625140800000.0), 2021, 6, 1, 4, 14, 0, 0, 0, -120);  // 2021-07-01T12:00Z
    expectFields(DateTime::local(1610712000000.0), 2021, 0, 15, 5, 13, 0, 0, 0, -60);  // 2021-01-15T12:00Z
    zone("EST5EDT,M3.2.0,M11.1.0");
    // Five hours behind UTC, 03:00 falls on the evening before, so date and weekday step back as
    // well.
    expectFields(DateTime::local(1610679600000.0), 2021, 0, 14, 4, 22, 0, 0, 0, 300);  // 2021-01-15T03:00Z
    zone("<+0530>-5:30");
    expectFields(DateTime::local(0), 1970, 0, 1, 4, 5, 30, 0, 0, -330);
}

TEST_F(DateTimeTest, InvalidTimesGiveNaN) {
    zone("UTC0");
    // Besides NaN and the infinities, the first millisecond past the limit on each side.
    for (double t : {std::nan(""), double(INFINITY), -double(INFINITY), 8.64e15 + 1, -8.64e15 - 1}) {
        DateTimeFields f = DateTime::local(t);
        for (double v : {f.year, f.month, f.date, f.day, f.hours, f.minutes, f.seconds, f.milliseconds, f.timezoneOffset})
            EXPECT_TRUE(std::isnan(v)) << t;
    }
}

TEST_F(DateTimeTest, NowReadsTheRuntimesWallClock) {
    zone("UTC0");
    platform::Runtime::resetForTests(std::make_unique<platform::VirtualClock>(951782400000.0));
    expectFields(DateTime::now(), 2000, 1, 29, 2, 0, 0, 0, 0, 0);
    // 1500 ms show up as 1 second and 500 milliseconds, with no real waiting.
    platform::Runtime::instance().advance(1500);
    expectFields(DateTime::now(), 2000, 1, 29, 2, 0, 0, 1, 500, 0);
    platform::Runtime::resetForTests();
}

}  // namespace

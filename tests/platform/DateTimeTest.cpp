/*
 * Checks the engine's date and duration types against fixed calendar facts, a pseudo-random sweep
 * over the tick range, and time zone conversions. Both types reduce to a count of 100 ns ticks, so
 * most checks build a value one way and compare it with the same instant built another way.
 * DateTime equality ignores the kind, which is why the kind has its own assertions. Conversion
 * tests depend on process-wide state: a TimeZoneScope must be alive before the first conversion,
 * and the clock test puts the system clock back when done.
 */
#include "platform/engine/DateTime.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/engine/Clock.h"
#include "support/TimeZoneScope.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;
using testing_support::TimeZoneScope;

namespace {

constexpr int64_t kHour = TimeSpan::TicksPerHour;

TEST(DateTime, CalendarFieldsOfKnownDays) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // The constructor stops at milliseconds, and one millisecond is 10,000 ticks, so 9,999 more
    // ticks reach the last representable tick.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2024, 3, 5).DayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfWeek(), DayOfWeek::Sunday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    // 31 days of January plus 28 of February put 1 March on day 60 in a common year.
    EXPECT_EQ(DateTime(2023, 3, 1).DayOfYear(), 60);

    DateTime t(2024, 2, 29, 14, 30, 9, 250, DateTimeKind::Local);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 14);
    EXPECT_EQ(t.Minute(), 30);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.Kind(), DateTimeKind::Local);
    // This passes although the left side is Local and the right side has no kind given; the next
    // line is what proves that Date() keeps the kind.
    EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(t.Date().Kind(), DateTimeKind::Local);
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 14, 30, 9, 250));
    // The fraction has seven digits because a tick is a ten-millionth of a second. A Local value
    // prints no zone suffix, while a Utc one ends in Z.
    EXPECT_EQ(t.ToString(), "2024-02-29T14:30:09.2500000");
    EXPECT_EQ(DateTime::UnixEpoch().ToString(), "1970-01-01T00:00:00.0000000Z");
}

TEST(DateTime, FieldsAndTicksAgreeAcrossTheWholeRange) {
    // The fixed seed repeats the same sequence on each run, so a failing tick value can be
    // reproduced.
    std::mt19937_64 random(99);
    std::uniform_int_distribution<int64_t> ticks(0, DateTime::MaxTicks);
    for (int i = 0; i < 5000; ++i) {
        DateTime t(ticks(random));
        DateTime rebuilt(t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second(), t.Millisecond());
        // Rebuilding from fields loses whatever lies below a millisecond, so that remainder is
        // taken off first: 12,345 ticks must come back as 10,000.
        ASSERT_EQ(rebuilt.Ticks(), t.Ticks() - t.Ticks() % TimeSpan::TicksPerMillisecond) << t;
        // The two sides must be true or false together, which catches a weekday that slips at a
        // month or year boundary.
        ASSERT_EQ(t.AddDays(1).DayOfWeek() == DayOfWeek::Sunday, t.DayOfWeek() == DayOfWeek::Saturday) << t;
    }
}

TEST(DateTime, DaysInMonthCountsLeapYears) {
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    // 1900 divides by 100 but not by 400, so it is a common year; 2000 divides by 400 and is a
    // leap year.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 12), 31);
    EXPECT_THROW(DateTime::DaysInMonth(2024, 13), std::out_of_range);
    EXPECT_THROW(DateTime::DaysInMonth(2024, 0), std::out_of_range);
}

TEST(DateTime, FieldsTheCalendarLacksThrow) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    // Each row breaks one field and leaves the rest valid, so a throw can be traced to that field.
    // 29 February 2023 and 31 April are below 32 and fail only when the day is checked against its
    // own month.
    for (const Case& c :
         {Case{2024, 13, 1, 0, 0, 0, 0}, Case{2024, 0, 1, 0, 0, 0, 0}, Case{2023, 2, 29, 0, 0, 0, 0},
          Case{2024, 4, 31, 0, 0, 0, 0}, Case{0, 1, 1, 0, 0, 0, 0}, Case{10000, 1, 1, 0, 0, 0, 0},
          Case{2024, 1, 0, 0, 0, 0, 0}, Case{2024, 1, 1, 24, 0, 0, 0}, Case{2024, 1, 1, 0, 60, 0, 0},
          Case{2024, 1, 1, 0, 0, -1, 0}, Case{2024, 1, 1, 0, 0, 0, 1000}}) {
        EXPECT_THROW(DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), std::out_of_range) << c.y << "-" << c.mo;
    }
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    // Arithmetic keeps the same bounds as construction: one tick past the maximum and one second
    // before the default value both throw instead of wrapping.
    EXPECT_THROW(DateTime(DateTime::MaxTicks).AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime().AddSeconds(-1), std::out_of_range);
}

TEST(DateTime, AddMonthsClampsTheDayAndKeepsTheTime) {
    DateTime jan31(2024, 1, 31, 10, 20, 30, DateTimeKind::Utc);
    // 31 January plus one month would be 31 February, so the day drops to the month's last, the
    // 29th in 2024 and the 28th in 2023.
    EXPECT_EQ(jan31.AddMonths(1), DateTime(2024, 2, 29, 10, 20, 30));
    EXPECT_EQ(jan31.AddMonths(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-1), DateTime(2024, 2, 29));
    // Going back 13 months crosses two year boundaries: 12 months lead to January 2023 and one
    // more to December 2022.
    EXPECT_EQ(DateTime(2024, 1, 15).AddMonths(-13), DateTime(2022, 12, 15));
    EXPECT_EQ(DateTime(2024, 11, 30).AddMonths(3), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 1).AddMonths(-1), std::out_of_range);
}

TEST(DateTime, ArithmeticAndOrderLookAtTheTicksOnly) {
    DateTime a(2024, 3, 5, 23, 0, 0, DateTimeKind::Utc);
    DateTime b = a.AddHours(2);
    EXPECT_EQ(b, DateTime(2024, 3, 6, 1, 0, 0));
    EXPECT_EQ(b - a, TimeSpan(2, 0, 0));
    EXPECT_EQ(a - b, TimeSpan(-2, 0, 0));
    EXPECT_EQ(a + TimeSpan(1, 0, 0, 0), DateTime(2024, 3, 6, 23, 0, 0));
    EXPECT_EQ(a - TimeSpan(0, 0, 1), DateTime(2024, 3, 5, 22, 59, 59));
    EXPECT_EQ(a.AddSeconds(0.5).Millisecond(), 500);
    // A day and a half is 36 hours: 5 March 23:00 goes back to 4 March 23:00, then to 11:00.
    EXPECT_EQ(a.AddDays(-1.5), DateTime(2024, 3, 4, 11, 0, 0));
    EXPECT_LT(a, b);
    EXPECT_EQ(DateTime::SpecifyKind(a, DateTimeKind::Local), a);
}

TEST(TimeSpan, ComponentsAndTotals) {
    TimeSpan span(2, 5, 10, 30, 400);
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 5);
    EXPECT_EQ(span.Minutes(), 10);
    EXPECT_EQ(span.Seconds(), 30);
    EXPECT_EQ(span.Milliseconds(), 400);
    // Two days and five hours make 53 whole hours; the minutes and the 30.4 seconds are added as
    // fractions of an hour.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 53 + 10 / 60.0 + 30.4 / 3600.0);
    EXPECT_EQ(span.ToString(), "2.05:10:30.4000000");

    TimeSpan negative = -TimeSpan(1, 2, 3, 4);
    // Each component of a negative span carries the sign, whereas the string form shows it once,
    // in front.
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Minutes(), -3);
    EXPECT_EQ(negative.Seconds(), -4);
    EXPECT_EQ(negative.Duration(), TimeSpan(1, 2, 3, 4));
    EXPECT_EQ(negative.ToString(), "-1.02:03:04");
    EXPECT_EQ(TimeSpan::FromSeconds(59).ToString(), "00:00:59");

    EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan(1, 30, 0));
    // Fractions round to the nearest tick: 0.00004 ms is 0.4 tick and gives 0, 0.00006 ms is 0.6
    // tick and gives 1.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00006).Ticks(), 1);
    EXPECT_EQ(TimeSpan(0, 0, 90), TimeSpan(0, 1, 30));
    EXPECT_THROW(TimeSpan(INT64_MAX) + TimeSpan(1), std::overflow_error);
    // INT64_MIN has no positive counterpart in 64 bits, so negation must throw. ToString still has
    // to print that value, as the last check here shows.
    EXPECT_THROW(-TimeSpan(INT64_MIN), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    EXPECT_EQ(TimeSpan(INT64_MIN).ToString(), "-10675199.02:48:05.4775808");
}

TEST(DateTime, NowReadsTheEngineClock) {
    // With local time equal to UTC, Today() has one expected date whatever zone the host machine
    // uses.
    TimeZoneScope zone("UTC0");
    engine::Clock::Set(
        engine::Clock::TimePoint(std::chrono::milliseconds(1709649000250)));  // 14:30:00.25 UTC
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 5, 14, 30, 0, 250));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 5));
    // The clock is shared by the whole process, so later tests would keep reading the fixed time
    // without this.
    engine::Clock::UseSystem();
}

// Builders for wall-clock values to the minute. The kind decides how an input is converted, but
// comparing two results looks at ticks alone, so a wrong kind on an expected value would go
// unnoticed.
class LocalTime : public ::testing::Test {
protected:
    static DateTime Local(int y, int mo, int d, int h = 0, int mi = 0) {
        return DateTime(y, mo, d, h, mi, 0, DateTimeKind::Local);
    }
    static DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0) {
        return DateTime(y, mo, d, h, mi, 0, DateTimeKind::Utc);
    }
};

TEST_F(LocalTime, ConvertsWithTheOffsetInForceAtTheInstant) {
    TimeZoneScope zone(TimeZoneScope::kNewYork);
    // New York is five hours behind UTC in January and four in July, so noon UTC reads 07:00 and
    // then 08:00.
    EXPECT_EQ(Utc(2024, 1, 15, 12).ToLocalTime(), Local(2024, 1, 15, 7));
    EXPECT_EQ(Utc(2024, 7, 15, 12).ToLocalTime(), Local(2024, 7, 15, 8));
    EXPECT_EQ(Utc(2024, 7, 15, 12).ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(Local(2024, 1, 15, 7).ToUniversalTime(), Utc(2024, 1, 15, 12));
    EXPECT_EQ(Local(2024, 7, 15, 8).ToUniversalTime(), Utc(2024, 7, 15, 12));
    // Across midnight and the year.
    EXPECT_EQ(Utc(2024, 1, 1, 3).ToLocalTime(), Local(2023, 12, 31, 22));
    // Fractions of a second survive both ways.
    DateTime fine(Utc(2024, 7, 15, 12).Ticks() + 1234567, DateTimeKind::Utc);
    // 1,234,567 ticks are 0.1234567 s, a part that a conversion through whole seconds would drop.
    EXPECT_EQ(fine.ToLocalTime().ToUniversalTime().Ticks(), fine.Ticks());
    // Before 1970.
    EXPECT_EQ(Utc(1960, 1, 1, 3).ToLocalTime(), Local(1959, 12, 31, 22));
    EXPECT_EQ(Local(1959, 12, 31, 22).ToUniversalTime(), Utc(1960, 1, 1, 3));
}

TEST_F(LocalTime, UnspecifiedCountsAsUtcGoingLocalAndAsLocalGoingUtc) {
    TimeZoneScope zone(TimeZoneScope::kNewYork);
    DateTime noon(2024, 1, 15, 12, 0, 0);
    // The same noon moves in opposite directions: read as UTC it becomes 07:00 local, read as
    // local it becomes 17:00 UTC.
    EXPECT_EQ(noon.ToLocalTime(), Local(2024, 1, 15, 7));
    EXPECT_EQ(noon.ToUniversalTime(), Utc(2024, 1, 15, 17));
    EXPECT_EQ(Utc(2024, 1, 15).ToUniversalTime().Kind(), DateTimeKind::Utc);
}

TEST_F(LocalTime, LocalDaysOf23And25Hours) {
    TimeZoneScope zone(TimeZoneScope::kNewYork);
    // Midnight on 10 March is 05:00Z, but after the clocks go forward the next midnight is 04:00Z,
    // leaving 23 hours. In November the shift is reversed and gives 25.
    EXPECT_EQ(Local(2024, 3, 11).ToUniversalTime() - Local(2024, 3, 10).ToUniversalTime(),
              TimeSpan(23, 0, 0));
    EXPECT_EQ(Local(2024, 11, 4).ToUniversalTime() - Local(2024, 11, 3).ToUniversalTime(),
              TimeSpan(25, 0, 0));
    EXPECT_EQ(Local(2024, 3, 12).ToUniversalTime() - Local(2024, 3, 11).ToUniversalTime(),
              TimeSpan(24, 0, 0));

    // From here the second zone is in force. It is destroyed before the first, so the two scopes
    // unwind in reverse order.
    TimeZoneScope europe(TimeZoneScope::kCentralEurope);
    EXPECT_EQ(Local(2024, 4, 1).ToUniversalTime() - Local(2024, 3, 31).ToUniversalTime(), TimeSpan(23, 0, 0));
    EXPECT_EQ(Local(2024, 10, 28).ToUniversalTime() - Local(2024, 10, 27).ToUniversalTime(),
              TimeSpan(25, 0, 0));
    // One minute apart in UTC, these two instants read 01:59 and 03:00, because the offset goes
    // from one hour to two at 01:00Z.
    EXPECT_EQ(Utc(2024, 3, 31, 0, 59).ToLocalTime(), Local(2024, 3, 31, 1, 59));
    EXPECT_EQ(Utc(2024, 3, 31, 1).ToLocalTime(), Local(2024, 3, 31, 3));
}

TEST_F(LocalTime, RepeatedWallClockTimesCountAsStandardTime) {
    TimeZoneScope zone(TimeZoneScope::kNewYork);
    // 01:30 happens at 05:30Z (daylight) and again at 06:30Z (standard).
    EXPECT_EQ(Utc(2024, 11, 3, 5, 30).ToLocalTime(), Local(2024, 11, 3, 1, 30));
    EXPECT_EQ(Utc(2024, 11, 3, 6, 30).ToLocalTime(), Local(2024, 11, 3, 1, 30));
    // Two instants share this wall time, so the way back must pick one; the five-hour standard
    // offset gives 06:30Z.
    EXPECT_EQ(Local(2024, 11, 3, 1, 30).ToUniversalTime(), Utc(2024, 11, 3, 6, 30));

    TimeZoneScope europe(TimeZoneScope::kCentralEurope);
    EXPECT_EQ(Local(2024, 10, 27, 2, 30).ToUniversalTime(), Utc(2024, 10, 27, 1, 30));
}

TEST_F(LocalTime, SkippedWallClockTimesTakeTheStandardOffset) {
    TimeZoneScope zone(TimeZoneScope::kNewYork);
    // 02:30 does not happen on 10 March 2024; as standard time it is 07:30Z, which reads 03:30.
    DateTime skipped = Local(2024, 3, 10, 2, 30).ToUniversalTime();
    EXPECT_EQ(skipped, Utc(2024, 3, 10, 7, 30));
    EXPECT_EQ(skipped.ToLocalTime(), Local(2024, 3, 10, 3, 30));

    TimeZoneScope europe(TimeZoneScope::kCentralEurope);
    // Taken at the one-hour standard offset, the missing 02:30 is 01:30Z, half an hour after the
    // switch.
    EXPECT_EQ(Local(2024, 3, 31, 2, 30).ToUniversalTime(), Utc(2024, 3, 31, 1, 30));
}

TEST_F(LocalTime, EveryHourOfAYearRoundTripsOutsideTheRepeatedHour) {
    TimeZoneScope zone(TimeZoneScope::kCentralEurope);
    for (DateTime utc = Utc(2024, 1, 1); utc < Utc(2025, 1, 1); utc = utc.AddMinutes(30)) {
        DateTime local = utc.ToLocalTime();
        // Local 02:00 to 02:59 occurs twice on this day. The daylight instants 00:00Z and 00:30Z
        // would come back an hour later, so the hour is left out.
        if (local.Month() == 10 && local.Day() == 27 && local.Hour() == 2) continue;
        ASSERT_EQ(local.ToUniversalTime(), utc) << utc;
        int64_t offset = local.Ticks() - utc.Ticks();
        ASSERT_TRUE(offset == kHour || offset == 2 * kHour) << utc;
    }
}

}  // namespace

#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/engine/TimeSpan.h"

namespace engine {

// What a date-time's calendar fields are counted in.
enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// "Unspecified", "Utc" or "Local".
std::string_view KindName(DateTimeKind kind);

// A calendar date and time of day in the proleptic Gregorian calendar, years 1 to 9999, in ticks of
// 100 ns since 0001-01-01 00:00:00, with a kind. The ticks count the wall clock of the kind: a local
// date-time's fields are the device's local time.
//
// Local time is the zone of the TZ environment variable, through the C library (localtime_r, mktime),
// as it stood when tzset last ran. Converting a local wall-clock time to UTC takes the offset in force
// at that wall-clock time; a time that a daylight-saving change repeats counts as standard time (the
// later of the two instants), and a time that the change skips is converted with the standard offset
// too (02:30 on a spring-forward night of a zone one hour behind standard becomes 03:30 daylight time).
//
// Comparison and subtraction look at the ticks only, not at the kind. Results outside the calendar's
// range throw std::out_of_range; so do constructors given fields the calendar does not have.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    // 0001-01-01 00:00:00, unspecified.
    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             int32_t millisecond, DateTimeKind kind = DateTimeKind::Unspecified);

    // The current time, read from engine::Clock: in UTC, in local time, and local midnight of today.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();
    // 1970-01-01 00:00:00 UTC.
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    static bool IsLeapYear(int32_t year);
    // Days in the month (28 to 31); throws std::out_of_range for a month outside 1-12 or a year outside
    // 1-9999.
    static int32_t DaysInMonth(int32_t year, int32_t month);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }

    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t Hour() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int32_t Minute() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int32_t Second() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int32_t Millisecond() const {
        return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
    }
    // 1 to 366.
    int32_t DayOfYear() const;
    engine::DayOfWeek DayOfWeek() const;
    // Midnight at the start of the same day, same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Moves on the ticks (the wall clock of the kind), keeping the kind. Amounts given as doubles are
    // rounded to the nearest tick.
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const {
        return Add(TimeSpan::FromMilliseconds(milliseconds));
    }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    // Calendar months and years; a day past the end of the target month becomes its last day (31
    // January + 1 month = 28 or 29 February), the time of day is kept.
    DateTime AddMonths(int32_t months) const;
    DateTime AddYears(int32_t years) const { return AddMonths(years * 12); }

    // Local and UTC forms of the same instant. ToUniversalTime takes an unspecified date-time as local
    // time; ToLocalTime takes it as UTC. A date-time already of the target kind is returned as it is.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // yyyy-MM-ddTHH:mm:ss.fffffff, with a final Z for UTC (for logs and test output).
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

std::ostream& operator<<(std::ostream& out, const DateTime& value);

}  // namespace engine

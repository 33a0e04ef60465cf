#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/TimeSpan.h"
#include "platform/json/Json.h"

// The game's one instant type: whole seconds since 1970-01-01 00:00:00 UTC in a signed 32-bit field,
// 0 meaning "not set". Every calendar question and all calendar arithmetic is answered on the
// instant's local-time view (the device's zone, TZ), so a day ends at local midnight; the UTC day and
// month and the UTC-month test look at UTC instead.
//
// A date never changes after it is made: arithmetic returns new dates. Saved as {"time": seconds}.
// There is no value equality (compare instants with IsEqual).
//
// The local and UTC views are computed on first use and kept; a change of the zone during the run does
// not refresh them. Reading fills them, so a date shared between threads needs its views filled first.
//
// Comparisons and differences subtract the two local views (wall-clock time): they agree with the order
// of the seconds except inside the hour that a daylight-saving change repeats. The overloads taking a
// platform date-time convert it to local time first, a date-time without a kind counting as UTC.
class MyDate {
public:
    // Not set (0); also what the JSON reader starts from.
    MyDate() = default;
    explicit MyDate(int32_t unixTime) : time(unixTime) {}
    // The date-time's instant: a UTC date-time as UTC, a local or unspecified one as local time.
    explicit MyDate(const engine::DateTime& dateTime);
    // Midnight at the start of that calendar day, in UTC or in local time. A day the calendar lacks
    // (month 13, 30 February, year 0) logs "Cannot create MyDate: year: 2024, month: 13, day: 1" and
    // throws std::out_of_range.
    MyDate(int32_t year, int32_t month, int32_t day, bool isUTC);

    // The device's current time (engine::Clock).
    static MyDate Now();
    static MyDate Invalid() { return MyDate(); }
    // Local midnight of the day in a text of year, month and day split at the delimiter ("2024/12/25"
    // with "/"). A part that is not a number throws the number parser's error (std::invalid_argument or
    // std::out_of_range); a text with fewer than three parts throws std::out_of_range.
    static MyDate From_y_m_d(std::string_view dateString, std::string_view delimiter);
    // Local midnight of "yyyy?mm?dd": the first four characters, two from index 5 and the last two. A
    // text shorter than 7 characters throws std::out_of_range.
    static MyDate From_yyyy_mm_dd(std::string_view dateString);

    int32_t Time() const { return time; }
    bool IsValid() const { return time != 0; }
    bool IsInvalid() const { return time == 0; }
    // Of kind local / UTC.
    const engine::DateTime& DateLocal() const;
    const engine::DateTime& DateUTC() const;

    // Local calendar fields: day of month 1-31, month 1-12, day of year 1-366.
    int32_t Day() const { return DateLocal().Day(); }
    int32_t Month() const { return DateLocal().Month(); }
    int32_t DayOfYear() const { return DateLocal().DayOfYear(); }
    // Sunday = 0 to Saturday = 6.
    engine::DayOfWeek DayOfWeek() const { return DateLocal().DayOfWeek(); }
    int32_t DayOfWeekInt() const { return static_cast<int32_t>(DayOfWeek()); }
    // Days in the local month.
    int32_t NDayOfMonth() const;
    // Always 0: the date holds whole seconds.
    int32_t Millis() const { return DateLocal().Millisecond(); }
    int32_t UTCDay() const { return DateUTC().Day(); }
    int32_t UTCMonth() const { return DateUTC().Month(); }

    // self - other > 0, < 0, >= 0, <= 0, = 0 (see MinusWith).
    bool IsLaterThan(const MyDate& dateShouldBeSooner) const {
        return Sign(dateShouldBeSooner.DateLocal()) > 0;
    }
    bool IsLaterThan(const engine::DateTime& dateShouldBeSooner) const {
        return Sign(Local(dateShouldBeSooner)) > 0;
    }
    bool IsSoonerThan(const MyDate& dateShouldBeLater) const {
        return Sign(dateShouldBeLater.DateLocal()) < 0;
    }
    bool IsSoonerThan(const engine::DateTime& dateShouldBeLater) const {
        return Sign(Local(dateShouldBeLater)) < 0;
    }
    bool IsLaterOrEqual(const MyDate& other) const { return Sign(other.DateLocal()) >= 0; }
    bool IsLaterOrEqual(const engine::DateTime& other) const { return Sign(Local(other)) >= 0; }
    bool IsSoonerOrEqual(const MyDate& dateShouldBeLater) const {
        return Sign(dateShouldBeLater.DateLocal()) <= 0;
    }
    bool IsSoonerOrEqual(const engine::DateTime& dateShouldBeLater) const {
        return Sign(Local(dateShouldBeLater)) <= 0;
    }
    bool IsEqual(const MyDate& other) const { return Sign(other.DateLocal()) == 0; }
    bool IsEqual(const engine::DateTime& other) const { return Sign(Local(other)) == 0; }
    // dateSooner <= self < dateLater: the window includes its start and excludes its end.
    bool IsBetween(const MyDate& dateSooner, const MyDate& dateLater) const {
        return IsLaterOrEqual(dateSooner) && IsSoonerThan(dateLater);
    }
    bool IsBetween(const engine::DateTime& dateSooner, const engine::DateTime& dateLater) const {
        return IsLaterOrEqual(dateSooner) && IsSoonerThan(dateLater);
    }

    // Same local calendar date (year, month and day).
    bool IsSameDate(const MyDate& other) const { return SameDate(other.DateLocal()); }
    bool IsSameDate(const engine::DateTime& other) const { return SameDate(Local(other)); }
    bool IsNotSameDate(const MyDate& other) const { return !IsSameDate(other); }
    bool IsNotSameDate(const engine::DateTime& other) const { return !IsSameDate(other); }
    // Same local day of month (month and year not compared).
    bool IsSameDayOfMonth(const MyDate& other) const { return Day() == other.Day(); }
    bool IsSameDayOfMonth(const engine::DateTime& other) const { return Day() == Local(other).Day(); }
    bool IsNotSameDayOfMonth(const MyDate& other) const { return !IsSameDayOfMonth(other); }
    bool IsNotSameDayOfMonth(const engine::DateTime& other) const { return !IsSameDayOfMonth(other); }
    // Same local month of the same year: a player back after exactly a year is in a new month.
    bool IsSameMonth(const MyDate& other) const { return SameMonth(DateLocal(), other.DateLocal()); }
    bool IsSameMonth(const engine::DateTime& other) const { return SameMonth(DateLocal(), Local(other)); }
    bool IsNotSameMonth(const MyDate& other) const { return !IsSameMonth(other); }
    bool IsNotSameMonth(const engine::DateTime& other) const { return !IsSameMonth(other); }
    // Same month of the same year in UTC (an unset date is January 1970).
    bool IsSameUTCMonth(const MyDate& other) const { return SameMonth(DateUTC(), other.DateUTC()); }
    bool IsSameUTCMonth(const engine::DateTime& other) const {
        return SameMonth(DateUTC(), other.ToUniversalTime());
    }
    // Both dates moved by utcOffset hours (AddHours) first.
    bool IsSameUTCMonth(const MyDate& other, int32_t utcOffset) const {
        return AddHours(utcOffset).IsSameUTCMonth(other.AddHours(utcOffset));
    }

    // Local view of self - local view of other (wall-clock difference).
    engine::TimeSpan MinusWith(const MyDate& other) const { return DateLocal() - other.DateLocal(); }
    engine::TimeSpan MinusWith(const engine::DateTime& other) const { return DateLocal() - Local(other); }
    // |MinusWith(other)| in seconds.
    float SecondsToOtherDate(const MyDate& other) const;
    // Whole days between the local midnights of the two dates, always >= 0.
    int32_t DayDifferencesToOtherDate(const MyDate& other) const;

    // New dates, n units later (n may be negative). Days and months are calendar steps: the local
    // date-time is moved and turned back into seconds with the offset in force at the result, so a day
    // across a daylight-saving change is 23 or 25 hours long and keeps the time of day (a result in the
    // skipped hour moves past it, one in the repeated hour is its earlier instant). Hours, minutes and
    // seconds are elapsed time, added to the seconds: 24 hours are always 86,400 s. The seconds wrap
    // in 32 bits like the conversions.
    MyDate AddDays(int32_t nDays) const { return MyDate(DateLocal().AddDays(nDays)); }
    MyDate AddHours(int32_t nHours) const { return AddSeconds64(int64_t{nHours} * 3600); }
    MyDate AddMinutes(int32_t nMinutes) const { return AddSeconds64(int64_t{nMinutes} * 60); }
    MyDate AddSeconds(int32_t nSeconds) const { return AddSeconds64(nSeconds); }
    MyDate MinusHours(int32_t nMinusHours) const { return AddSeconds64(-int64_t{nMinusHours} * 3600); }
    // n local calendar months; a day past the end of the target month becomes its last day.
    MyDate AddMonths(int32_t nMonths) const { return MyDate(DateLocal().AddMonths(nMonths)); }
    // self - other in elapsed seconds (not wall-clock time: across a daylight-saving change it differs
    // from MinusWith by the change).
    engine::TimeSpan ElapsedSince(const MyDate& other) const {
        return engine::TimeSpan((int64_t{time} - other.time) * engine::TimeSpan::TicksPerSecond);
    }
    // The local day of month / month replaced, time of day kept; a day the calendar lacks throws
    // std::out_of_range (nothing logged).
    MyDate NewDay(int32_t day) const;
    MyDate NewMonth(int32_t month) const;
    // Local midnight at the start of the local date.
    MyDate Normalize() const;
    MyDate ZeroHourOfDate() const { return Normalize(); }
    // The same instant (the date holds whole seconds).
    MyDate NormalizeToSeconds() const;

    // Texts of the local view (formats of DateTimeUtils).
    std::string ToString() const { return SimplifyFormat(); }
    std::string SimplifyFormat() const;
    std::string NormalFormat() const;
    std::string FileNameFormat() const;
    // "Local: " + NormalFormat of the local view + " - UTC: " + NormalFormat of the UTC view.
    std::string FullLogFormat() const;
    std::string MergeFormat(const std::vector<MyDate>& others) const;
    std::string dd() const;
    std::string MM() const;
    std::string YYYY() const;
    std::string ddMMyyyy(std::string_view middle) const;
    std::string yyyy_mm_dd(std::string_view middle) const;
    // "January" to "December".
    std::string MonthString() const;
    // "st", "nd", "rd" for days 1 to 3, "th" for every other day.
    std::string th() const;

private:
    MyDate AddSeconds64(int64_t seconds) const {
        return MyDate(static_cast<int32_t>(static_cast<uint32_t>(int64_t{time} + seconds)));
    }
    static engine::DateTime Local(const engine::DateTime& dateTime) { return dateTime.ToLocalTime(); }
    static bool SameMonth(const engine::DateTime& a, const engine::DateTime& b) {
        return a.Year() == b.Year() && a.Month() == b.Month();
    }
    // The sign of self - other on the local views.
    int Sign(const engine::DateTime& otherLocal) const;
    bool SameDate(const engine::DateTime& otherLocal) const;
    // Forgets views computed for another value of `time` (the JSON reader sets it after construction).
    void CheckViews() const;

    int32_t time = 0;  // seconds since 1970-01-01 00:00:00 UTC; 0 = not set
    mutable engine::DateTime _dateLocal;
    mutable bool _dateLocalSet = false;
    mutable engine::DateTime _dateUtc;
    mutable bool _dateUtcSet = false;
    mutable int32_t _viewsTime = 0;  // the `time` the views were computed for

    TILUNA_JSON_RECORD(MyDate, time)
};

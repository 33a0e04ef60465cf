#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/TimeSpan.h"

// Conversions between Unix seconds and calendar date-times, calendar tests and replacements, field texts,
// the date formats of log lines and the time-left texts of countdown labels. Pure functions of their
// arguments and the device's time zone (TZ), except the two that read the clock.
//
// Unix seconds are signed 32-bit; a result past that range keeps its low 32 bits. "Local" operations
// take an unspecified date-time as UTC (see engine::DateTime::ToLocalTime).
class DateTimeUtils {
public:
    static constexpr int64_t kTicksPerSecond = engine::TimeSpan::TicksPerSecond;
    static constexpr int64_t kTicksPerDay = engine::TimeSpan::TicksPerDay;

    // The instant's Unix seconds, rounded down; a UTC date-time counts as UTC, a local or unspecified
    // one as local time (with the offset in force at that local time). A local time that a
    // daylight-saving change skips is moved forward past the gap; one that a change back shows twice
    // is its earlier instant.
    static int32_t ToUnixTimeUTC(const engine::DateTime& dateTime);
    static int32_t ToProgress(const engine::DateTime& dateTime) { return ToUnixTimeUTC(dateTime); }
    // The wall-clock seconds since 1970-01-01 00:00, truncated toward zero, whatever the kind.
    static int32_t ToUnixTimeExact(const engine::DateTime& dateTime);
    static engine::DateTime FromUnixTimeToUTC(int32_t epoch);
    static engine::DateTime FromUnixTimeToLocal(int32_t epoch);
    static engine::DateTime FromProgressToLocal(int32_t progressIntValue) {
        return FromUnixTimeToLocal(progressIntValue);
    }
    static int32_t NowAsUnixTimeUTC();
    static int32_t NowToProgress() { return NowAsUnixTimeUTC(); }

    static bool IsSameKind(const engine::DateTime& dateTime, const engine::DateTime& other) {
        return dateTime.Kind() == other.Kind();
    }
    static bool IsUtc(const engine::DateTime& dateTime) {
        return dateTime.Kind() == engine::DateTimeKind::Utc;
    }
    static bool IsLocal(const engine::DateTime& dateTime) {
        return dateTime.Kind() == engine::DateTimeKind::Local;
    }
    static bool IsUnspecified(const engine::DateTime& dateTime) {
        return dateTime.Kind() == engine::DateTimeKind::Unspecified;
    }

    // Year, month and day equal, as the fields stand (no conversion).
    static bool IsSameDate(const engine::DateTime& dateTime, const engine::DateTime& other);
    static bool IsSameLocalDate(const engine::DateTime& dateTime, const engine::DateTime& other);
    // Local day of month only (month and year not compared).
    static bool IsSameLocalDay(const engine::DateTime& date, const engine::DateTime& otherDate);
    static bool IsNotSameLocalDay(const engine::DateTime& date, const engine::DateTime& otherDate) {
        return !IsSameLocalDay(date, otherDate);
    }
    // Local month number only (year not compared).
    static bool IsSameLocalMonth(const engine::DateTime& date, const engine::DateTime& otherDate);
    static bool IsNotSameLocalMonth(const engine::DateTime& date, const engine::DateTime& otherDate) {
        return !IsSameLocalMonth(date, otherDate);
    }
    // Hour, minute and second equal.
    static bool IsTime(const engine::DateTime& dateTime, const engine::DateTime& other);
    // Year, month, day, hour, minute and second equal.
    static bool IsDateTime(const engine::DateTime& dateTime, const engine::DateTime& other);

    // The ticks rounded down to a multiple of roundTicks; same kind.
    static engine::DateTime Trim(const engine::DateTime& dateTime, int64_t roundTicks);
    static engine::DateTime TrimToSeconds(const engine::DateTime& dateTime) {
        return Trim(dateTime, kTicksPerSecond);
    }
    static engine::DateTime TrimToDays(const engine::DateTime& dateTime) {
        return Trim(dateTime, kTicksPerDay);
    }
    static engine::DateTime ToZeroTime(const engine::DateTime& dateTime) { return dateTime.Date(); }
    // The day of month / month replaced, time of day and kind kept; a day the calendar lacks throws
    // std::out_of_range.
    static engine::DateTime NewDay(const engine::DateTime& dateTime, int32_t newDay);
    static engine::DateTime NewMonth(const engine::DateTime& dateTime, int32_t newMonth);
    static int32_t GetNDayOfMonth(int32_t year, int32_t month) {
        return engine::DateTime::DaysInMonth(year, month);
    }
    static int32_t GetNDayOfMonth(const engine::DateTime& dateTime) {
        return GetNDayOfMonth(dateTime.Year(), dateTime.Month());
    }
    // other - dateTime.
    static engine::TimeSpan DistanceToOtherDate(const engine::DateTime& dateTime,
                                                const engine::DateTime& other) {
        return other - dateTime;
    }

    // Fields of a date-time: two digits, zero-padded (hours 0-23), or plain digits.
    static std::string dd(const engine::DateTime& dateTime);
    static std::string MM(const engine::DateTime& dateTime);
    static std::string hh(const engine::DateTime& dateTime);
    static std::string mm(const engine::DateTime& dateTime);
    static std::string ss(const engine::DateTime& dateTime);
    static std::string YYYY(const engine::DateTime& dateTime);
    static std::string h(const engine::DateTime& dateTime);
    static std::string m(const engine::DateTime& dateTime);
    static std::string s(const engine::DateTime& dateTime);

    // Components of a time span (days, hours 0-23, minutes, seconds): two digits, or plain. A negative
    // component keeps its sign in front of the digits ("-05").
    static std::string dd(const engine::TimeSpan& timeSpan);
    static std::string hh(const engine::TimeSpan& timeSpan);
    static std::string mm(const engine::TimeSpan& timeSpan);
    static std::string ss(const engine::TimeSpan& timeSpan);
    static std::string d(const engine::TimeSpan& timeSpan);
    static std::string h(const engine::TimeSpan& timeSpan);
    static std::string m(const engine::TimeSpan& timeSpan);
    static std::string s(const engine::TimeSpan& timeSpan);

    // dd/MM/yyyy hh:mm:ss (the year never padded).
    static std::string NormalFormat(const engine::DateTime& dateTime);
    // NormalFormat without the trailing fields that are zero: dd/MM/yyyy hh:mm, dd/MM/yyyy hh + "h", or
    // dd/MM/yyyy.
    static std::string SimplifyFormat(const engine::DateTime& dateTime);
    // yyyy_MM_dd_hh_mm_ss.
    static std::string FileNameFormat(const engine::DateTime& dateTime);
    static std::string ddMMyyyy(const engine::DateTime& dateTime, std::string_view midDate);
    // NormalFormat + " - " + the kind's name; for a UTC or local date-time then " - Local: " + the local
    // form + ", Utc: " + the UTC form.
    static std::string FullLogFormat(const engine::DateTime& dateTime);
    static std::string MonthString(const engine::DateTime& dateTime) { return MonthString(dateTime.Month()); }
    // "January" to "December"; "???" outside 1-12.
    static std::string MonthString(int32_t month);
    // The ordinal suffix of the day: "st", "nd", "rd" for days 1 to 3, "th" for every other day.
    static std::string th(const engine::DateTime& dateTime) { return th(dateTime.Day()); }
    static std::string th(int32_t day);
    // One text for a date and the dates that differ from it in a single field, as 05/03/2024-2025
    // (the same day in two years) or 05/03/2024 14-16h:30m; dates that differ in more than one field
    // are listed whole.
    static std::string MergeFormat(const engine::DateTime& date, const std::vector<engine::DateTime>& others);

    // Countdown texts: more than one day gives days + "D " + hours + "Hrs" (2D 5Hrs); otherwise
    // hhmmss(span, " : ") (5 : 03 : 09). Negative spans are not clamped.
    static std::string DHrs_or_hhmmss(const engine::TimeSpan& timeSpan);
    // Whole total hours (not limited to 24) + middle + mm + middle + ss.
    static std::string hhmmss(const engine::TimeSpan& timeSpan, std::string_view middle);
    // Whole total days + middleD + hh + middle + mm + middle + ss.
    static std::string ddhhmmss(const engine::TimeSpan& timeSpan, std::string_view middleD,
                                std::string_view middle);
    // Whole total hours + "H " + mm + "M".
    static std::string nHmm(const engine::TimeSpan& timeSpan);

    // The time of day as far as it is not zero: space + hh:mm:ss, space + hh:mm + "m", space + hh + "h",
    // or the empty text (with midTime between the fields).
    static std::string tryTime(const engine::DateTime& dateTime, std::string_view midTime,
                               std::string_view space);
    // mid + mm + mid + ss, mid + mm + afterMm, or empty, as far as seconds and minutes are not zero.
    static std::string tryMmss(const engine::DateTime& dateTime, std::string_view mid,
                               std::string_view afterMm);
    // mid + ss + after when the seconds are not zero; else empty.
    static std::string trySs(const engine::DateTime& dateTime, std::string_view mid, std::string_view after);
    // mid + mm when the minutes are not zero; else empty.
    static std::string tryMm(const engine::DateTime& dateTime, std::string_view mid);
};

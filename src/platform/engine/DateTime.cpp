/*
 * Converts between a single tick count and calendar fields, and between UTC and the zone's wall
 * clock. Field constructors reach ticks through DaysFromCivil and the getters come back through
 * CivilFromDays, so the two must keep the same day numbering. Construction and arithmetic hold the
 * count within 0 to MaxTicks, which is why the getters can divide without caring about negative
 * values. Zone conversions go through Unix seconds and the C library, and clamp at the ends of the
 * range where arithmetic throws.
 */
#include "platform/engine/DateTime.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <stdexcept>

#include "platform/engine/Clock.h"

namespace engine {
namespace {

struct Civil {
    int32_t year;
    int32_t month;
    int32_t day;
};

// Days since 0001-01-01 of a proleptic Gregorian date, counting in 400-year eras that start on 1 March
// so that the leap day falls at the end of a year.
int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day) {
    // January and February count as the end of the previous year, so 0001-01-01 has y = 0.
    int64_t y = year - (month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted first to round down: y = -1
    // gives era -1, not 0.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yearOfEra = y - era * 400;
    // Months run from March = 0 to February = 11, and (153 * m + 2) / 5 is the number of days
    // before month m: 31 for April, 61 for May, 306 for January. 0001-01-01 thus gets 306, which
    // the final -306 turns into day 0.
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 0000-03-01 is day -306 of the count.
    return era * 146097 + dayOfEra - 306;
}

// The inverse of DaysFromCivil, with the same shift of 306 days and the same March-based years.
Civil CivilFromDays(int64_t days) {
    int64_t z = days + 306;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365. On an era's last day, 146096, this gives
    // (146096 - 100 + 4 - 1) / 365 = 399, where a plain division would give 400.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 /
    // 153 = 1, April.
    int64_t mp = (5 * dayOfYear + 2) / 153;
    auto day = static_cast<int32_t>(dayOfYear - (153 * mp + 2) / 5 + 1);
    auto month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    auto year = static_cast<int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

Civil CivilOf(int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay);
}

[[noreturn]] void ThrowInvalid(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                               int32_t second, int32_t millisecond) {
    char text[128];
    std::snprintf(text, sizeof text, "Invalid date-time: year %d, month %d, day %d, %d:%d:%d.%d", year, month,
                  day, hour, minute, second, millisecond);
    throw std::out_of_range(text);
}

// Takes 128 bits so that a sum too large for int64_t arrives here intact and is rejected, not
// wrapped.
int64_t CheckedTicks(__int128 ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::out_of_range("DateTime out of range");
    return static_cast<int64_t>(ticks);
}

// Rounds down where / rounds towards zero: FloorDiv(-1, 12) is -1. Times before 1970 and negative
// month totals depend on it.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The zone's offset from UTC, in seconds, at an instant given in Unix seconds.
int64_t OffsetAt(std::time_t unixSeconds) {
    std::tm fields{};
    // A failed lookup counts as offset 0, so the time is then treated as UTC.
    if (!localtime_r(&unixSeconds, &fields)) return 0;
    return fields.tm_gmtoff;
}

// The Unix seconds at which the zone's wall clock reads `fields` with the given daylight flag, when it
// ever does.
bool Interpret(const std::tm& wall, int isDst, std::time_t& result) {
    // mktime normalises the fields it is given, so it works on a copy and `wall` stays intact for
    // the comparison below.
    std::tm fields = wall;
    fields.tm_isdst = isDst;
    // -1 is also a valid result, one second before the epoch, so errno has to tell it from a
    // failure.
    errno = 0;
    std::time_t t = std::mktime(&fields);
    if (t == static_cast<std::time_t>(-1) && errno != 0) return false;
    std::tm check{};
    if (!localtime_r(&t, &check)) return false;
    // Set even when the comparison then fails, so callers must go by the return value. mktime
    // accepts a flag that does not fit the date and shifts the time: noon in summer read as
    // standard time comes back as 13:00 where daylight time adds an hour, and is refused.
    result = t;
    return check.tm_year == wall.tm_year && check.tm_mon == wall.tm_mon && check.tm_mday == wall.tm_mday &&
           check.tm_hour == wall.tm_hour && check.tm_min == wall.tm_min && check.tm_sec == wall.tm_sec;
}

}  // namespace

std::string_view KindName(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Utc:
            return "Utc";
        case DateTimeKind::Local:
            return "Local";
        case DateTimeKind::Unspecified:
            break;
    }
    return "Unspecified";
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(CheckedTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind)
    : kind_(kind) {
    // The month is tested before DaysInMonth is called, as that would throw by itself with a
    // message lacking the real day and time.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        ThrowInvalid(year, month, day, hour, minute, second, millisecond);
    ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    auto sinceEpoch = Clock::Now().time_since_epoch();
    // Floors to whole 100 ns ticks, so instants before 1970 also round to the earlier tick.
    auto ticks = std::chrono::floor<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return DateTime(UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

bool DateTime::IsLeapYear(int32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || year < 1 || year > 9999) ThrowInvalid(year, month, 1, 0, 0, 0, 0);
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int32_t DateTime::Year() const {
    return CivilOf(ticks_).year;
}

int32_t DateTime::Month() const {
    return CivilOf(ticks_).month;
}

int32_t DateTime::Day() const {
    return CivilOf(ticks_).day;
}

int32_t DateTime::DayOfYear() const {
    int64_t days = ticks_ / TimeSpan::TicksPerDay;
    return static_cast<int32_t>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1) + 1);
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    return DateTime(CheckedTicks(__int128{ticks_} + ticks), kind_);
}

DateTime DateTime::AddMonths(int32_t months) const {
    Civil c = CivilOf(ticks_);
    // Counts months from year 0. 31 January 2024 plus 1 gives 24289, hence year 2024 and month 2,
    // and the day drops to 29; January 2023 minus 1 gives 24275, December 2022.
    int64_t total = int64_t{c.year} * 12 + (c.month - 1) + months;
    int64_t year = FloorDiv(total, 12);
    // Checked in 64 bits, before the year is narrowed for the calls below.
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime out of range");
    auto month = static_cast<int32_t>(total - year * 12 + 1);
    int32_t day = std::min(c.day, DaysInMonth(static_cast<int32_t>(year), month));
    return DateTime(DaysFromCivil(static_cast<int32_t>(year), month, day) * TimeSpan::TicksPerDay +
                        ticks_ % TimeSpan::TicksPerDay,
                    kind_);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    int64_t unixSeconds = FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
    __int128 local = __int128{ticks_} +
                     __int128{OffsetAt(static_cast<std::time_t>(unixSeconds))} * TimeSpan::TicksPerSecond;
    // Clamped, so 0001-01-01 00:30 UTC in a zone an hour behind becomes the first tick and does
    // not throw.
    return DateTime(static_cast<int64_t>(std::clamp<__int128>(local, 0, MaxTicks)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    Civil c = CivilOf(ticks_);
    std::tm wall{};
    // std::tm counts years from 1900 and months from 0.
    wall.tm_year = c.year - 1900;
    wall.tm_mon = c.month - 1;
    wall.tm_mday = c.day;
    wall.tm_hour = Hour();
    wall.tm_min = Minute();
    wall.tm_sec = Second();
    // Standard time first: it wins where the wall clock shows the time twice, and it also serves where
    // the clock skips the time.
    std::time_t standard = 0;
    std::time_t daylight = 0;
    std::time_t chosen = 0;
    bool standardFits = Interpret(wall, 0, standard);
    if (standardFits) {
        chosen = standard;
    } else if (Interpret(wall, 1, daylight)) {
        chosen = daylight;
    } else {
        // Skipped by a change: the standard offset, taken from the instant just before the gap.
        int64_t asUtc = FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
        // asUtc reads the wall clock as if it were UTC, so it misses the real instant by the
        // zone's offset; a day either way lands on both sides of the change. With offsets of 1 and
        // 2 hours, a skipped 02:30 takes the smaller and becomes 01:30 UTC.
        int64_t before = OffsetAt(static_cast<std::time_t>(asUtc - 86400));
        int64_t after = OffsetAt(static_cast<std::time_t>(asUtc + 86400));
        chosen = static_cast<std::time_t>(asUtc - std::min(before, after));
    }
    // std::tm holds whole seconds, so the fraction is added back from the original ticks.
    __int128 utc = __int128{UnixEpochTicks} + __int128{chosen} * TimeSpan::TicksPerSecond +
                   ticks_ % TimeSpan::TicksPerSecond;
    return DateTime(static_cast<int64_t>(std::clamp<__int128>(utc, 0, MaxTicks)), DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
    Civil c = CivilOf(ticks_);
    char text[40];
    // The remainder within a second is below 10,000,000, so seven padded digits show it exactly.
    // Local and unspecified values print alike.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%s", c.year, c.month, c.day, Hour(),
                  Minute(), Second(), static_cast<int>(ticks_ % TimeSpan::TicksPerSecond),
                  kind_ == DateTimeKind::Utc ? "Z" : "");
    return text;
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) {
    return out << value.ToString();
}

}  // namespace engine

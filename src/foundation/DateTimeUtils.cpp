/*
 * Converts between Unix seconds and tick-based date-times, compares and replaces calendar fields,
 * and builds display texts. Conversions to Unix seconds subtract the epoch's ticks, divide by the
 * ticks of a second and keep the low 32 bits. The texts grow in layers: Pad2 and Plain write
 * numbers, the short field methods pick the number, and the longer formats join those pieces.
 * MergeFormat sits on top and chooses its layout by comparing fields. Nothing is kept between
 * calls.
 */
#include "foundation/DateTimeUtils.h"

#include <algorithm>
#include <array>
#include <cstdlib>

using engine::DateTime;
using engine::TimeSpan;

namespace {

// The sign is taken off before padding, so -5 becomes "-05"; padding "-5" as it stands would add
// nothing, since it already has two characters.
std::string Pad2(int64_t n) {
    std::string digits = std::to_string(std::llabs(n));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

std::string Plain(int64_t n) {
    return std::to_string(n);
}

// Going through uint32_t drops the high bits: 2147483648 comes out as -2147483648.
int32_t LowBits(int64_t seconds) {
    return static_cast<int32_t>(static_cast<uint32_t>(seconds));
}

// Division in C++ truncates toward zero, so one is taken off when there is a remainder and the
// signs differ: -5 / 10 gives 0, then -1. The divisor must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The six calendar fields in MergeFormat's order.
std::array<int32_t, 6> Fields(const DateTime& t) {
    return {t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second()};
}

// Every one of `others` differs from `date` in field `index` and agrees in the five others.
bool AllDifferOnlyIn(const DateTime& date, const std::vector<DateTime>& others, size_t index) {
    auto base = Fields(date);
    return std::all_of(others.begin(), others.end(), [&](const DateTime& other) {
        auto fields = Fields(other);
        for (size_t i = 0; i < fields.size(); ++i) {
            // A field has to differ exactly when it is the chosen one, so a date equal to the base
            // fails for every index. An empty list passes for every index.
            if ((fields[i] != base[i]) != (i == index)) return false;
        }
        return true;
    });
}

}  // namespace

int32_t DateTimeUtils::ToUnixTimeUTC(const DateTime& dateTime) {
    DateTime utc = dateTime.ToUniversalTime();
    if (dateTime.Kind() != engine::DateTimeKind::Utc) {
        // The platform takes a wall-clock time that a change back shows twice at its second showing;
        // the earlier instant is the one with the offset in force a day before.
        const auto offsetAt = [](const DateTime& instant) {
            // The zone's offset at that instant: local ticks minus UTC ticks.
            return instant.ToLocalTime().Ticks() - instant.Ticks();
        };
        // Positive when the offset fell during the day before. With a change from +2h to +1h,
        // shift is one hour.
        const int64_t shift = offsetAt(utc.AddTicks(-TimeSpan::TicksPerDay)) - offsetAt(utc);
        // The second test keeps the subtraction below from going under tick zero.
        if (shift > 0 && utc.Ticks() >= shift) {
            const DateTime earlier = utc.AddTicks(-shift);
            // The earlier instant counts only if it shows the same wall-clock time. After that
            // change, 02:30 first reads as 01:30 UTC; an hour earlier, 00:30 UTC also shows 02:30
            // and is taken. For 10:00 the same day, the earlier instant shows 09:00, so utc stays.
            if (earlier.ToLocalTime().Ticks() == dateTime.Ticks()) utc = earlier;
        }
    }
    // Rounding down matters before 1970: half a second before the epoch is second -1, not 0.
    return LowBits(FloorDiv(utc.Ticks() - DateTime::UnixEpochTicks, kTicksPerSecond));
}

int32_t DateTimeUtils::ToUnixTimeExact(const DateTime& dateTime) {
    // The ticks are used unconverted and the division is the plain one, so half a second before
    // 1970 gives 0 where ToUnixTimeUTC gives -1 for a UTC time.
    return LowBits((dateTime.Ticks() - DateTime::UnixEpochTicks) / kTicksPerSecond);
}

DateTime DateTimeUtils::FromUnixTimeToUTC(int32_t epoch) {
    return DateTime(DateTime::UnixEpochTicks + int64_t{epoch} * kTicksPerSecond, engine::DateTimeKind::Utc);
}

DateTime DateTimeUtils::FromUnixTimeToLocal(int32_t epoch) {
    return FromUnixTimeToUTC(epoch).ToLocalTime();
}

int32_t DateTimeUtils::NowAsUnixTimeUTC() {
    return ToUnixTimeUTC(DateTime::UtcNow());
}

bool DateTimeUtils::IsSameDate(const DateTime& dateTime, const DateTime& other) {
    // Comparing ticks leaves the kind out: a UTC and a local date-time with equal date fields
    // match.
    return dateTime.Date().Ticks() == other.Date().Ticks();
}

bool DateTimeUtils::IsSameLocalDate(const DateTime& dateTime, const DateTime& other) {
    return IsSameDate(dateTime.ToLocalTime(), other.ToLocalTime());
}

bool DateTimeUtils::IsSameLocalDay(const DateTime& date, const DateTime& otherDate) {
    return date.ToLocalTime().Day() == otherDate.ToLocalTime().Day();
}

bool DateTimeUtils::IsSameLocalMonth(const DateTime& date, const DateTime& otherDate) {
    return date.ToLocalTime().Month() == otherDate.ToLocalTime().Month();
}

bool DateTimeUtils::IsTime(const DateTime& dateTime, const DateTime& other) {
    return dateTime.Hour() == other.Hour() && dateTime.Minute() == other.Minute() &&
           dateTime.Second() == other.Second();
}

bool DateTimeUtils::IsDateTime(const DateTime& dateTime, const DateTime& other) {
    return IsSameDate(dateTime, other) && IsTime(dateTime, other);
}

DateTime DateTimeUtils::Trim(const DateTime& dateTime, int64_t roundTicks) {
    // The remainder is taken off, so 25 ticks with roundTicks 10 give 20. roundTicks is a divisor
    // and must not be zero.
    return DateTime(dateTime.Ticks() - dateTime.Ticks() % roundTicks, dateTime.Kind());
}

DateTime DateTimeUtils::NewDay(const DateTime& dateTime, int32_t newDay) {
    // The date is built at midnight first, then the old time of day is added back, fractions of a
    // second included.
    return DateTime(dateTime.Year(), dateTime.Month(), newDay, dateTime.Kind()).Add(dateTime.TimeOfDay());
}

DateTime DateTimeUtils::NewMonth(const DateTime& dateTime, int32_t newMonth) {
    // The day stays as it is, so moving 31 January to month 2 asks for 31 February and throws.
    return DateTime(dateTime.Year(), newMonth, dateTime.Day(), dateTime.Kind()).Add(dateTime.TimeOfDay());
}

std::string DateTimeUtils::dd(const DateTime& dateTime) {
    return Pad2(dateTime.Day());
}
std::string DateTimeUtils::MM(const DateTime& dateTime) {
    return Pad2(dateTime.Month());
}
std::string DateTimeUtils::hh(const DateTime& dateTime) {
    return Pad2(dateTime.Hour());
}
std::string DateTimeUtils::mm(const DateTime& dateTime) {
    return Pad2(dateTime.Minute());
}
std::string DateTimeUtils::ss(const DateTime& dateTime) {
    return Pad2(dateTime.Second());
}
std::string DateTimeUtils::YYYY(const DateTime& dateTime) {
    return Plain(dateTime.Year());
}
std::string DateTimeUtils::h(const DateTime& dateTime) {
    return Plain(dateTime.Hour());
}
std::string DateTimeUtils::m(const DateTime& dateTime) {
    return Plain(dateTime.Minute());
}
std::string DateTimeUtils::s(const DateTime& dateTime) {
    return Plain(dateTime.Second());
}

std::string DateTimeUtils::dd(const TimeSpan& timeSpan) {
    return Pad2(timeSpan.Days());
}
std::string DateTimeUtils::hh(const TimeSpan& timeSpan) {
    return Pad2(timeSpan.Hours());
}
std::string DateTimeUtils::mm(const TimeSpan& timeSpan) {
    return Pad2(timeSpan.Minutes());
}
std::string DateTimeUtils::ss(const TimeSpan& timeSpan) {
    return Pad2(timeSpan.Seconds());
}
std::string DateTimeUtils::d(const TimeSpan& timeSpan) {
    return Plain(timeSpan.Days());
}
std::string DateTimeUtils::h(const TimeSpan& timeSpan) {
    return Plain(timeSpan.Hours());
}
std::string DateTimeUtils::m(const TimeSpan& timeSpan) {
    return Plain(timeSpan.Minutes());
}
std::string DateTimeUtils::s(const TimeSpan& timeSpan) {
    return Plain(timeSpan.Seconds());
}

std::string DateTimeUtils::NormalFormat(const DateTime& t) {
    return ddMMyyyy(t, "/") + " " + hh(t) + ":" + mm(t) + ":" + ss(t);
}

std::string DateTimeUtils::SimplifyFormat(const DateTime& t) {
    // The smallest field is tested first, so a zero minute is still written when seconds follow:
    // 14:00:05 prints in full, while 14:00:00 ends in "14h".
    if (t.Second() != 0) return NormalFormat(t);
    if (t.Minute() != 0) return ddMMyyyy(t, "/") + " " + hh(t) + ":" + mm(t);
    if (t.Hour() != 0) return ddMMyyyy(t, "/") + " " + hh(t) + "h";
    return ddMMyyyy(t, "/");
}

std::string DateTimeUtils::FileNameFormat(const DateTime& t) {
    // With the year first and the other fields padded, names sort in time order as long as the
    // years have equally many digits.
    return YYYY(t) + "_" + MM(t) + "_" + dd(t) + "_" + hh(t) + "_" + mm(t) + "_" + ss(t);
}

std::string DateTimeUtils::ddMMyyyy(const DateTime& t, std::string_view midDate) {
    std::string mid(midDate);
    return dd(t) + mid + MM(t) + mid + YYYY(t);
}

std::string DateTimeUtils::FullLogFormat(const DateTime& t) {
    std::string text = NormalFormat(t) + " - " + std::string(engine::KindName(t.Kind()));
    // An unspecified time does not say which zone it belongs to, so its local and UTC forms are
    // left out.
    if (!IsUnspecified(t))
        text += " - Local: " + NormalFormat(t.ToLocalTime()) + ", Utc: " + NormalFormat(t.ToUniversalTime());
    return text;
}

std::string DateTimeUtils::MonthString(int32_t month) {
    static constexpr std::array<std::string_view, 12> kNames = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    // Checked before the lookup, because month - 1 is used as an array index.
    if (month < 1 || month > 12) return "???";
    return std::string(kNames[month - 1]);
}

std::string DateTimeUtils::th(int32_t day) {
    switch (day) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

// Tries each field in turn, from year to second, and writes the differing field as a dash-joined
// run in list order. With a non-empty list at most one test can pass; with an empty one the first
// passes and the date is written alone.
std::string DateTimeUtils::MergeFormat(const DateTime& date, const std::vector<DateTime>& others) {
    auto each = [&](auto piece) {
        std::string text;
        for (const DateTime& other : others) text += piece(other);
        return text;
    };
    const DateTime& D = date;
    if (AllDifferOnlyIn(D, others, 0))
        return ddMMyyyy(D, "/") + each([](const DateTime& o) { return "-" + YYYY(o); }) +
               tryTime(D, ":", " ");
    // 05/03/2024 and 05/04/2024 give 05/03-04/2024.
    if (AllDifferOnlyIn(D, others, 1))
        return dd(D) + "/" + MM(D) + each([](const DateTime& o) { return "-" + MM(o); }) + "/" + YYYY(D) +
               tryTime(D, ":", " ");
    if (AllDifferOnlyIn(D, others, 2))
        return dd(D) + each([](const DateTime& o) { return "-" + dd(o); }) + "/" + MM(D) + "/" + YYYY(D) +
               tryTime(D, ":", " ");
    if (AllDifferOnlyIn(D, others, 3))
        return ddMMyyyy(D, "/") + " " + h(D) + each([](const DateTime& o) { return "-" + h(o); }) + "h" +
               tryMmss(D, ":", "m");
    // Minutes are written unpadded here: 14:05 and 14:30 give "14h5-30m", and shared seconds of 7
    // add "07s".
    if (AllDifferOnlyIn(D, others, 4))
        return ddMMyyyy(D, "/") + " " + hh(D) + "h" + m(D) +
               each([](const DateTime& o) { return "-" + m(o); }) + "m" + trySs(D, "", "s");
    if (AllDifferOnlyIn(D, others, 5))
        return ddMMyyyy(D, "/") + " " + hh(D) + ":" + mm(D) + ":" + s(D) +
               each([](const DateTime& o) { return "-" + s(o); });
    // Reached when several fields differ, when the list mixes differing fields, or when it repeats
    // the date itself.
    return SimplifyFormat(D) + each([](const DateTime& o) { return " - " + SimplifyFormat(o); });
}

std::string DateTimeUtils::DHrs_or_hhmmss(const TimeSpan& timeSpan) {
    // Exactly one day is not more than one, so it shows as 24 : 00 : 00.
    if (timeSpan.TotalDays() > 1) return d(timeSpan) + "D " + h(timeSpan) + "Hrs";
    return hhmmss(timeSpan, " : ");
}

std::string DateTimeUtils::hhmmss(const TimeSpan& timeSpan, std::string_view middle) {
    std::string mid(middle);
    // Hours come from the total ticks, since the hours component starts again at 24: 26 hours
    // print as 26, not 02.
    return Plain(timeSpan.Ticks() / TimeSpan::TicksPerHour) + mid + mm(timeSpan) + mid + ss(timeSpan);
}

std::string DateTimeUtils::ddhhmmss(const TimeSpan& timeSpan, std::string_view middleD,
                                    std::string_view middle) {
    std::string mid(middle);
    // 26 hours, 3 minutes and 9 seconds with "D " and ":" give 1D 02:03:09.
    return Plain(timeSpan.Ticks() / TimeSpan::TicksPerDay) + std::string(middleD) + hh(timeSpan) + mid +
           mm(timeSpan) + mid + ss(timeSpan);
}

std::string DateTimeUtils::nHmm(const TimeSpan& timeSpan) {
    // Seconds are dropped, not rounded: 59 seconds show as 0H 00M.
    return Plain(timeSpan.Ticks() / TimeSpan::TicksPerHour) + "H " + mm(timeSpan) + "M";
}

std::string DateTimeUtils::tryTime(const DateTime& t, std::string_view midTime, std::string_view space) {
    std::string mid(midTime);
    std::string lead(space);
    // Only the forms without seconds end in a unit letter: " 14:30:05", " 14:30m", " 14h". At
    // midnight even the leading space is left out.
    if (t.Second() != 0) return lead + hh(t) + mid + mm(t) + mid + ss(t);
    if (t.Minute() != 0) return lead + hh(t) + mid + mm(t) + "m";
    if (t.Hour() != 0) return lead + hh(t) + "h";
    return "";
}

std::string DateTimeUtils::tryMmss(const DateTime& t, std::string_view mid, std::string_view afterMm) {
    std::string between(mid);
    // The hour is left to the caller. Zero minutes are still written before seconds, as in
    // ":00:05".
    if (t.Second() != 0) return between + mm(t) + between + ss(t);
    if (t.Minute() != 0) return between + mm(t) + std::string(afterMm);
    return "";
}

std::string DateTimeUtils::trySs(const DateTime& t, std::string_view mid, std::string_view after) {
    if (t.Second() != 0) return std::string(mid) + ss(t) + std::string(after);
    return "";
}

std::string DateTimeUtils::tryMm(const DateTime& t, std::string_view mid) {
    if (t.Minute() != 0) return std::string(mid) + mm(t);
    return "";
}

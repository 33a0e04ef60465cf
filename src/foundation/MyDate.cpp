/*
 * Turns calendar values into a count of seconds and answers date questions from views built out of
 * that count. The calendar constructors and both parsers reduce their input to the seconds field
 * through DateTimeUtils. Readers go through DateLocal or DateUTC, which call CheckViews before
 * using a stored view. Methods that derive another date work on the local view and wrap the result
 * in a new MyDate.
 */
#include "foundation/MyDate.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "foundation/DateTimeUtils.h"
#include "foundation/LogUtils.h"
#include "foundation/StringUtils.h"

using engine::DateTime;
using engine::DateTimeKind;

MyDate::MyDate(const DateTime& dateTime) : time(DateTimeUtils::ToUnixTimeUTC(dateTime)) {}

MyDate::MyDate(int32_t year, int32_t month, int32_t day, bool isUTC) {
    try {
        time = DateTimeUtils::ToUnixTimeUTC(
            DateTime(year, month, day, isUTC ? DateTimeKind::Utc : DateTimeKind::Local));
    } catch (const std::out_of_range&) {
        LogUtils::LogError("Cannot create MyDate: year: " + std::to_string(year) +
                           ", month: " + std::to_string(month) + ", day: " + std::to_string(day));
        throw;
    }
}

MyDate MyDate::Now() {
    return MyDate(DateTimeUtils::NowAsUnixTimeUTC());
}

MyDate MyDate::From_y_m_d(std::string_view dateString, std::string_view delimiter) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // An empty delimiter has to be kept out: find would match it at start without moving on, and
    // the loop would never end. The whole text then becomes a single part.
    for (size_t at; !delimiter.empty() && (at = dateString.find(delimiter, start)) != std::string_view::npos;
         start = at + delimiter.size())
        parts.push_back(dateString.substr(start, at - start));
    parts.push_back(dateString.substr(start));
    auto part = [&](size_t i) {
        if (i >= parts.size())
            throw std::out_of_range("Index was outside the bounds of the array: index " + std::to_string(i) +
                                    ", length " + std::to_string(parts.size()));
        return StringUtils::ToInt(parts[i]);
    };
    // Parts after the third are ignored: "2024/12/25/7" with "/" reads as 25 December 2024.
    int32_t year = part(0);
    int32_t month = part(1);
    int32_t day = part(2);
    return MyDate(year, month, day, false);
}

MyDate MyDate::From_yyyy_mm_dd(std::string_view dateString) {
    if (dateString.size() < 7)
        throw std::out_of_range("Cannot read a yyyy_mm_dd date from \"" + std::string(dateString) + "\"");
    // Separators are skipped by position and not checked: "2024-12-25" gives 2024, then 12 from
    // index 5, then 25 from the end.
    int32_t year = StringUtils::ToInt(dateString.substr(0, 4));
    int32_t month = StringUtils::ToInt(dateString.substr(5, 2));
    int32_t day = StringUtils::ToInt(dateString.substr(dateString.size() - 2));
    return MyDate(year, month, day, false);
}

void MyDate::CheckViews() const {
    // Both values start at 0, so a new unset date returns here with its flags still false, and its
    // views are built on first use.
    if (_viewsTime == time) return;
    _dateLocalSet = false;
    _dateUtcSet = false;
    _viewsTime = time;
}

const DateTime& MyDate::DateLocal() const {
    CheckViews();
    if (!_dateLocalSet) {
        _dateLocal = DateTimeUtils::FromUnixTimeToLocal(time);
        _dateLocalSet = true;
    }
    // The reference points into this object, so it must not outlive the date, and its value
    // changes if the view is rebuilt.
    return _dateLocal;
}

const DateTime& MyDate::DateUTC() const {
    CheckViews();
    if (!_dateUtcSet) {
        _dateUtc = DateTimeUtils::FromUnixTimeToUTC(time);
        _dateUtcSet = true;
    }
    return _dateUtc;
}

int32_t MyDate::NDayOfMonth() const {
    return DateTimeUtils::GetNDayOfMonth(DateLocal());
}

int MyDate::Sign(const DateTime& otherLocal) const {
    // The 64-bit tick difference is reduced to -1, 0 or 1 because narrowing it to int could lose
    // its sign.
    int64_t difference = (DateLocal() - otherLocal).Ticks();
    return difference > 0 ? 1 : difference < 0 ? -1 : 0;
}

bool MyDate::SameDate(const DateTime& otherLocal) const {
    return DateTimeUtils::IsSameDate(DateLocal(), otherLocal);
}

float MyDate::SecondsToOtherDate(const MyDate& other) const {
    // A float holds every whole second exactly only up to 16777216, about 194 days; longer gaps
    // are rounded.
    return static_cast<float>(std::abs(MinusWith(other).TotalSeconds()));
}

int32_t MyDate::DayDifferencesToOtherDate(const MyDate& other) const {
    // Both sides go to local midnight first, so 23:50 and 00:10 the next day count as 1 although
    // only 20 minutes apart.
    return std::abs(static_cast<int32_t>(Normalize().MinusWith(other.Normalize()).TotalDays()));
}

MyDate MyDate::NewDay(int32_t day) const {
    return MyDate(DateTimeUtils::NewDay(DateLocal(), day));
}

MyDate MyDate::NewMonth(int32_t month) const {
    return MyDate(DateTimeUtils::NewMonth(DateLocal(), month));
}

MyDate MyDate::Normalize() const {
    return MyDate(DateTimeUtils::ToZeroTime(DateLocal()));
}

MyDate MyDate::NormalizeToSeconds() const {
    return MyDate(DateTimeUtils::TrimToSeconds(DateLocal()));
}

std::string MyDate::SimplifyFormat() const {
    return DateTimeUtils::SimplifyFormat(DateLocal());
}

std::string MyDate::NormalFormat() const {
    return DateTimeUtils::NormalFormat(DateLocal());
}

std::string MyDate::FileNameFormat() const {
    return DateTimeUtils::FileNameFormat(DateLocal());
}

std::string MyDate::FullLogFormat() const {
    return "Local: " + DateTimeUtils::NormalFormat(DateLocal()) +
           " - UTC: " + DateTimeUtils::NormalFormat(DateUTC());
}

std::string MyDate::MergeFormat(const std::vector<MyDate>& others) const {
    std::vector<DateTime> views;
    views.reserve(others.size());
    for (const MyDate& other : others) views.push_back(other.DateLocal());
    return DateTimeUtils::MergeFormat(DateLocal(), views);
}

std::string MyDate::dd() const {
    return DateTimeUtils::dd(DateLocal());
}

std::string MyDate::MM() const {
    return DateTimeUtils::MM(DateLocal());
}

std::string MyDate::YYYY() const {
    return DateTimeUtils::YYYY(DateLocal());
}

std::string MyDate::ddMMyyyy(std::string_view middle) const {
    return DateTimeUtils::ddMMyyyy(DateLocal(), middle);
}

std::string MyDate::yyyy_mm_dd(std::string_view middle) const {
    // Copied into a std::string so that operator+ can join it with the other parts.
    std::string mid(middle);
    return YYYY() + mid + MM() + mid + dd();
}

std::string MyDate::MonthString() const {
    return DateTimeUtils::MonthString(DateLocal());
}

std::string MyDate::th() const {
    return DateTimeUtils::th(DateLocal());
}

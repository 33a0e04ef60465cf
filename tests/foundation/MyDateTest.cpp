/*
 * Checks MyDate, a date kept as whole Unix seconds and viewed in local time or UTC. Tests build
 * dates from calendar fields, compare, shift or format them, and check the result against known
 * seconds or texts. The process time zone is shared state: the fixture sets New York, and some
 * tests put another zone on top for their own scope. Two kinds of arithmetic are kept apart, since
 * days and months follow the wall clock while hours, minutes and seconds follow elapsed time. The
 * last tests cover the saved form and the calendar views a date remembers once they are read.
 */
#include "foundation/MyDate.h"

#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "platform/json/Json.h"
#include "support/LogCapture.h"
#include "support/TimeZoneScope.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using testing_support::LogCapture;
using testing_support::TimeZoneScope;

namespace {

// All in New York time unless a test says otherwise: 10 March 2024 has 23 hours, 3 November 25.
class MyDateTest : public ::testing::Test {
protected:
    static MyDate Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return MyDate(DateTime(y, mo, d, h, mi, s, DateTimeKind::Local));
    }
    static MyDate Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return MyDate(DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc));
    }

    // As a fixture member it exists before the test body starts and outlives it, so a second
    // TimeZoneScope declared inside a test is destroyed before this one.
    TimeZoneScope zone{TimeZoneScope::kNewYork};
};

TEST_F(MyDateTest, ZeroSecondsIsTheUnsetDate) {
    EXPECT_TRUE(MyDate().IsInvalid());
    EXPECT_TRUE(MyDate::Invalid().IsInvalid());
    // Zero is reserved as the unset mark, so the exact start of 1970 can't be stored as a valid
    // date; one second later can.
    EXPECT_FALSE(MyDate(0).IsValid());
    EXPECT_TRUE(MyDate(1).IsValid());
    EXPECT_EQ(MyDate(1709649000).Time(), 1709649000);
}

TEST_F(MyDateTest, ConstructionFromDateTimesAndCalendarDays) {
    EXPECT_EQ(Utc(2024, 3, 5, 14, 30).Time(), 1709649000);
    // New York is five hours behind UTC in early March, so 09:30 there and 14:30 UTC are the same
    // 1709649000.
    EXPECT_EQ(Local(2024, 3, 5, 9, 30).Time(), 1709649000);
    EXPECT_EQ(MyDate(DateTime(2024, 3, 5, 9, 30, 0)).Time(), 1709649000);  // unspecified counts as local
    // The last argument chooses whose midnight is meant: true for UTC, false for local. On this
    // day the two are 18000 seconds, or five hours, apart.
    EXPECT_EQ(MyDate(2024, 3, 10, true).Time(), 1710028800);
    EXPECT_EQ(MyDate(2024, 3, 10, false).Time(), 1710046800);  // 05:00 UTC
    EXPECT_EQ(MyDate(2024, 7, 1, false).Time(), 1719806400);   // 04:00 UTC in summer

    // The 750 ms show that Now() cuts the fraction off; rounding would end in 001.
    engine::Clock::Set(engine::Clock::TimePoint(std::chrono::milliseconds(1709649000750)));
    EXPECT_EQ(MyDate::Now().Time(), 1709649000);
    // The clock is set through static calls and would stay fixed for later tests. The check above
    // is an EXPECT, so this line runs even when it fails.
    engine::Clock::UseSystem();
}

TEST_F(MyDateTest, ImpossibleCalendarDaysAreLoggedAndThrown) {
    struct Case {
        int y, mo, d;
        const char* line;
    };
    // Year, month and day are each out of range once. 30 February fails even though 2024 is a leap
    // year with 29 days.
    for (const Case& c : {Case{2024, 13, 1, "Cannot create MyDate: year: 2024, month: 13, day: 1"},
                          Case{2024, 2, 30, "Cannot create MyDate: year: 2024, month: 2, day: 30"},
                          Case{0, 1, 1, "Cannot create MyDate: year: 0, month: 1, day: 1"}}) {
        // A fresh capture for each case keeps the count at exactly one line per failure.
        LogCapture log;
        EXPECT_THROW(MyDate(c.y, c.mo, c.d, true), std::out_of_range);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.line);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    }
}

TEST_F(MyDateTest, DatesFromTexts) {
    EXPECT_TRUE(MyDate::From_y_m_d("2024/12/25", "/").IsEqual(MyDate(2024, 12, 25, false)));
    EXPECT_TRUE(MyDate::From_y_m_d("2024/3/5", "/").IsEqual(Local(2024, 3, 5)));
    // The separator may be longer than one character, and spaces around the parts are ignored. The
    // next case shows that parts after the third are ignored as well.
    EXPECT_TRUE(MyDate::From_y_m_d(" 2024 :: 3 :: 5 ", "::").IsEqual(Local(2024, 3, 5)));
    EXPECT_TRUE(MyDate::From_y_m_d("2024/3/5/9", "/").IsEqual(Local(2024, 3, 5)));
    EXPECT_TRUE(MyDate::From_yyyy_mm_dd("2024-03-05").IsEqual(Local(2024, 3, 5)));
    // Dash and underscore both separate the parts here, but the fields must be padded to full
    // width: "2024-3-5" throws below.
    EXPECT_TRUE(MyDate::From_yyyy_mm_dd("2024_11_30").IsEqual(Local(2024, 11, 30)));

    LogCapture log;
    EXPECT_THROW(MyDate::From_y_m_d("2024/13/01", "/"), std::out_of_range);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Cannot create MyDate: year: 2024, month: 13, day: 1"});
    // Text that can't be read as a number gives invalid_argument, while a missing part gives
    // out_of_range. Neither is logged, so the count at the end is still the one line from month
    // 13.
    EXPECT_THROW(MyDate::From_y_m_d("2024/x/01", "/"), std::invalid_argument);
    EXPECT_THROW(MyDate::From_y_m_d("2024/12", "/"), std::out_of_range);
    EXPECT_THROW(MyDate::From_y_m_d("2024-12-25", "/"), std::invalid_argument);
    EXPECT_THROW(MyDate::From_yyyy_mm_dd("2024-3-5"), std::invalid_argument);
    EXPECT_THROW(MyDate::From_yyyy_mm_dd("24-3-5"), std::out_of_range);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(MyDateTest, LocalAndUtcFields) {
    // 2024-03-06 02:30 UTC is 21:30 on Tuesday 5 March in New York.
    MyDate evening = Utc(2024, 3, 6, 2, 30);
    EXPECT_EQ(evening.Day(), 5);
    EXPECT_EQ(evening.Month(), 3);
    // 31 days of January, 29 of February and 5 of March make 65.
    EXPECT_EQ(evening.DayOfYear(), 65);
    EXPECT_EQ(evening.DayOfWeek(), engine::DayOfWeek::Tuesday);
    EXPECT_EQ(evening.DayOfWeekInt(), 2);
    // This is the length of the month, not the day in it; February 2024 gives 29 below.
    EXPECT_EQ(evening.NDayOfMonth(), 31);
    EXPECT_EQ(evening.Millis(), 0);
    EXPECT_EQ(evening.UTCDay(), 6);
    EXPECT_EQ(evening.UTCMonth(), 3);
    EXPECT_EQ(evening.DateLocal(), DateTime(2024, 3, 5, 21, 30, 0));
    // The comparison above accepts a value without a kind, so the kind has to be checked on its
    // own.
    EXPECT_EQ(evening.DateLocal().Kind(), DateTimeKind::Local);
    EXPECT_EQ(evening.DateUTC().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Local(2024, 2, 10).NDayOfMonth(), 29);
}

TEST_F(MyDateTest, OrderTests) {
    MyDate start = Local(2024, 3, 5, 10);
    MyDate end = start.AddHours(2);
    MyDate inside = start.AddSeconds(1);
    // The range includes its start and excludes its end, so adjoining ranges never both claim the
    // shared moment.
    EXPECT_TRUE(start.IsBetween(start, end));
    EXPECT_FALSE(end.IsBetween(start, end));
    EXPECT_TRUE(inside.IsBetween(start, end));
    EXPECT_FALSE(start.AddSeconds(-1).IsBetween(start, end));
    EXPECT_TRUE(end.IsLaterThan(start));
    EXPECT_FALSE(start.IsLaterThan(MyDate(start.Time())));
    EXPECT_TRUE(start.IsSoonerThan(end));
    EXPECT_TRUE(start.IsLaterOrEqual(MyDate(start.Time())));
    EXPECT_TRUE(start.IsSoonerOrEqual(MyDate(start.Time())));
    EXPECT_FALSE(end.IsSoonerOrEqual(start));
    EXPECT_TRUE(start.IsEqual(MyDate(start.Time())));
    EXPECT_FALSE(start.IsEqual(inside));

    // Platform date-times are taken to local time first; one without a kind counts as UTC.
    DateTime utcTen(2024, 3, 5, 15, 0, 0, DateTimeKind::Utc);
    EXPECT_TRUE(start.IsEqual(utcTen));
    // Comparisons read a DateTime without a kind as UTC, whereas the MyDate constructor reads it
    // as local. The same value therefore means different instants on the two paths: 15:00 is 10:00
    // New York time here but would be built as 15:00 there.
    EXPECT_TRUE(start.IsEqual(DateTime(2024, 3, 5, 15, 0, 0)));
    EXPECT_TRUE(start.IsEqual(DateTime(2024, 3, 5, 10, 0, 0, DateTimeKind::Local)));
    EXPECT_TRUE(end.IsLaterThan(utcTen));
    EXPECT_TRUE(start.IsSoonerThan(utcTen.AddSeconds(1)));
    EXPECT_TRUE(start.IsLaterOrEqual(utcTen));
    EXPECT_TRUE(start.IsSoonerOrEqual(utcTen));
    EXPECT_TRUE(inside.IsBetween(utcTen, utcTen.AddHours(1)));
    // The end is 12:00 local and utcTen becomes 10:00 local, leaving two hours.
    EXPECT_EQ(end.MinusWith(utcTen), TimeSpan(2, 0, 0));
}

TEST_F(MyDateTest, DaysEndAtLocalMidnight) {
    MyDate beforeMidnight = Local(2024, 3, 5, 23, 59, 59);
    MyDate afterMidnight = beforeMidnight.AddSeconds(1);
    EXPECT_FALSE(beforeMidnight.IsSameDate(afterMidnight));
    EXPECT_TRUE(beforeMidnight.IsNotSameDate(afterMidnight));
    // Calendar days are counted, not spans of 24 hours: one second across midnight is a day, while
    // 23 hours inside one date are none. The result is positive in either direction.
    EXPECT_EQ(beforeMidnight.DayDifferencesToOtherDate(afterMidnight), 1);
    EXPECT_EQ(afterMidnight.DayDifferencesToOtherDate(beforeMidnight), 1);

    MyDate early = Local(2024, 3, 5, 0, 30);
    MyDate late = early.AddHours(23);
    EXPECT_TRUE(early.IsSameDate(late));
    EXPECT_EQ(early.DayDifferencesToOtherDate(late), 0);
    EXPECT_EQ(early.DayDifferencesToOtherDate(Local(2024, 4, 4, 23)), 30);
    // Across the 23-hour day.
    EXPECT_EQ(Local(2024, 3, 9, 23).DayDifferencesToOtherDate(Local(2024, 3, 11, 0, 30)), 2);

    // 04:30 UTC on the 6th is 23:30 on the 5th in New York, so the local date matches.
    EXPECT_TRUE(late.IsSameDate(DateTime(2024, 3, 6, 4, 30, 0, DateTimeKind::Utc)));
    // Only the number of the day is compared, so 5 March matches 5 June.
    EXPECT_TRUE(early.IsSameDayOfMonth(Local(2024, 6, 5)));
    EXPECT_TRUE(early.IsSameDayOfMonth(DateTime(2024, 6, 5, 12, 0, 0)));
    EXPECT_TRUE(early.IsNotSameDayOfMonth(Local(2024, 3, 6)));
}

// A deliberate departure: the month tests compare the year too, so a player back after exactly a
// year is in a new month.
TEST_F(MyDateTest, MonthTestsCompareTheYear) {
    MyDate march2024 = Local(2024, 3, 15, 12);
    MyDate march2025 = Local(2025, 3, 15, 12);
    EXPECT_FALSE(march2024.IsSameMonth(march2025));
    EXPECT_TRUE(march2024.IsNotSameMonth(march2025));
    EXPECT_FALSE(march2024.IsSameUTCMonth(march2025));
    // 23:00 on 31 March in New York is already 03:00 UTC on 1 April, so this pair shares a local
    // month but not a UTC one.
    EXPECT_TRUE(march2024.IsSameMonth(Local(2024, 3, 31, 23)));
    EXPECT_TRUE(march2024.IsSameUTCMonth(Local(2024, 3, 1, 12)));
    EXPECT_FALSE(march2024.IsSameMonth(DateTime(2025, 3, 15, 12, 0, 0, DateTimeKind::Local)));
    EXPECT_TRUE(march2024.IsSameUTCMonth(DateTime(2024, 3, 20, 0, 0, 0, DateTimeKind::Local)));
    EXPECT_FALSE(march2024.IsSameUTCMonth(DateTime(2025, 3, 20, 0, 0, 0, DateTimeKind::Utc)));
    // An unset date is January 1970.
    EXPECT_TRUE(MyDate().IsSameUTCMonth(Utc(1970, 1, 20)));
}

TEST_F(MyDateTest, LocalAndUtcMonthsDisagreeAroundNewYear) {
    // In this POSIX form the sign is reversed: "CET-1" means one hour ahead of UTC, with no
    // daylight saving. Half past midnight on 1 January is thus 23:30 UTC on 31 December.
    TimeZoneScope oneHourEast("CET-1");
    MyDate newYear = Local(2025, 1, 1, 0, 30);
    MyDate lastDay = Local(2024, 12, 31, 12);
    EXPECT_EQ(newYear.Month(), 1);
    EXPECT_EQ(newYear.UTCMonth(), 12);
    EXPECT_FALSE(newYear.IsSameMonth(lastDay));
    EXPECT_TRUE(newYear.IsSameUTCMonth(lastDay));

    // The leaderboard's month: both dates an hour later.
    MyDate beforeReset = Utc(2024, 1, 31, 22, 30);
    MyDate afterReset = Utc(2024, 1, 31, 23, 10);
    MyDate february = Utc(2024, 2, 1, 12);
    // The second argument shifts both dates by hours before their UTC months are compared. 22:30
    // becomes 23:30, still January; 23:10 becomes 00:10 on 1 February and matches.
    EXPECT_FALSE(beforeReset.IsSameUTCMonth(february, 1));
    EXPECT_TRUE(afterReset.IsSameUTCMonth(february, 1));
    EXPECT_FALSE(afterReset.IsSameUTCMonth(february));
}

TEST_F(MyDateTest, CalendarArithmeticKeepsTheWallClockAcrossDaylightSaving) {
    MyDate noon = Local(2024, 3, 9, 12);
    MyDate nextNoon = noon.AddDays(1);
    EXPECT_EQ(nextNoon.NormalFormat(), "10/03/2024 12:00:00");
    EXPECT_EQ(nextNoon.Time() - noon.Time(), 23 * 3600);
    // MinusWith and SecondsToOtherDate compare wall clocks, so noon to noon is a full day of 86400
    // seconds although just 23 hours passed. Use the difference of Time() or ElapsedSince for real
    // duration.
    EXPECT_EQ(nextNoon.MinusWith(noon), TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(noon.SecondsToOtherDate(nextNoon), 86400.0f);
    EXPECT_EQ(nextNoon.SecondsToOtherDate(noon), 86400.0f);

    MyDate autumn = Local(2024, 11, 2, 12);
    EXPECT_EQ(autumn.AddDays(1).Time() - autumn.Time(), 25 * 3600);
    EXPECT_EQ(autumn.AddDays(1).AddDays(-1).Time(), autumn.Time());
    EXPECT_EQ(Local(2024, 11, 4).Time() - Local(2024, 11, 3).Time(), 25 * 3600);

    MyDate t = Local(2024, 1, 31, 10, 20, 30);
    // January has 31 days and February 2024 has 29, so AddMonths moves the day back to the last
    // one that exists. NewMonth does not: the same step by NewMonth(2) throws below.
    EXPECT_EQ(t.AddMonths(1).NormalFormat(), "29/02/2024 10:20:30");
    EXPECT_EQ(t.AddMonths(-2).NormalFormat(), "30/11/2023 10:20:30");
    EXPECT_EQ(t.AddHours(-11).NormalFormat(), "30/01/2024 23:20:30");
    EXPECT_EQ(t.MinusHours(11).Time(), t.AddHours(-11).Time());
    EXPECT_EQ(t.AddMinutes(40).NormalFormat(), "31/01/2024 11:00:30");
    EXPECT_EQ(t.AddSeconds(-31).NormalFormat(), "31/01/2024 10:19:59");
    EXPECT_EQ(t.NewDay(5).NormalFormat(), "05/01/2024 10:20:30");
    EXPECT_EQ(t.NewMonth(12).NormalFormat(), "31/12/2024 10:20:30");
    EXPECT_EQ(t.Normalize().NormalFormat(), "31/01/2024 00:00:00");
    EXPECT_EQ(t.ZeroHourOfDate().Time(), t.Normalize().Time());
    EXPECT_EQ(t.NormalizeToSeconds().Time(), t.Time());
    // Midnight here is found from the calendar. Taking 15 hours off 15:00 would miss it, because
    // that day had only 14 hours before 15:00.
    EXPECT_EQ(Local(2024, 3, 10, 15).Normalize().Time(), MyDate(2024, 3, 10, false).Time());

    LogCapture log;
    EXPECT_THROW(t.NewMonth(2), std::out_of_range);
    EXPECT_THROW(t.NewDay(0), std::out_of_range);
    EXPECT_TRUE(log.Lines().empty());
}

// Hours are elapsed time; local times the clock skips or repeats turn into one instant each.
TEST_F(MyDateTest, HoursAreElapsedTimeAndChangedClockTimesHaveOneInstant) {
    const MyDate noon = Local(2024, 3, 9, 12);
    // Twenty-four real hours after noon, the clock has jumped ahead and shows 13:00. ElapsedSince
    // therefore gives 24 hours where MinusWith gives 25.
    EXPECT_EQ(noon.AddHours(24).Time() - noon.Time(), 86400);
    EXPECT_EQ(noon.AddHours(24).NormalFormat(), "10/03/2024 13:00:00") << "23 wall-clock hours that day";
    EXPECT_EQ(noon.AddHours(24).ElapsedSince(noon), TimeSpan(24, 0, 0));
    EXPECT_EQ(noon.AddHours(24).MinusWith(noon), TimeSpan(25, 0, 0)) << "the wall clock differs";
    const MyDate autumn = Local(2024, 11, 2, 12);
    EXPECT_EQ(autumn.AddHours(48).AddHours(-48).Time(), autumn.Time());
    EXPECT_EQ(autumn.MinusHours(-24).Time() - autumn.Time(), 86400);
    EXPECT_EQ(autumn.AddMinutes(24 * 60).Time(), autumn.AddSeconds(86400).Time());

    struct Case {
        MyDate local;
        MyDate instant;
        const char* what;
    };
    // A skipped time is read with the offset from before the change: 02:30 plus five hours is
    // 07:30 UTC. A repeated time takes its first occurrence, with the daylight offset of four
    // hours: 01:30 becomes 05:30 UTC.
    const Case cases[] = {
        {Local(2024, 3, 10, 2, 30), Utc(2024, 3, 10, 7, 30), "skipped: 03:30 daylight time"},
        {Local(2024, 11, 3, 1, 30), Utc(2024, 11, 3, 5, 30), "repeated: the first 01:30, daylight time"},
        {Local(2024, 11, 2, 1, 30).AddDays(1), Utc(2024, 11, 3, 5, 30), "a day onto the repeated hour"},
        {Local(2024, 3, 9, 2, 30).AddDays(1), Utc(2024, 3, 10, 7, 30), "a day into the skipped hour"},
        {Local(2024, 11, 3, 2, 30), Utc(2024, 11, 3, 7, 30), "after the repeated hour"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.local.Time(), c.instant.Time()) << c.what;

    TimeZoneScope europe(TimeZoneScope::kCentralEurope);
    EXPECT_EQ(Local(2024, 10, 27, 2, 30).Time(), Utc(2024, 10, 27, 0, 30).Time()) << "the first 02:30";
    EXPECT_EQ(Local(2024, 3, 31, 2, 30).Time(), Utc(2024, 3, 31, 1, 30).Time()) << "03:30 summer time";
}

TEST_F(MyDateTest, TextForms) {
    MyDate t = Local(2024, 3, 2, 14, 5, 0);
    EXPECT_EQ(t.ToString(), "02/03/2024 14:05");
    EXPECT_EQ(t.SimplifyFormat(), "02/03/2024 14:05");
    // ToString leaves the time out at local midnight, so a date with no time of day reads as a
    // plain date.
    EXPECT_EQ(Local(2024, 3, 2).ToString(), "02/03/2024");
    EXPECT_EQ(t.NormalFormat(), "02/03/2024 14:05:00");
    EXPECT_EQ(t.FileNameFormat(), "2024_03_02_14_05_00");
    EXPECT_EQ(t.FullLogFormat(), "Local: 02/03/2024 14:05:00 - UTC: 02/03/2024 19:05:00");
    EXPECT_EQ(t.dd() + t.MM() + t.YYYY(), "02032024");
    EXPECT_EQ(t.ddMMyyyy("/"), "02/03/2024");
    EXPECT_EQ(t.yyyy_mm_dd("-"), "2024-03-02");
    EXPECT_EQ(t.MonthString(), "March");
    EXPECT_EQ(t.th(), "nd");
    EXPECT_EQ(Local(2024, 3, 22).th(), "th");
    EXPECT_EQ(Local(2024, 3, 1).th(), "st");
    EXPECT_EQ(Local(2024, 3, 23).th(), "th");
    // Parts that agree are written once and the differing part is joined by a dash: hours 14 and
    // 16 become "14-16h". In the next case only the years differ.
    EXPECT_EQ(t.MergeFormat({Local(2024, 3, 2, 16, 5)}), "02/03/2024 14-16h:05m");
    EXPECT_EQ(Local(2024, 3, 5).MergeFormat({Local(2025, 3, 5)}), "05/03/2024-2025");
}

struct Stamped {
    MyDate when;
    MyDate unset;
    Stamped() { (void)when.Day(); }  // fills the views of the unset date before the reader sets it
    TILUNA_JSON_RECORD(Stamped, when, unset)
};

TEST_F(MyDateTest, SavedAsTheSecondsAlone) {
    Stamped s;
    s.when = Utc(2024, 3, 5, 14, 30);
    EXPECT_EQ(engine::json::ToText(s), R"({"when":{"time":1709649000},"unset":{"time":0}})");

    auto loaded = engine::json::FromText<Stamped>(R"({"when":{"time":1709649000},"unset":{"time":0}})");
    // Loading must discard views computed earlier. The unset date falls on 31 December 1969 in New
    // York, so a stale view would give 31 instead of 5.
    EXPECT_EQ(loaded.when.Day(), 5);
    EXPECT_EQ(loaded.when.NormalFormat(), "05/03/2024 09:30:00");
    EXPECT_TRUE(loaded.unset.IsInvalid());
    // A missing field isn't an error; the date just stays unset.
    EXPECT_TRUE(engine::json::FromText<Stamped>("{}").when.IsInvalid());
}

TEST_F(MyDateTest, ViewsAreKeptWhenTheZoneChanges) {
    MyDate seen = Utc(2024, 3, 6, 2, 30);
    // This first read fixes the view in New York time, and the test depends on it. After the zone
    // changes the same object still says 5, while a new date with the same seconds is worked out
    // afresh as 03:30 on the 6th.
    EXPECT_EQ(seen.Day(), 5);
    TimeZoneScope europe(TimeZoneScope::kCentralEurope);
    EXPECT_EQ(seen.Day(), 5);
    EXPECT_EQ(MyDate(seen.Time()).Day(), 6);
}

}  // namespace

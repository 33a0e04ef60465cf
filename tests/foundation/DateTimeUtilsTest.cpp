/*
 * Tests date and time helpers: conversion to and from Unix seconds, calendar comparisons,
 * trimming, and many text formats. A date carries a kind (UTC, local or unspecified), and much of
 * the testing is about when a helper converts between zones and when it takes the fields as
 * written. The fixture therefore fixes the local zone to New York, which makes the local results
 * the same on each machine. A second, small fixture at the end runs an inspector component in a
 * scene for a few frames.
 */
#include "foundation/DateTimeUtils.h"

#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "support/TimeZoneScope.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using testing_support::TimeZoneScope;

namespace {

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}
// Leaves the kind out, which makes the date unspecified. Helpers differ in how they read that:
// ToUnixTimeUTC takes it as local, IsSameLocalDate as UTC.
DateTime Plain(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s);
}

class DateTimeUtilsTest : public ::testing::Test {
protected:
    // Local expectations depend on this zone and its summer time: New York is five hours behind
    // UTC in winter and four in summer.
    TimeZoneScope zone{TimeZoneScope::kNewYork};
};

TEST_F(DateTimeUtilsTest, UnixSecondsOfEachKind) {
    EXPECT_EQ(DateTimeUtils::ToUnixTimeUTC(Utc(2024, 3, 5, 14, 30)), 1709649000);
    // 09:30 in New York in early March is 14:30 UTC, the same instant as the line above. The July
    // case below differs by four hours, since summer time applies.
    EXPECT_EQ(DateTimeUtils::ToUnixTimeUTC(Local(2024, 3, 5, 9, 30)), 1709649000);
    EXPECT_EQ(DateTimeUtils::ToUnixTimeUTC(Plain(2024, 3, 5, 9, 30)), 1709649000);
    EXPECT_EQ(DateTimeUtils::ToUnixTimeUTC(Local(2024, 7, 5, 10, 30)), 1720189800);
    EXPECT_EQ(DateTimeUtils::ToProgress(Utc(1970, 1, 1)), 0);
    // Fractions are dropped downward, also before 1970.
    EXPECT_EQ(DateTimeUtils::ToUnixTimeUTC(Utc(1970, 1, 1).AddMilliseconds(999)), 0);
    EXPECT_EQ(DateTimeUtils::ToUnixTimeUTC(Utc(1970, 1, 1).AddMilliseconds(-500)), -1);
    // Past 2038 only the low 32 bits are kept.
    EXPECT_EQ(DateTimeUtils::ToUnixTimeUTC(Utc(2038, 1, 19, 3, 14, 7)), INT32_MAX);
    EXPECT_EQ(DateTimeUtils::ToUnixTimeUTC(Utc(2038, 1, 19, 3, 14, 8)), INT32_MIN);

    // The exact form ignores the kind and truncates toward zero.
    EXPECT_EQ(DateTimeUtils::ToUnixTimeExact(Local(1970, 1, 1, 1)), 3600);
    EXPECT_EQ(DateTimeUtils::ToUnixTimeExact(Utc(1970, 1, 1, 1)), 3600);
    EXPECT_EQ(DateTimeUtils::ToUnixTimeExact(Utc(1970, 1, 1).AddMilliseconds(-500)), 0);
    EXPECT_EQ(DateTimeUtils::ToUnixTimeExact(Utc(1970, 1, 1).AddMilliseconds(-1500)), -1);

    DateTime utc = DateTimeUtils::FromUnixTimeToUTC(1709649000);
    EXPECT_EQ(utc, Utc(2024, 3, 5, 14, 30));
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    DateTime local = DateTimeUtils::FromProgressToLocal(1709649000);
    EXPECT_EQ(local, Local(2024, 3, 5, 9, 30));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Negative seconds are valid and count back from 1970, so the smallest 32-bit value lands in
    // 1901.
    EXPECT_EQ(DateTimeUtils::FromUnixTimeToUTC(INT32_MIN), Utc(1901, 12, 13, 20, 45, 52));

    // The clock is stopped 900 ms into a second, so a helper that rounded instead of cutting would
    // return one second more.
    engine::Clock::Set(engine::Clock::TimePoint(std::chrono::milliseconds(1709649000900)));
    EXPECT_EQ(DateTimeUtils::NowAsUnixTimeUTC(), 1709649000);
    EXPECT_EQ(DateTimeUtils::NowToProgress(), 1709649000);
    // The clock setting is shared by the whole process. Without this step, later tests would keep
    // seeing the fixed time.
    engine::Clock::UseSystem();
}

TEST_F(DateTimeUtilsTest, CalendarTests) {
    // 03:00 UTC on 6 March is 22:00 on 5 March in New York.
    DateTime lateUtc = Utc(2024, 3, 6, 3);
    DateTime evening = Local(2024, 3, 5, 22);
    // IsSameDate compares the written dates, 6 March and 5 March, without converting. The local
    // variant converts first and finds 5 March in both.
    EXPECT_FALSE(DateTimeUtils::IsSameDate(lateUtc, evening));
    EXPECT_TRUE(DateTimeUtils::IsSameLocalDate(lateUtc, evening));
    EXPECT_TRUE(DateTimeUtils::IsSameLocalDate(Plain(2024, 3, 6, 3), evening));  // unspecified counts as UTC
    // Only the day number is compared after conversion, so 5 March and 5 April match. The month
    // check below likewise ignores the year.
    EXPECT_TRUE(DateTimeUtils::IsSameLocalDay(lateUtc, Local(2024, 4, 5)));
    EXPECT_TRUE(DateTimeUtils::IsNotSameLocalDay(lateUtc, Local(2024, 3, 6)));
    EXPECT_TRUE(DateTimeUtils::IsSameLocalMonth(Local(2024, 3, 5), Local(2025, 3, 20)));
    // 02:00 UTC on 1 April is still 22:00 on 31 March in New York, so the local months differ.
    EXPECT_TRUE(DateTimeUtils::IsNotSameLocalMonth(Utc(2024, 4, 1, 2), Local(2024, 4, 1)));
    EXPECT_TRUE(DateTimeUtils::IsTime(Plain(2024, 3, 5, 14, 30, 9), Plain(2023, 1, 1, 14, 30, 9)));
    EXPECT_FALSE(DateTimeUtils::IsTime(Plain(2024, 3, 5, 14, 30, 9), Plain(2024, 3, 5, 14, 30, 8)));
    // Date and time are compared down to whole seconds: the extra 5 ms and the different kinds
    // make no difference.
    EXPECT_TRUE(DateTimeUtils::IsDateTime(Plain(2024, 3, 5, 14, 30, 9),
                                          Utc(2024, 3, 5, 14, 30, 9).AddMilliseconds(5)));
    EXPECT_FALSE(DateTimeUtils::IsDateTime(Plain(2024, 3, 5, 14, 30, 9), Plain(2024, 3, 6, 14, 30, 9)));
    EXPECT_TRUE(DateTimeUtils::IsSameKind(Utc(2024, 1, 1), Utc(2020, 1, 1)));
    EXPECT_FALSE(DateTimeUtils::IsSameKind(Utc(2024, 1, 1), Plain(2024, 1, 1)));
    EXPECT_TRUE(DateTimeUtils::IsUtc(lateUtc));
    EXPECT_TRUE(DateTimeUtils::IsLocal(evening));
    EXPECT_TRUE(DateTimeUtils::IsUnspecified(Plain(2024, 1, 1)));
}

TEST_F(DateTimeUtilsTest, CalendarValuesKeepTheKind) {
    DateTime t = Utc(2024, 3, 5, 14, 30).AddMilliseconds(250);
    EXPECT_EQ(DateTimeUtils::TrimToDays(t), Utc(2024, 3, 5));
    EXPECT_EQ(DateTimeUtils::TrimToDays(t).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeUtils::TrimToSeconds(t), Utc(2024, 3, 5, 14, 30));
    // The last argument is the unit in ticks, and whatever is left over below it is cut off, here
    // 30 minutes and 250 ms.
    EXPECT_EQ(DateTimeUtils::Trim(t, TimeSpan::TicksPerHour), Utc(2024, 3, 5, 14));
    EXPECT_EQ(DateTimeUtils::ToZeroTime(Local(2024, 3, 5, 23, 59)).Kind(), DateTimeKind::Local);

    // Only the day is replaced; the time of day, including the 250 ms, and the kind are carried
    // over.
    DateTime day = DateTimeUtils::NewDay(t, 31);
    EXPECT_EQ(day, Utc(2024, 3, 31, 14, 30).AddMilliseconds(250));
    EXPECT_EQ(day.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeUtils::NewMonth(Local(2024, 1, 31, 8), 12), Local(2024, 12, 31, 8));
    EXPECT_THROW(DateTimeUtils::NewDay(t, 32), std::out_of_range);
    // February has no 31st, and the helper throws instead of moving to the last valid day. Callers
    // that change the month of a late day must expect this.
    EXPECT_THROW(DateTimeUtils::NewMonth(Local(2024, 1, 31), 2), std::out_of_range);
    EXPECT_THROW(DateTimeUtils::NewMonth(Local(2024, 1, 1), 13), std::out_of_range);

    EXPECT_EQ(DateTimeUtils::GetNDayOfMonth(2024, 2), 29);
    EXPECT_EQ(DateTimeUtils::GetNDayOfMonth(Plain(2023, 2, 10)), 28);
    // The result is the second date minus the first, so an earlier second date gives a negative
    // span, here minus 12 hours.
    EXPECT_EQ(DateTimeUtils::DistanceToOtherDate(Plain(2024, 3, 5), Plain(2024, 3, 4, 12)),
              TimeSpan(-12, 0, 0));
}

TEST_F(DateTimeUtilsTest, FieldTexts) {
    // The year has three digits on purpose, to show that YYYY does not pad to four, while the
    // two-letter fields do pad to two.
    DateTime t = Plain(987, 3, 5, 4, 7, 9);
    EXPECT_EQ(DateTimeUtils::dd(t) + DateTimeUtils::MM(t) + DateTimeUtils::hh(t) + DateTimeUtils::mm(t) +
                  DateTimeUtils::ss(t),
              "0503040709");
    EXPECT_EQ(DateTimeUtils::YYYY(t), "987");
    // The single-letter forms do not pad: 4, 7 and 9 join to "479".
    EXPECT_EQ(DateTimeUtils::h(t) + DateTimeUtils::m(t) + DateTimeUtils::s(t), "479");

    TimeSpan span(3, 4, 5, 6);
    EXPECT_EQ(
        DateTimeUtils::dd(span) + DateTimeUtils::hh(span) + DateTimeUtils::mm(span) + DateTimeUtils::ss(span),
        "03040506");
    EXPECT_EQ(
        DateTimeUtils::d(span) + DateTimeUtils::h(span) + DateTimeUtils::m(span) + DateTimeUtils::s(span),
        "3456");
    // The sign is kept and only the digits are padded. Two digits is a minimum width, so 123 days
    // below are printed in full.
    EXPECT_EQ(DateTimeUtils::ss(TimeSpan(0, 0, -5)), "-05");
    EXPECT_EQ(DateTimeUtils::dd(TimeSpan(123, 0, 0, 0)), "123");
}

TEST_F(DateTimeUtilsTest, DateFormats) {
    struct Case {
        DateTime t;
        const char* simple;
    };
    // Parts that are zero are left out from the end: midnight shows no time, a full hour shows
    // "14h" and a time without seconds shows "00:30". Once there are seconds, all three parts
    // appear, even if the minutes are zero.
    for (const Case& c :
         {Case{Plain(2024, 3, 5, 14, 0, 0), "05/03/2024 14h"}, Case{Plain(2024, 3, 5), "05/03/2024"},
          Case{Plain(2024, 3, 5, 14, 0, 9), "05/03/2024 14:00:09"},
          Case{Plain(2024, 3, 5, 0, 30, 0), "05/03/2024 00:30"}}) {
        EXPECT_EQ(DateTimeUtils::SimplifyFormat(c.t), c.simple);
    }
    DateTime t = Plain(2024, 3, 5, 4, 7, 9);
    EXPECT_EQ(DateTimeUtils::NormalFormat(t), "05/03/2024 04:07:09");
    EXPECT_EQ(DateTimeUtils::FileNameFormat(t), "2024_03_05_04_07_09");
    EXPECT_EQ(DateTimeUtils::ddMMyyyy(t, "."), "05.03.2024");

    // An unspecified date prints only its own fields and its kind. The other two kinds also print
    // the local and UTC readings, as the following cases show.
    EXPECT_EQ(DateTimeUtils::FullLogFormat(t), "05/03/2024 04:07:09 - Unspecified");
    EXPECT_EQ(DateTimeUtils::FullLogFormat(Utc(2024, 3, 5, 14, 30)),
              "05/03/2024 14:30:00 - Utc - Local: 05/03/2024 09:30:00, Utc: 05/03/2024 14:30:00");
    EXPECT_EQ(DateTimeUtils::FullLogFormat(Local(2024, 7, 5, 9, 30)),
              "05/07/2024 09:30:00 - Local - Local: 05/07/2024 09:30:00, Utc: 05/07/2024 13:30:00");
}

TEST_F(DateTimeUtilsTest, MonthNamesAndOrdinalSuffixes) {
    EXPECT_EQ(DateTimeUtils::MonthString(Plain(2024, 1, 1)), "January");
    EXPECT_EQ(DateTimeUtils::MonthString(Plain(2024, 9, 1)), "September");
    EXPECT_EQ(DateTimeUtils::MonthString(12), "December");
    // Month numbers outside 1 to 12 give a placeholder text and do not throw.
    EXPECT_EQ(DateTimeUtils::MonthString(0), "???");
    EXPECT_EQ(DateTimeUtils::MonthString(13), "???");
    const char* expected[] = {"st", "nd", "rd", "th", "th"};
    int days[] = {1, 2, 3, 4, 11};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(DateTimeUtils::th(Plain(2024, 3, days[i])), expected[i]) << days[i];
    for (int day : {21, 22, 23, 31, 0, 32}) EXPECT_EQ(DateTimeUtils::th(day), "th") << day;
}

// If the other dates all differ from the first in the same single field, that field is written as
// a list joined by '-' and the rest appears once. Otherwise the dates are written out in full, in
// the given order, joined by " - ". With no other dates, only the simple form of the first
// remains.
TEST_F(DateTimeUtilsTest, MergeFormatFollowsTheFirstRuleThatHolds) {
    struct Case {
        DateTime date;
        std::vector<DateTime> others;
        const char* text;
    };
    // Joined hours, minutes and seconds are not padded, as in "14-9h:30:05", whereas joined days
    // and months keep two digits, as in "01-02-03/01/2024". The joined values follow the order of
    // the arguments and are not sorted.
    const std::vector<Case> cases = {
        {Plain(2024, 3, 5), {Plain(2025, 3, 5)}, "05/03/2024-2025"},
        {Plain(2024, 3, 5, 14, 30),
         {Plain(2025, 3, 5, 14, 30), Plain(2026, 3, 5, 14, 30)},
         "05/03/2024-2025-2026 14:30m"},
        {Plain(2024, 3, 5), {}, "05/03/2024"},
        {Plain(2024, 3, 5, 8, 0, 1), {}, "05/03/2024 08:00:01"},
        {Plain(2024, 3, 5, 14), {Plain(2024, 4, 5, 14)}, "05/03-04/2024 14h"},
        {Plain(2024, 1, 1), {Plain(2024, 1, 2), Plain(2024, 1, 3)}, "01-02-03/01/2024"},
        {Plain(2024, 3, 5, 14, 30), {Plain(2024, 3, 5, 16, 30)}, "05/03/2024 14-16h:30m"},
        {Plain(2024, 3, 5, 14, 30, 5), {Plain(2024, 3, 5, 9, 30, 5)}, "05/03/2024 14-9h:30:05"},
        {Plain(2024, 3, 5, 14), {Plain(2024, 3, 5, 15)}, "05/03/2024 14-15h"},
        {Plain(2024, 3, 5, 14, 5), {Plain(2024, 3, 5, 14, 45)}, "05/03/2024 14h5-45m"},
        {Plain(2024, 3, 5, 14, 5, 7), {Plain(2024, 3, 5, 14, 45, 7)}, "05/03/2024 14h5-45m07s"},
        {Plain(2024, 3, 5, 14, 5, 7),
         {Plain(2024, 3, 5, 14, 5, 8), Plain(2024, 3, 5, 14, 5, 30)},
         "05/03/2024 14:05:7-8-30"},
        {Plain(2024, 3, 5, 14),
         {Plain(2024, 3, 6, 15), Plain(2024, 3, 6)},
         "05/03/2024 14h - 06/03/2024 15h - 06/03/2024"},
        // One other date differs in the day, the other in the month: no single field explains both.
        {Plain(2024, 3, 5), {Plain(2024, 3, 6), Plain(2024, 4, 5)}, "05/03/2024 - 06/03/2024 - 05/04/2024"},
        // An other date equal to the first differs in no field at all.
        {Plain(2024, 3, 5), {Plain(2024, 3, 5)}, "05/03/2024 - 05/03/2024"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeUtils::MergeFormat(c.date, c.others), c.text) << c.text;
}

TEST_F(DateTimeUtilsTest, TimeLeftTexts) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // The short form with days begins only above 24 hours: exactly one day still shows as "24 : 00
    // : 00", and one second more gives "1D 0Hrs". It drops minutes and seconds, so 2 days, 5 hours
    // and 10 minutes become "2D 5Hrs".
    for (const Case& c : {Case{TimeSpan(1, 0, 0, 0), "24 : 00 : 00"}, Case{TimeSpan(1, 0, 0, 1), "1D 0Hrs"},
                          Case{TimeSpan(0, 0, 59), "0 : 00 : 59"}, Case{TimeSpan(2, 5, 10, 0), "2D 5Hrs"},
                          Case{TimeSpan(5, 3, 9), "5 : 03 : 09"}, Case{TimeSpan(0, 0, -5), "0 : 00 : -05"},
                          Case{TimeSpan(), "0 : 00 : 00"}}) {
        EXPECT_EQ(DateTimeUtils::DHrs_or_hhmmss(c.span), c.text) << c.text;
    }
    // Hours here are the total of the span: 1 day and 6 hours make 30. ddhhmmss splits the days
    // off, so its hours stay below 24.
    EXPECT_EQ(DateTimeUtils::hhmmss(TimeSpan(1, 6, 2, 3), ":"), "30:02:03");
    EXPECT_EQ(DateTimeUtils::ddhhmmss(TimeSpan(3, 6, 2, 3), "d ", ":"), "3d 06:02:03");
    EXPECT_EQ(DateTimeUtils::nHmm(TimeSpan(1, 6, 2, 3)), "30H 02M");
}

// The prefix is written only if there is something to show, so callers can append the result
// without leaving a stray separator. A full set of fields omits the suffix, as in "@04.05.06".
TEST_F(DateTimeUtilsTest, PartialTimeTexts) {
    EXPECT_EQ(DateTimeUtils::tryTime(Plain(2024, 1, 1, 4, 5, 6), ".", "@"), "@04.05.06");
    // The hour is zero but the minutes are not, so the hour is still written as 00 to keep the
    // minutes readable.
    EXPECT_EQ(DateTimeUtils::tryTime(Plain(2024, 1, 1, 0, 5), ":", " "), " 00:05m");
    EXPECT_EQ(DateTimeUtils::tryTime(Plain(2024, 1, 1, 4), ":", " "), " 04h");
    EXPECT_EQ(DateTimeUtils::tryTime(Plain(2024, 1, 1), ":", " "), "");
    EXPECT_EQ(DateTimeUtils::tryMmss(Plain(2024, 1, 1, 4, 5, 6), ":", "m"), ":05:06");
    EXPECT_EQ(DateTimeUtils::tryMmss(Plain(2024, 1, 1, 4, 5), ":", "m"), ":05m");
    // The hour plays no part in this helper: with minutes and seconds both zero the text is empty,
    // although it is four o'clock.
    EXPECT_EQ(DateTimeUtils::tryMmss(Plain(2024, 1, 1, 4), ":", "m"), "");
    EXPECT_EQ(DateTimeUtils::trySs(Plain(2024, 1, 1, 0, 0, 6), "+", "s"), "+06s");
    EXPECT_EQ(DateTimeUtils::trySs(Plain(2024, 1, 1, 0, 1), "+", "s"), "");
    EXPECT_EQ(DateTimeUtils::tryMm(Plain(2024, 1, 1, 0, 1), "+"), "+01");
    // Only the minutes decide, so a leftover second does not bring the field back.
    EXPECT_EQ(DateTimeUtils::tryMm(Plain(2024, 1, 1, 3, 0, 1), "+"), "");
}

}  // namespace

#include "foundation/DateTimeInspector.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineTest.h"

namespace {

// Uses the engine fixture instead of the time zone one, because the component needs a scene object
// and frames to run in.
class DateTimeInspectorTest : public EngineTest {};

TEST_F(DateTimeInspectorTest, IsAPlainComponentWithItsOwnName) {
    auto* inspector = engine::Scene::CreateObject("clock")->AddComponent<DateTimeInspector>();
    // Two frames give the component a chance to act; afterwards it must still be enabled and must
    // not have logged anything.
    StepFrames(2);
    EXPECT_EQ(inspector->TypeName(), "DateTimeInspector");
    EXPECT_TRUE(inspector->isActiveAndEnabled());
    EXPECT_TRUE(LogLines().empty());
}

}  // namespace

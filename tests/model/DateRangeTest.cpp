/*
 * Checks the start and end that dateRange gives for each StatsPeriod, with the present set by a
 * fake clock. Tests set a Berlin wall time, ask for a range and compare its start with a calendar
 * date and its end with the clock. Calendar steps must keep the local time of day, so the elapsed
 * hours vary with daylight saving.
 */
#include "model/Enums.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

using namespace vorela;

namespace {

QDateTime local(const QTimeZone& zone, int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), zone);
}

class ModelDateRange : public ::testing::Test {
protected:
    const QTimeZone berlin{"Europe/Berlin"};
    // The clock must stay declared above the ScopedClock built from it: members are destroyed in
    // reverse order, so the scope ends while the clock still exists.
    FakeClock clock{QDateTime(), QTimeZone("Europe/Berlin")};
    ScopedClock scoped{clock};

    void setLocalNow(int y, int m, int d, int h = 0, int min = 0, int s = 0)
    {
        clock.setNow(local(berlin, y, m, d, h, min, s));
    }
};

} // namespace

TEST_F(ModelDateRange, EveryRangeEndsNow)
{
    setLocalNow(2026, 5, 14, 9, 15);
    for (StatsPeriod period : allCases<StatsPeriod>()) {
        const DateRange range = dateRange(period);
        EXPECT_EQ(range.end, clock.now()) << storedName(period).toStdString();
        // Equality is allowed, since a day range asked for exactly at midnight has no length.
        EXPECT_LE(range.start, range.end) << storedName(period).toStdString();
    }
}

TEST_F(ModelDateRange, DayStartsAtLocalMidnight)
{
    setLocalNow(2026, 5, 14, 0, 0, 30);
    const DateRange range = dateRange(StatsPeriod::day);
    EXPECT_EQ(range.start, local(berlin, 2026, 5, 14));
    EXPECT_EQ(range.start.secsTo(range.end), 30);
}

TEST_F(ModelDateRange, DayStartOnTheDaylightSavingDayIsMidnight)
{
    // 29 March 2026 has 23 hours in Berlin; midnight is still 00:00 CET.
    setLocalNow(2026, 3, 29, 12);
    const DateRange range = dateRange(StatsPeriod::day);
    EXPECT_EQ(range.start, local(berlin, 2026, 3, 29));
    // Noon is already summer time, 10:00 UTC, and midnight was 23:00 UTC the day before, which
    // leaves 11 hours rather than 12.
    EXPECT_EQ(range.start.secsTo(range.end), 11 * 3600);
}

TEST_F(ModelDateRange, WeekKeepsLocalTimeAcrossDaylightSaving)
{
    struct Case {
        QDate today;
        int hours;
    };
    // Spring forward inside the week: 167 hours; fall back: 169 hours.
    for (const Case& c : {Case{QDate(2026, 4, 2), 167}, Case{QDate(2026, 10, 29), 169}, Case{QDate(2026, 6, 10), 168}}) {
        clock.setNow(QDateTime(c.today, QTime(10, 0), berlin));
        const DateRange range = dateRange(StatsPeriod::week);
        // For 2 April the start is 26 March at 10:00 local time; the change on 29 March takes one
        // hour from the usual 7 * 24 = 168.
        EXPECT_EQ(range.start, QDateTime(c.today.addDays(-7), QTime(10, 0), berlin)) << c.today.toString().toStdString();
        EXPECT_EQ(range.start.secsTo(range.end), c.hours * 3600) << c.today.toString().toStdString();
    }
}

TEST_F(ModelDateRange, MonthClampsToTheEarlierMonthsLastDay)
{
    // February has no 31st, so the start falls on the 28th in 2026 and on the 29th in the leap
    // year 2028, with the time of day kept.
    setLocalNow(2026, 3, 31, 10);
    EXPECT_EQ(dateRange(StatsPeriod::month).start, local(berlin, 2026, 2, 28, 10));
    setLocalNow(2028, 3, 31, 10);
    EXPECT_EQ(dateRange(StatsPeriod::month).start, local(berlin, 2028, 2, 29, 10));
    setLocalNow(2026, 5, 15, 23, 59);
    EXPECT_EQ(dateRange(StatsPeriod::month).start, local(berlin, 2026, 4, 15, 23, 59));
}

TEST_F(ModelDateRange, AllReachesBackFiveYearsAndClampsLeapDay)
{
    // Five years before 2028 is 2023, which has no 29 February.
    setLocalNow(2028, 2, 29, 8);
    EXPECT_EQ(dateRange(StatsPeriod::all).start, local(berlin, 2023, 2, 28, 8));
    setLocalNow(2026, 7, 1, 8);
    EXPECT_EQ(dateRange(StatsPeriod::all).start, local(berlin, 2021, 7, 1, 8));
}

TEST_F(ModelDateRange, UsesTheClockItIsGiven)
{
    FakeClock other(QDateTime(QDate(2026, 1, 10), QTime(15, 0), QTimeZone::utc()), QTimeZone("America/New_York"));
    const DateRange range = dateRange(StatsPeriod::day, other);
    // New York is five hours behind UTC in January, so its midnight is 05:00 UTC; the fixture's
    // Berlin zone would give 23:00 UTC of the day before.
    EXPECT_EQ(range.start, QDateTime(QDate(2026, 1, 10), QTime(5, 0), QTimeZone::utc()));
    EXPECT_EQ(range.end, other.now());
}

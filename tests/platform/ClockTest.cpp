/*
 * Checks calendar arithmetic, zone handling and the timing of the next minute against fixed
 * instants, so the results don't depend on when or where the tests run. Most tests build a
 * FakeClock from an instant and a zone, move or rezone it, and compare the local date and time it
 * reports. Two others go through Clock::current() and SystemClock and so read real time, with
 * loose bounds. The dates are chosen for their edges: the Berlin change to summer time on 29 March
 * 2026, month ends, a leap day, and hours that fall on different dates in different zones.
 */
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vorela;
using vorela::testing::LogCapture;

namespace {
// Builds a wall-clock time in the zone, midnight unless an hour is given, so expected values are
// written as a local calendar would show them.
QDateTime local(const QTimeZone& zone, int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), zone);
}
} // namespace

// The clock holds an instant and the zone decides how it reads. In July Berlin is two hours ahead
// of UTC, so 10:00 UTC reads 12:00, and 90.5 seconds later 12:01:30.500.
TEST(FakeClock, ReportsTheInstantInItsZone)
{
    const QTimeZone berlin("Europe/Berlin");
    FakeClock clock(QDateTime(QDate(2026, 7, 1), QTime(10, 0), QTimeZone::utc()), berlin);
    EXPECT_EQ(clock.now().time(), QTime(12, 0));
    // Comparing epoch seconds shows that the zone changed the reading and not the instant itself.
    EXPECT_EQ(clock.now().toSecsSinceEpoch(), QDateTime(QDate(2026, 7, 1), QTime(10, 0), QTimeZone::utc()).toSecsSinceEpoch());
    clock.advance(90.5);
    EXPECT_EQ(clock.now().time(), QTime(12, 1, 30, 500));
    // A new zone must not move the instant: 10:01:30.500 UTC reads 06:01:30.500 in New York, four
    // hours behind in July.
    clock.setTimeZone(QTimeZone("America/New_York"));
    EXPECT_EQ(clock.now().time(), QTime(6, 1, 30, 500));
}

// The day is the one on which Berlin changes to summer time. At 00:30 the change is still ahead,
// so midnight has the offset of the current time.
TEST(FakeClock, StartOfDayIsLocalMidnight)
{
    const QTimeZone berlin("Europe/Berlin");
    FakeClock clock(local(berlin, 2026, 3, 29, 0, 30), berlin);
    EXPECT_EQ(clock.startOfToday(), local(berlin, 2026, 3, 29));
    EXPECT_EQ(clock.today(), QDate(2026, 3, 29));
    // 23:30 UTC on the 28th is already the 29th in Berlin.
    EXPECT_EQ(clock.dateOf(QDateTime(QDate(2026, 3, 28), QTime(23, 30), QTimeZone::utc())), QDate(2026, 3, 29));
}

// Adding a day means the same wall-clock time on the next date, not 24 hours. Noon on the 28th is
// 11:00 UTC and noon on the 29th is 10:00 UTC; adding 86400 seconds would land on 13:00.
TEST(Clock, CalendarArithmeticKeepsTimeOfDayAcrossDaylightSaving)
{
    const QTimeZone berlin("Europe/Berlin");
    FakeClock clock(local(berlin, 2026, 3, 28, 12), berlin);
    const QDateTime next = clock.addDays(clock.now(), 1);
    EXPECT_EQ(next.date(), QDate(2026, 3, 29));
    EXPECT_EQ(next.time(), QTime(12, 0));
    // The day of the change has 23 hours.
    EXPECT_EQ(clock.now().secsTo(next), 23 * 3600);
    // Going back crosses the change the other way and must return to the very same instant.
    EXPECT_EQ(clock.addDays(next, -1), clock.now());
}

// When the target month is shorter, the day falls back to that month's last one instead of
// spilling over: 31 March less one month is 28 February, not 3 March. The time of day stays 09:15.
TEST(Clock, MonthAndYearArithmeticClampsTheDay)
{
    const QTimeZone zone("Europe/Berlin");
    FakeClock clock(local(zone, 2026, 3, 31, 9, 15), zone);
    const struct {
        int months;
        int years;
        QDate expected;
    } cases[] = {
        {-1, 0, QDate(2026, 2, 28)},
        {-13, 0, QDate(2025, 2, 28)},
        {1, 0, QDate(2026, 4, 30)},
        {0, -2, QDate(2024, 3, 31)},
        {-1, -2, QDate(2024, 2, 28)}, // months first: 28 Feb 2026, then two years back
    };
    for (const auto& c : cases) {
        // The order shows in the result. Months first gives 28 February 2026 and then 28 February
        // 2024; years first would pass through 31 March 2024 and end on 29 February 2024.
        QDateTime t = clock.addMonths(clock.now(), c.months);
        t = clock.addYears(t, c.years);
        EXPECT_EQ(t.date(), c.expected) << c.months << " months " << c.years << " years";
        EXPECT_EQ(t.time(), QTime(9, 15));
    }
    // Years clamp too: five years before 29 February 2024 is 2019, which has no such day.
    FakeClock leap(local(zone, 2024, 2, 29, 8), zone);
    EXPECT_EQ(leap.addYears(leap.now(), -5).date(), QDate(2019, 2, 28));
}

// The two instants are 90 minutes apart and share a UTC date, but Tokyo's midnight, 15:00 UTC,
// lies between them. The answer therefore has to change with the clock's zone.
TEST(Clock, SameDayUsesTheClockZone)
{
    const QTimeZone tokyo("Asia/Tokyo");
    FakeClock clock(QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()), tokyo);
    const QDateTime a(QDate(2026, 1, 1), QTime(14, 0), QTimeZone::utc()); // 23:00 in Tokyo
    const QDateTime b(QDate(2026, 1, 1), QTime(15, 30), QTimeZone::utc()); // 00:30 next day
    EXPECT_FALSE(clock.isSameDay(a, b));
    clock.setTimeZone(QTimeZone::utc());
    EXPECT_TRUE(clock.isSameDay(a, b));
}

// The fake stands in 2001, far from any real reading, so the two clocks can't be mistaken for each
// other.
TEST(Clock, CurrentCanBeReplacedForAScope)
{
    FakeClock fake(QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()));
    {
        ScopedClock scope(fake);
        EXPECT_EQ(Clock::current().now().date(), QDate(2001, 1, 1));
    }
    // The scope has ended, so the clock in force before it is back; a replacement left in place
    // would still read 2001.
    EXPECT_GT(Clock::current().now().date().year(), 2020);
}

TEST(Clock, SecondsToNextMinuteReachesJustPastTheWholeMinute)
{
    const QTimeZone berlin("Europe/Berlin");
    FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(11, 59, 59, 250), berlin), berlin);
    EXPECT_NEAR(secondsToNextMinute(clock), 0.752, 1e-9);
    // On the minute itself the next one is a whole minute away.
    clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), berlin));
    EXPECT_NEAR(secondsToNextMinute(clock), 60.002, 1e-9);
    // The minute is the local one, also in a zone half an hour off UTC.
    const QTimeZone adelaide("Australia/Adelaide");
    clock.setTimeZone(adelaide);
    clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(8, 30, 15), adelaide));
    EXPECT_NEAR(secondsToNextMinute(clock), 45.002, 1e-9);
    // Without a usable instant it falls back to a minute.
    clock.setNow(QDateTime());
    EXPECT_NEAR(secondsToNextMinute(clock), 60.002, 1e-9);
}

// With an invalid zone the clock must stay usable: now, today, startOfDay and addDays all have to
// agree on UTC.
TEST(Clock, AZoneTheZoneDataDoesNotHoldMeansUtcAndSaysSoOnce)
{
    const QTimeZone unknown("Mars/Olympus");
    // If the zone data did know this name, the fallback would not be reached and the checks below
    // would say nothing about it.
    ASSERT_FALSE(unknown.isValid());
    // The capture starts before the clock is built, so a line written during construction is
    // counted too.
    LogCapture log;
    // 23:30 UTC: already tomorrow in most zones east of it.
    FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(23, 30), QTimeZone::utc()), unknown);
    EXPECT_EQ(clock.timeZone(), QTimeZone::utc());
    EXPECT_EQ(clock.now().offsetFromUtc(), 0);
    EXPECT_EQ(clock.now().time(), QTime(23, 30));
    EXPECT_EQ(clock.today(), QDate(2026, 3, 10));
    EXPECT_EQ(clock.startOfDay(QDate(2026, 3, 11)), QDateTime(QDate(2026, 3, 11), QTime(0, 0), QTimeZone::utc()));
    EXPECT_EQ(clock.addDays(clock.now(), 1), QDateTime(QDate(2026, 3, 11), QTime(23, 30), QTimeZone::utc()));
    // Comparing the whole list shows that the many calls above led to a single line between them.
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("⚠️ Time zone unknown: local times are UTC")});

    // Known again, the zone holds; unknown once more, it is said again.
    clock.setTimeZone(QTimeZone("Asia/Tokyo"));
    // 23:30 UTC is 08:30 the next morning in Tokyo, which proves that the valid zone took effect.
    EXPECT_EQ(clock.today(), QDate(2026, 3, 11));
    clock.setTimeZone(unknown);
    EXPECT_EQ(clock.today(), QDate(2026, 3, 10));
    EXPECT_EQ(log.lines().size(), 2);
}

// Here the zone name comes from the environment, so the logged line can quote what was typed. The
// zone has to be set before the clock is built and read.
TEST(SystemClock, AMistypedTzMeansUtcAndTheLineNamesIt)
{
    vorela::testing::TestEnvironment env;
    env.setTimeZone("Mars/Olympus");
    LogCapture log;
    SystemClock clock;
    EXPECT_EQ(clock.timeZone(), QTimeZone::utc());
    const QDateTime now = clock.now();
    EXPECT_EQ(now.offsetFromUtc(), 0);
    // The two readings of real time are taken one after the other, so a few seconds between them
    // are allowed.
    EXPECT_LE(std::abs(now.secsTo(QDateTime::currentDateTimeUtc())), 5);
    EXPECT_EQ(clock.startOfToday(), QDateTime(now.date(), QTime(0, 0), QTimeZone::utc()));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("⚠️ Time zone \"Mars/Olympus\" unknown: local times are UTC")});
}

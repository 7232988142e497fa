/*
 * Tests the text of a clock face and the wake-ups that keep it current. Advancing the fake
 * scheduler also moves the fake clock, while setNow() moves the wall time alone. A face reads the
 * time when it is made, changes its text on the whole minute and keeps a single wake-up pending
 * while it runs. The tests place the time just before and just after a boundary and count the
 * signals between.
 */
#include "MinuteClock.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vorela;

namespace {

// A fixed zone keeps the expected texts independent of the machine's own.
const QTimeZone berlin("Europe/Berlin");

QDateTime local(QDate date, QTime time)
{
    return QDateTime(date, time, berlin);
}

// A fake clock that the fake scheduler moves, in an English locale unless a test sets another.
class MinuteClockTest : public ::testing::Test {
protected:
    // The default locale belongs to the whole process, so the destructor puts the system's back
    // for the tests that follow.
    MinuteClockTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~MinuteClockTest() override { QLocale::setDefault(QLocale::system()); }

    // Comes first because the scheduler is given its address. At 21:05:30 the next minute is 30
    // seconds away.
    FakeClock clock{local(QDate(2026, 3, 10), QTime(21, 5, 30)), berlin};
    ScopedClock scopedClock{clock};
    FakeScheduler scheduler{&clock};
    ScopedScheduler scopedScheduler{scheduler};
};

TEST_F(MinuteClockTest, ShowsTheHourWithoutALeadingZeroAndTheFullDate)
{
    MinuteClock evening;
    EXPECT_EQ(evening.timeText(), QStringLiteral("21:05"));
    EXPECT_EQ(evening.dateText(), QStringLiteral("Tuesday, March 10"));

    // The time is set before the second face is made, since a face takes its text from the clock
    // at that moment.
    clock.setNow(local(QDate(2026, 7, 4), QTime(9, 5)));
    MinuteClock morning;
    EXPECT_EQ(morning.timeText(), QStringLiteral("9:05"));
    EXPECT_EQ(morning.dateText(), QStringLiteral("Saturday, July 4"));

    clock.setNow(local(QDate(2026, 7, 4), QTime(0, 0)));
    EXPECT_EQ(MinuteClock().timeText(), QStringLiteral("0:00"));
}

TEST_F(MinuteClockTest, NamesTheDayAndMonthInTheUsersLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MinuteClock clockFace;
    EXPECT_EQ(clockFace.timeText(), QStringLiteral("21:05"));
    // The names follow the locale but their order does not: the day number stays behind the month
    // in German too.
    EXPECT_EQ(clockFace.dateText(), QStringLiteral("Dienstag, März 10"));
}

TEST_F(MinuteClockTest, TheTimeTurnsOverOnTheWholeMinuteOnce)
{
    clock.setNow(local(QDate(2026, 3, 10), QTime(11, 59, 59)));
    MinuteClock face;
    QSignalSpy times(&face, &MinuteClock::timeTextChanged);
    QSignalSpy dates(&face, &MinuteClock::dateTextChanged);
    ASSERT_EQ(face.timeText(), QStringLiteral("11:59"));

    // Reaches 11:59:59.999, one millisecond short of noon; the next step ends 9 milliseconds past
    // it.
    scheduler.advance(0.999);
    EXPECT_EQ(face.timeText(), QStringLiteral("11:59"));
    EXPECT_EQ(times.count(), 0);
    scheduler.advance(0.01);
    EXPECT_EQ(face.timeText(), QStringLiteral("12:00"));
    EXPECT_EQ(times.count(), 1);
    // The date text is the same before and after noon, so it sends no signal.
    EXPECT_EQ(dates.count(), 0);

    // Then once a minute, and not in between.
    scheduler.advance(59.9);
    EXPECT_EQ(times.count(), 1);
    scheduler.advance(0.2);
    EXPECT_EQ(face.timeText(), QStringLiteral("12:01"));
    EXPECT_EQ(times.count(), 2);
    // Passes 12:02 and 12:03, with a signal for each minute rather than one for both.
    scheduler.advance(120);
    EXPECT_EQ(face.timeText(), QStringLiteral("12:03"));
    EXPECT_EQ(times.count(), 4);
    EXPECT_EQ(scheduler.pendingCount(), 1);
}

TEST_F(MinuteClockTest, MidnightChangesTheDate)
{
    clock.setNow(local(QDate(2026, 3, 10), QTime(23, 59, 30)));
    MinuteClock face;
    QSignalSpy dates(&face, &MinuteClock::dateTextChanged);
    // Ends one second after midnight.
    scheduler.advance(31);
    EXPECT_EQ(face.timeText(), QStringLiteral("0:00"));
    EXPECT_EQ(face.dateText(), QStringLiteral("Wednesday, March 11"));
    EXPECT_EQ(dates.count(), 1);
}

TEST_F(MinuteClockTest, StaysOnTheMinuteWhenTheWallClockJumps)
{
    clock.setNow(local(QDate(2026, 3, 10), QTime(10, 0, 10)));
    MinuteClock face;
    scheduler.advance(20);
    clock.setNow(local(QDate(2026, 3, 10), QTime(10, 30, 45))); // the user set the clock
    scheduler.advance(30.1); // the wake-up meant for 10:01 comes at 10:31:15
    EXPECT_EQ(face.timeText(), QStringLiteral("10:31"));
    // Reaches 10:31:59.9, and the next step 10:32:00.1. The wake-up must be worked out from the
    // wall time found at the last one: a fixed 60 seconds would come at about 10:32:15.
    scheduler.advance(44.8);
    EXPECT_EQ(face.timeText(), QStringLiteral("10:31"));
    scheduler.advance(0.2);
    EXPECT_EQ(face.timeText(), QStringLiteral("10:32"));
}

TEST_F(MinuteClockTest, AClockThatIsNotRunningDoesNotWakeAndCatchesUpWhenItRuns)
{
    MinuteClock face;
    ASSERT_EQ(scheduler.pendingCount(), 1);
    QSignalSpy times(&face, &MinuteClock::timeTextChanged);
    face.setRunning(false);
    EXPECT_EQ(scheduler.pendingCount(), 0);
    // Ten minutes pass, to 21:15:30, with the text left as it was.
    scheduler.advance(600);
    EXPECT_EQ(face.timeText(), QStringLiteral("21:05"));
    EXPECT_EQ(times.count(), 0);

    face.setRunning(true);
    EXPECT_EQ(face.timeText(), QStringLiteral("21:15"));
    // The ten missed minutes arrive as one change.
    EXPECT_EQ(times.count(), 1);
    EXPECT_EQ(scheduler.pendingCount(), 1);
    scheduler.advance(30.1);
    EXPECT_EQ(face.timeText(), QStringLiteral("21:16"));
}

TEST_F(MinuteClockTest, AClockThatGoesAwayLeavesNoWakeUp)
{
    {
        // The inner block destroys the face before the queue is counted again; a wake-up left
        // there would reach an object that no longer exists.
        MinuteClock face;
        EXPECT_EQ(scheduler.pendingCount(), 1);
    }
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

} // namespace

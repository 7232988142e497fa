#include "RecordingServices.h"
#include "engine/StatsManager.h"
#include "engine/TimerManager.h"

#include <QSignalSpy>

#include <memory>
#include <vector>

using namespace vorela;
using vorela::testing::DatabaseFixture;

namespace {

constexpr double kHour = 3600;

// Forwards to the world's scheduler and notes every delay asked for. A task asked for now or
// for the past is noted and dropped: one that re-arms itself at once then fails the test
// instead of spinning it.
class DelayLog final : public Scheduler {
public:
    explicit DelayLog(Scheduler& inner)
        : m_inner(inner)
    {
    }
    ScheduledTask post(QObject* context, std::function<void()> task) override
    {
        return m_inner.post(context, std::move(task));
    }
    ScheduledTask postAfter(double seconds, QObject* context, std::function<void()> task) override
    {
        delays.push_back(seconds);
        if (!(seconds > 0))
            return {};
        return m_inner.postAfter(seconds, context, std::move(task));
    }
    ScheduledTask repeating(double interval, QObject* context, std::function<void()> task) override
    {
        return m_inner.repeating(interval, context, std::move(task));
    }

    std::vector<double> delays;

private:
    Scheduler& m_inner;
};

class DayChangeTest : public DatabaseFixture {
protected:
    QDateTime berlin(QDate date, QTime time) const { return QDateTime(date, time, QTimeZone("Europe/Berlin")); }

    // A statistics manager whose first load is published and a timer wired to it as at start-up.
    void start()
    {
        // The order matters: settle() lets the load finish before the timer takes its count from
        // it, and the spy is attached last so that signals from start-up are not counted. Sessions
        // and the clock must be set before start().
        stats = std::make_unique<StatsManager>(database);
        settle();
        timer = std::make_unique<TimerManager>();
        timer->setStatsManager(stats.get());
        timer->syncSessionCount();
        todayChanges = std::make_unique<QSignalSpy>(stats.get(), &StatsManager::todayChanged);
    }

    QDateTime localNow() const { return clock.now().toTimeZone(clock.timeZone()); }

    DelayLog delays{scheduler};
    ScopedScheduler scopedDelays{delays};
    std::unique_ptr<StatsManager> stats;
    std::unique_ptr<TimerManager> timer;
    std::unique_ptr<QSignalSpy> todayChanges;
};

TEST_F(DayChangeTest, AtMidnightTodaysCountsStartAgainWithTheirNotifications)
{
    clock.setNow(localTime(0, 23, 59).addSecs(59));
    storeSession(localTime(0, 9));
    storeSession(localTime(0, 10));
    storeSession(localTime(0, 11));
    // A break is stored too: it must stay out of the focus count of 3, yet it is among the 4
    // sessions expected after the reload.
    storeSession(localTime(0, 12), 300, true, TimerMode::shortBreak);
    start();
    ASSERT_EQ(timer->sessionsCompleted(), 3);
    ASSERT_EQ(stats->todayFocusSessionCount(), 3);
    QSignalSpy countChanges(timer.get(), &TimerManager::sessionsCompletedChanged);
    QSignalSpy sessionChanges(stats.get(), &StatsManager::sessionsChanged);

    settle(0.999);
    EXPECT_EQ(todayChanges->count(), 0);
    EXPECT_EQ(timer->sessionsCompleted(), 3);

    settle(0.001);
    EXPECT_EQ(localNow().time(), QTime(0, 0));
    EXPECT_EQ(todayChanges->count(), 1);
    EXPECT_EQ(timer->sessionsCompleted(), 0);
    EXPECT_EQ(countChanges.count(), 1);
    EXPECT_EQ(stats->todayFocusSessionCount(), 0);
    EXPECT_EQ(sessionChanges.count(), 1); // the reload, which also notifies today's count
    EXPECT_EQ(stats->sessions().size(), 4); // the week still holds yesterday
    EXPECT_TRUE(log.contains(QStringLiteral("📅 New day: 2026-03-11")));

    // Idle, the day costs one task.
    EXPECT_EQ(scheduler.pendingCount(), 1);
}

struct NightCase {
    const char* name;
    QDate date;
    QTime time; // Berlin
    double untilMidnight; // seconds
    double nextDay; // seconds from that midnight to the next
};

void PrintTo(const NightCase& c, std::ostream* os)
{
    *os << c.name;
}

class NightTest : public DayChangeTest, public ::testing::WithParamInterface<NightCase> {};

TEST_P(NightTest, TheTaskFiresAtTheRealNextLocalMidnight)
{
    const NightCase& c = GetParam();
    clock.setNow(berlin(c.date, c.time));
    start();
    const QDate tomorrow = c.date.addDays(1);

    // Stopping one second short and then stepping onto midnight catches a task that fires early as
    // well as one that fires late. A fixed 24-hour interval would pass an ordinary night but fire
    // an hour late after a 23-hour day and an hour early in a 25-hour one.
    settle(c.untilMidnight - 1);
    EXPECT_EQ(todayChanges->count(), 0);
    settle(1);
    ASSERT_EQ(todayChanges->count(), 1);
    EXPECT_EQ(localNow(), berlin(tomorrow, QTime(0, 0)));

    settle(c.nextDay - 1);
    EXPECT_EQ(todayChanges->count(), 1);
    settle(1);
    EXPECT_EQ(todayChanges->count(), 2);
    EXPECT_EQ(localNow(), berlin(tomorrow.addDays(1), QTime(0, 0)));
}

// In Berlin 29 March 2026 has 23 hours and 25 October has 25. From 01:59:59 on the spring day, one
// second leads to 02:00, which is read as 03:00, and 21 hours remain: 21 h + 1 s. From 01:30 on
// the autumn day the wall clock shows 22.5 hours to go, and the repeated hour makes it 23.5.
INSTANTIATE_TEST_SUITE_P(Table, NightTest,
    ::testing::Values(NightCase{"AnOrdinaryNight", QDate(2026, 3, 10), QTime(23, 59, 59), 1, 24 * kHour},
        NightCase{"IntoTheShortDay", QDate(2026, 3, 28), QTime(23, 59, 59), 1, 23 * kHour},
        NightCase{"AcrossTheSpringChange", QDate(2026, 3, 29), QTime(1, 59, 59), 21 * kHour + 1, 24 * kHour},
        NightCase{"IntoTheLongDay", QDate(2026, 10, 24), QTime(23, 59, 59), 1, 25 * kHour},
        NightCase{"AcrossTheAutumnChange", QDate(2026, 10, 25), QTime(1, 30), 23.5 * kHour, 24 * kHour}),
    [](const ::testing::TestParamInfo<NightCase>& info) { return std::string(info.param.name); });

struct JumpCase {
    const char* name;
    QTime before; // Berlin, 10 March 2026; a period was completed at 00:10
    std::function<void(FakeClock&)> jump;
    qint64 countAfter;
    double untilNextMidnight; // seconds after the jump
};

void PrintTo(const JumpCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClockJumpTest : public DayChangeTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(ClockJumpTest, AJumpOfTheClockOrItsZoneTakesTodayAfreshAndReArmsTheTask)
{
    const JumpCase& c = GetParam();
    clock.setNow(berlin(QDate(2026, 3, 10), c.before));
    storeSession(berlin(QDate(2026, 3, 10), QTime(0, 10)));
    start();
    ASSERT_EQ(timer->sessionsCompleted(), 1);

    c.jump(clock);
    // No virtual time passes here, so the refresh has to come from the jump itself. It is expected
    // even when the date stays the same, as in the first case.
    settle();
    EXPECT_EQ(todayChanges->count(), 1);
    EXPECT_EQ(timer->sessionsCompleted(), c.countAfter);
    EXPECT_EQ(stats->todayFocusSessionCount(), c.countAfter);

    // The delay set before the jump is now wrong: in the first case it was 14 hours, while
    // midnight is 60 seconds away. The single pending task at the end shows that the old one was
    // replaced, not joined by another.
    settle(c.untilNextMidnight - 1);
    EXPECT_EQ(todayChanges->count(), 1);
    settle(1);
    EXPECT_EQ(todayChanges->count(), 2);
    EXPECT_EQ(localNow().time(), QTime(0, 0));
    EXPECT_EQ(scheduler.pendingCount(), 1);
}

// The first three cases worked out: 10:00 plus 13:59 is 23:59, 60 seconds before midnight; 22:00
// plus 10 hours is 08:00 the next day, 16 hours before the next; 00:30 less an hour is 23:30 on 9
// March, so the period of 10 March now lies in tomorrow and the count is 0. In Tokyo that period
// started at 08:10 on 10 March, which is already yesterday.
INSTANTIATE_TEST_SUITE_P(Table, ClockJumpTest,
    ::testing::Values(
        // A resume from suspend: the monotonic timer knows nothing of the hours that passed.
        JumpCase{"ForwardWithinTheDay", QTime(10, 0),
            [](FakeClock& clock) { clock.setNow(clock.now().addSecs(13 * 3600 + 59 * 60)); }, 1, 60},
        JumpCase{"ForwardPastMidnight", QTime(22, 0),
            [](FakeClock& clock) { clock.setNow(clock.now().addSecs(10 * 3600)); }, 0, 16 * kHour},
        JumpCase{"BackIntoTheDayBefore", QTime(0, 30),
            [](FakeClock& clock) { clock.setNow(clock.now().addSecs(-3600)); }, 0, 0.5 * kHour},
        // 20:00 in Berlin is 15:00 in New York (on summer time since 8 March), where the period
        // fell on the day before, and midnight comes nine hours later, not four.
        JumpCase{"AZoneWhoseMidnightIsLater", QTime(20, 0),
            [](FakeClock& clock) { clock.setTimeZone(QTimeZone("America/New_York")); }, 0, 9 * kHour},
        // 23:30 in Berlin is already 07:30 tomorrow in Tokyo.
        JumpCase{"AZoneAlreadyInTomorrow", QTime(23, 30),
            [](FakeClock& clock) { clock.setTimeZone(QTimeZone("Asia/Tokyo")); }, 0, 16.5 * kHour}),
    [](const ::testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

TEST_F(DayChangeTest, APeriodEndingAfterMidnightCountsForTheDayItStarted)
{
    clock.setNow(localTime(0, 23, 50));
    storeSession(localTime(0, 9));
    start();
    ASSERT_EQ(timer->sessionsCompleted(), 1);
    // Taken before midnight passes, since clock.today() gives the next day from then on.
    const QDate startDay = clock.today();

    timer->startTimer();
    settle(600); // midnight, the period still running
    EXPECT_EQ(todayChanges->count(), 1);
    EXPECT_EQ(timer->sessionsCompleted(), 0);
    EXPECT_TRUE(timer->isActive());

    settle(timer->timeRemaining() + 1.0); // completes at 00:15:01
    settle(TimerManager::skipDebounceInterval); // and the count is synced
    ASSERT_EQ(stats->sessions().size(), 2);
    EXPECT_EQ(clock.dateOf(stats->sessions().first().startedAt), startDay);
    EXPECT_TRUE(stats->sessions().first().completed);
    // The period finished today but started at 23:50 yesterday, and the start decides. Both
    // managers must agree on 0, even after the timer has synced its count.
    EXPECT_EQ(stats->todayFocusSessionCount(), 0);
    EXPECT_EQ(timer->sessionsCompleted(), 0);

    // The short break, then the day's first focus period of its own.
    timer->startTimer();
    settle(timer->timeRemaining() + 1.0);
    timer->startTimer();
    settle(timer->timeRemaining() + 1.0);
    settle(TimerManager::skipDebounceInterval);
    EXPECT_EQ(stats->todayFocusSessionCount(), 1);
    EXPECT_EQ(timer->sessionsCompleted(), 1);
}

class UnknownZoneTest : public DayChangeTest {
protected:
    // 22:00 UTC, already tomorrow in Berlin.
    UnknownZoneTest()
    {
        clock.setNow(utc(QDate(2026, 3, 10), QTime(22, 0)));
        clock.setTimeZone(QTimeZone("Mars/Olympus"));
    }
    static QDateTime utc(QDate date, QTime time) { return QDateTime(date, time, QTimeZone::utc()); }
};

TEST_F(UnknownZoneTest, DaysAreUtcDaysAndTheDayTaskWaitsForUtcMidnight)
{
    ASSERT_FALSE(QTimeZone("Mars/Olympus").isValid());
    storeSession(utc(QDate(2026, 3, 9), QTime(23, 30))); // 00:30 on the 10th in Berlin
    storeSession(utc(QDate(2026, 3, 10), QTime(0, 30)));
    storeSession(utc(QDate(2026, 3, 10), QTime(21, 0))); // the 10th in UTC, the 10th in Berlin too
    start();
    EXPECT_EQ(clock.today(), QDate(2026, 3, 10));
    EXPECT_EQ(stats->todayFocusSessionCount(), 2);
    EXPECT_EQ(timer->sessionsCompleted(), 2);
    ASSERT_FALSE(delays.delays.empty()) << "the day task is armed";
    EXPECT_EQ(delays.delays.front(), 2 * kHour) << "for the next UTC midnight";
    EXPECT_EQ(scheduler.pendingCount(), 1);
    EXPECT_EQ(log.count(QStringLiteral("⚠️ Time zone unknown: local times are UTC")), 1);

    settle(2 * kHour - 1);
    EXPECT_EQ(todayChanges->count(), 0);
    settle(1);
    EXPECT_EQ(todayChanges->count(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("📅 New day: 2026-03-11")));
    EXPECT_EQ(timer->sessionsCompleted(), 0);
    EXPECT_EQ(delays.delays.back(), 24 * kHour);
    EXPECT_EQ(scheduler.pendingCount(), 1);
    for (const double delay : delays.delays)
        EXPECT_GT(delay, 0) << "nothing is armed for now or the past";
}

TEST_F(DayChangeTest, AClockWithoutAValidInstantArmsNoDayTask)
{
    clock.setNow(QDateTime());
    start();
    EXPECT_EQ(delays.delays, std::vector<double>{});
    EXPECT_EQ(log.startingWith(QStringLiteral("⚠️ No next midnight")).size(), 1);
    EXPECT_EQ(scheduler.pendingCount(), 0);

    // A jump to a real instant arms it again.
    clock.setNow(berlin(QDate(2026, 3, 10), QTime(23, 0)));
    settle();
    EXPECT_EQ(delays.delays, std::vector<double>{kHour});
}

} // namespace

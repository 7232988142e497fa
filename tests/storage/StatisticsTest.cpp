/*
 * Checks the figures computed from lists of sessions: streaks, summary totals and the buckets of
 * the chart. Nothing is read from a database here; the sessions are built in memory and handed
 * over together with the fake clock, which decides what today is and in which zone a day begins.
 * Much of the weight lies on calendar days, which may last 23 or 25 hours or be missing
 * altogether. Other tests pin down where seconds are cut to whole minutes, because the summary and
 * the chart do this at different points.
 */
#include "StorageTestSupport.h"

#include "storage/Statistics.h"

#include <QLocale>
#include <QSet>

using namespace vorela;
using namespace vorela::testing;

namespace {

class StorageStatistics : public StorageTest {
protected:
    // Chart labels such as "Mar 10" follow the default locale, so it is fixed to US English for
    // the expected strings to hold on any machine.
    StorageStatistics() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The default locale belongs to the whole process, so it is set back to the system's for tests
    // that run later.
    ~StorageStatistics() override { QLocale::setDefault(QLocale::system()); }

    // A completed focus session of 25 minutes unless told otherwise. Every one gets a fresh id, so
    // sessions with equal times still differ.
    FocusSession at(
        const QDateTime& startedAt, qint64 duration = 1500, TimerMode mode = TimerMode::focus, bool completed = true)
    {
        return FocusSession{.id = QUuid::createUuid().toString(),
            .startedAt = startedAt,
            .duration = duration,
            .completed = completed,
            .mode = mode};
    }
};

TEST_F(StorageStatistics, StreaksCountConsecutiveCalendarDays)
{
    // The cases name days up to the 20th and one beyond, so the clock moves off its usual 10
    // March.
    clock.setNow(localTime(zone, 2026, 3, 20, 15, 0));
    // The current streak has to include today: with a session on the 19th alone it is 0, while the
    // best is 1. A gap ends a run, so days 17, 18 and 20 give a best of 2 and a current of 1.
    const struct {
        std::vector<int> days; // of March 2026; today is the 20th
        qint64 current;
        qint64 best;
    } cases[] = {
        {{}, 0, 0}, {{20}, 1, 1}, {{19}, 0, 1}, {{18, 19, 20}, 3, 3}, {{18, 20}, 1, 1}, {{17, 18, 20}, 1, 2},
        {{16, 17, 20}, 1, 2}, {{10, 11, 12, 20}, 1, 3}, {{10, 11, 12, 19}, 0, 3},
        {{20, 20, 19, 19}, 2, 2}, // two sessions a day count once, in any order
        {{25, 20}, 1, 1}, // a day after today does not extend the current streak
    };
    for (const auto& c : cases) {
        QList<FocusSession> sessions;
        // Short, unfinished breaks are used on purpose: a session of any mode counts for its day,
        // completed or not.
        for (int day : c.days)
            sessions.append(at(localTime(zone, 2026, 3, day, 12), 60, TimerMode::shortBreak, false));
        const StreakCounts streaks = statistics::calculateStreaks(sessions, clock);
        EXPECT_EQ(streaks.current, c.current) << ::testing::PrintToString(c.days);
        EXPECT_EQ(streaks.best, c.best) << ::testing::PrintToString(c.days);
    }
}

TEST_F(StorageStatistics, StreaksFollowLocalMidnightAcrossADaylightSavingChange)
{
    // Berlin moves to summer time on 29 March 2026: that day has 23 hours.
    clock.setNow(localTime(zone, 2026, 3, 30, 0, 30));
    // From 23:59 on the 28th to 23:59 on the 29th just 23 hours pass, so counting in steps of 24
    // hours would not match the dates. The sessions touch three dates, which makes a streak of 3.
    const QList<FocusSession> sessions {at(localTime(zone, 2026, 3, 28, 23, 59)),
        at(localTime(zone, 2026, 3, 29, 0, 1)), at(localTime(zone, 2026, 3, 29, 23, 59)),
        at(localTime(zone, 2026, 3, 30, 0, 1))};
    const StreakCounts streaks = statistics::calculateStreaks(sessions, clock);
    EXPECT_EQ(streaks.current, 3);
    EXPECT_EQ(streaks.best, 3);
}

TEST_F(StorageStatistics, SummaryFigures)
{
    const QDateTime t = clock.now().addSecs(-3600);
    // Seconds are added up first and cut to minutes last: two of 90 s make 180 s, so 3 minutes,
    // with an average of 90 s shown as 1. In the next case 2999 s give 49, and the average of 1499
    // s gives 24. In the last, focus time leaves out the break (3000 s, 50 minutes), but the
    // average includes it: 3600 s over three sessions is 20 minutes.
    const struct {
        const char* what;
        QList<FocusSession> sessions;
        StatsSummary expected;
    } cases[] = {
        {"empty", {}, {}},
        {"two 90 s focus periods", {at(t, 90), at(t, 90)},
            {.totalSessions = 2,
                .totalFocusTime = 3,
                .completedSessions = 2,
                .completionRate = 100,
                .averageSessionLength = 1,
                .currentStreak = 1,
                .bestStreak = 1}},
        {"1500 s and 1499 s", {at(t, 1500), at(t, 1499, TimerMode::focus, false)},
            {.totalSessions = 2,
                .totalFocusTime = 49,
                .completedSessions = 1,
                .completionRate = 50,
                .averageSessionLength = 24,
                .currentStreak = 1,
                .bestStreak = 1}},
        {"one of three completed, a break among them",
            {at(t, 600, TimerMode::shortBreak, false), at(t, 1200, TimerMode::focus, false), at(t.addDays(-2), 1800)},
            {.totalSessions = 3,
                .totalFocusTime = 50,
                .completedSessions = 1,
                .completionRate = 100.0 / 3.0,
                .averageSessionLength = 20,
                .currentStreak = 1,
                .bestStreak = 1}},
    };
    for (const auto& c : cases) {
        const StatsSummary s = statistics::summary(c.sessions, clock);
        EXPECT_EQ(s.totalSessions, c.expected.totalSessions) << c.what;
        EXPECT_EQ(s.totalFocusTime, c.expected.totalFocusTime) << c.what;
        EXPECT_EQ(s.completedSessions, c.expected.completedSessions) << c.what;
        // A third of 100 has no exact double, so the rate is compared with a small tolerance.
        EXPECT_DOUBLE_EQ(s.completionRate, c.expected.completionRate) << c.what;
        EXPECT_EQ(s.averageSessionLength, c.expected.averageSessionLength) << c.what;
        EXPECT_EQ(s.currentStreak, c.expected.currentStreak) << c.what;
        EXPECT_EQ(s.bestStreak, c.expected.bestStreak) << c.what;
        EXPECT_EQ(s.totalTasksCompleted, 0) << c.what;
    }
}

TEST_F(StorageStatistics, HugeStoredDurationsDoNotOverflowTheSums)
{
    // One such duration still fits in 64 bits, two together do not.
    const qint64 huge = std::numeric_limits<qint64>::max() - 10;
    const StatsSummary s = statistics::summary({at(clock.now(), huge), at(clock.now(), huge)}, clock);
    // The sum stops at the largest 64-bit value instead of wrapping round to a negative one, and
    // the division into minutes comes after that.
    EXPECT_EQ(s.totalFocusTime, std::numeric_limits<qint64>::max() / 60);
    // The average starts from the same capped sum: first halved for two sessions, then cut to
    // minutes.
    EXPECT_EQ(s.averageSessionLength, std::numeric_limits<qint64>::max() / 2 / 60);
}

TEST_F(StorageStatistics, ChartHasOneBucketPerCalendarDateEndingToday)
{
    // now: Tuesday 10 March 2026, 15:00 in Berlin
    const struct {
        StatsPeriod period;
        qint64 buckets;
        const char* firstLabel;
    } cases[] = {
        {StatsPeriod::day, 1, "Mar 10"}, {StatsPeriod::week, 8, "Mar 3"}, {StatsPeriod::month, 29, "Feb 10"},
        {StatsPeriod::all, 1827, "Mar 10"}, // 2021-03-10 through 2026-03-10
    };
    for (const auto& c : cases) {
        // No sessions are passed, so the buckets must come from the period alone, with zeros where
        // nothing happened.
        const QList<ChartData> chart = statistics::chartData({}, c.period, clock);
        ASSERT_EQ(chart.size(), c.buckets) << storedName(c.period).toStdString();
        EXPECT_EQ(chart.first().day, QString::fromUtf8(c.firstLabel));
        // The first bucket carries the exact start of the range, while the last is compared by its
        // date alone.
        EXPECT_EQ(chart.first().date, dateRange(c.period, clock).start);
        EXPECT_EQ(chart.last().day, QStringLiteral("Mar 10"));
        EXPECT_EQ(clock.dateOf(chart.last().date), clock.today());
        for (const ChartData& bucket : chart) {
            EXPECT_EQ(bucket.focusMinutes, 0);
            EXPECT_EQ(bucket.sessions, 0);
        }
        // A set drops duplicates, so equal sizes mean that no two buckets share an id.
        QSet<QUuid> ids;
        for (const ChartData& bucket : chart)
            ids.insert(bucket.id);
        EXPECT_EQ(ids.size(), chart.size());
    }
}

TEST_F(StorageStatistics, SessionsFillTheBucketOfTheirDay)
{
    const QList<FocusSession> sessions {
        at(localTime(zone, 2026, 3, 10, 9), 90), at(localTime(zone, 2026, 3, 10, 10), 90),
        at(localTime(zone, 2026, 3, 10, 11), 600, TimerMode::shortBreak, false),
        at(localTime(zone, 2026, 3, 4, 0, 0), 1500), // first second of a day inside the range
        at(localTime(zone, 2026, 3, 2, 23, 59), 1500), // the day before the range starts
        at(localTime(zone, 2021, 3, 10, 8), 1500), // five years back, kept only by the all period
    };
    // Bucket 0 is 3 March, so the session on the 4th lands in bucket 1 and today's three in bucket
    // 7. The one from late on the 2nd must not slip into bucket 0.
    const QList<ChartData> week = statistics::chartData(sessions, StatsPeriod::week, clock);
    ASSERT_EQ(week.size(), 8);
    QList<qint64> minutes, counts;
    for (const ChartData& bucket : week) {
        minutes.append(bucket.focusMinutes);
        counts.append(bucket.sessions);
    }
    // Unlike the summary, which makes 3 minutes of the same two sessions, the chart cuts each
    // session to minutes before adding. The break adds to the count of today's sessions but not to
    // the minutes.
    EXPECT_EQ(minutes, (QList<qint64>{0, 25, 0, 0, 0, 0, 0, 2})); // 90 s twice: 1 + 1 whole minutes
    EXPECT_EQ(counts, (QList<qint64>{0, 1, 0, 0, 0, 0, 0, 3}));

    const QList<ChartData> all = statistics::chartData(sessions, StatsPeriod::all, clock);
    EXPECT_EQ(all.first().sessions, 1); // its day starts the range, before the session's time
    EXPECT_EQ(all.last().sessions, 3);
}

TEST_F(StorageStatistics, ChartDaysStayOnTheirDatesAcrossDaylightSaving)
{
    // Each week contains a clock change. In the third case, going back seven days from 02:30
    // reaches 29 March, when Berlin's clocks skip from 02:00 to 03:00. In New York, steps of 24
    // hours from 29 October 00:30 would reach 1 November 23:30 where 2 November is due.
    const struct {
        const char* what;
        QByteArray zone;
        QDateTime now; // local
    } cases[] = {
        {"Berlin, spring forward", "Europe/Berlin", localTime(QTimeZone("Europe/Berlin"), 2026, 4, 2, 10)},
        {"Berlin, fall back", "Europe/Berlin", localTime(QTimeZone("Europe/Berlin"), 2026, 10, 28, 10)},
        {"Berlin, a week after a time that did not exist", "Europe/Berlin",
            localTime(QTimeZone("Europe/Berlin"), 2026, 4, 5, 2, 30)},
        {"New York, fall back", "America/New_York", localTime(QTimeZone("America/New_York"), 2026, 11, 5, 0, 30)},
    };
    for (const auto& c : cases) {
        const QTimeZone tz(c.zone);
        clock.setTimeZone(tz);
        clock.setNow(c.now);
        // One session in the first and last minute of each local day of the week.
        QList<FocusSession> sessions;
        for (int back = 0; back <= 7; ++back) {
            const QDate date = clock.today().addDays(-back);
            sessions.append(at(date.startOfDay(tz), 120));
            // Today gets one session, because its last minute still lies ahead of the clock.
            if (back > 0)
                sessions.append(at(date.addDays(1).startOfDay(tz).addSecs(-60), 120));
        }
        const QList<ChartData> chart = statistics::chartData(sessions, StatsPeriod::week, clock);
        ASSERT_EQ(chart.size(), 8) << c.what;
        for (int i = 0; i < 8; ++i) {
            // Bucket 0 is seven days ago and bucket 7 is today.
            const QDate expected = clock.today().addDays(i - 7);
            EXPECT_EQ(clock.dateOf(chart[i].date), expected) << c.what << " bucket " << i;
            EXPECT_EQ(chart[i].day, QLocale().toString(expected, QStringLiteral("MMM d"))) << c.what;
            EXPECT_EQ(chart[i].sessions, i == 7 ? 1 : 2) << c.what << " bucket " << i;
            // Two sessions of 2 minutes make 4. The one starting at 23:59 runs past midnight but
            // counts in full for the day it began.
            EXPECT_EQ(chart[i].focusMinutes, i == 7 ? 2 : 4) << c.what << " bucket " << i;
        }
        EXPECT_LE(chart.last().date, clock.now()) << c.what;
    }
}

TEST_F(StorageStatistics, ADateTheZoneSkippedHasNoBucket)
{
    // Samoa crossed the date line at the end of 2011 and went from 29 December straight to the
    // 31st, so the 30th has no start there.
    const QTimeZone apia("Pacific/Apia");
    clock.setTimeZone(apia);
    clock.setNow(localTime(apia, 2012, 1, 2, 10));
    const QList<FocusSession> sessions{at(localTime(apia, 2011, 12, 29, 9)), at(localTime(apia, 2011, 12, 31, 9))};
    const QList<ChartData> chart = statistics::chartData(sessions, StatsPeriod::week, clock);
    QList<QDate> dates;
    for (const ChartData& bucket : chart) {
        // The date that does not exist must be left out, not given a bucket with an invalid time.
        ASSERT_TRUE(bucket.date.isValid());
        dates.append(clock.dateOf(bucket.date));
    }
    EXPECT_FALSE(dates.contains(QDate(2011, 12, 30)));
    EXPECT_EQ(dates.first(), QDate(2011, 12, 26));
    EXPECT_EQ(dates.last(), QDate(2012, 1, 2));
    // From 26 December to 2 January there are eight dates on paper, less the skipped one.
    EXPECT_EQ(chart.size(), 7);
    int counted = 0;
    for (const ChartData& bucket : chart)
        counted += int(bucket.sessions);
    // The sessions lie on either side of the gap, and neither may be lost because of it.
    EXPECT_EQ(counted, 2);
}

} // namespace

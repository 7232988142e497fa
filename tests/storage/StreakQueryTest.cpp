/*
 * Checks the repository's focusStreak, the run of days ending today that each hold a completed
 * focus session. The table test saves sessions through the manager and compares focusStreak, and a
 * plain count over findSessions, with the same expected number. The other two tests write rows
 * with raw SQL into the manager's database file, so that they control each column and can count
 * the rows SQLite returns. Days are calendar days in the clock's zone, so each table case sets
 * zone and time before it saves.
 */
#include "StorageTestSupport.h"

#include "storage/DatabaseManager.h"

#include <QSet>

#include <vector>

using namespace vorela;
using namespace vorela::testing;

namespace {

// A table row needs just day and hour: {-1, 9} is a completed focus session that started yesterday
// at 9:00. An unfinished one has to spell out the minute and mode before its flag.
struct Stored {
    int day; // relative to today
    int hour;
    int minute = 0;
    TimerMode mode = TimerMode::focus;
    bool completed = true;
};

struct StreakCase {
    const char* name;
    const char* zone;
    QDate today;
    QTime now;
    std::vector<Stored> sessions;
    qint64 expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StreakCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const StreakCase& c, std::ostream* os)
{
    *os << c.name;
}

class StreakQuery : public StorageTest, public ::testing::WithParamInterface<StreakCase> {
protected:
    StreakQuery()
        : manager(databaseFile())
        , raw(databaseFile())
    {
    }

    // The rule the walk stands in for: distinct start days of the completed focus sessions of
    // the all period, counted back from today.
    qint64 streakOverEverySession() const
    {
        QSet<QDate> days;
        for (const FocusSession& s : manager.sessionRepository().findSessions(StatsPeriod::all)) {
            if (s.completed && s.mode == TimerMode::focus)
                days.insert(clock.dateOf(s.startedAt));
        }
        qint64 streak = 0;
        // The walk ends at the first day not in the set, so a history without a session today
        // gives 0. Sessions today and two and three days ago give 1.
        for (QDate day = clock.today(); days.contains(day); day = day.addDays(-1))
            ++streak;
        return streak;
    }

    DatabaseManager manager;
    RawDatabase raw;
};

TEST_P(StreakQuery, CountsTheDaysOfTheWholeHistoryFromTheNewestBack)
{
    const StreakCase& c = GetParam();
    const QTimeZone caseZone(c.zone);
    clock.setTimeZone(caseZone);
    // The clock and the session starts below share one zone. With two zones, a day offset in the
    // table could land on another date for the clock.
    clock.setNow(QDateTime(c.today, c.now, caseZone));
    for (const Stored& s : c.sessions) {
        // The offset moves the date and then sets the wall time, so 0:30 stays 0:30 even when a
        // day between has 23 or 25 hours.
        const QDateTime start(c.today.addDays(s.day), QTime(s.hour, s.minute), caseZone);
        // A failed save ends the case here, since a shorter history would make the counts below
        // meaningless. The fresh id keeps sessions apart that share a day. A start at 23:50 ends
        // at 0:15 on the next date.
        ASSERT_TRUE(manager.saveSession(FocusSession{.id = QUuid::createUuid().toString(),
            .startedAt = start,
            .endedAt = start.addSecs(1500),
            .duration = 1500,
            .completed = s.completed,
            .mode = s.mode}));
    }
    EXPECT_EQ(manager.sessionRepository().focusStreak(clock), c.expected);
    EXPECT_EQ(streakOverEverySession(), c.expected);
}

const QDate kTuesday(2026, 3, 10);
// Going back 24 hours from 30 March 0:30 gives 28 March 23:30 and jumps over the 29th. The spring
// case therefore has sessions near both ends of the short day.
const QDate kAfterSpring(2026, 3, 30); // Berlin's 29 March 2026 has 23 hours
// The autumn case starts a session at 2:30, a time that occurs twice that night. Both readings
// fall on 25 October, so the streak is 3.
const QDate kAfterAutumn(2026, 10, 26); // and 25 October 2026 has 25

// A session at 16:00 does not count when it is 15:00, so today is empty and the streak is 0
// despite yesterday's session. At 0:20, one that ran from 23:50 to 0:15 belongs to yesterday,
// again giving 0. In the Auckland case the newest start is 9 March 11:30 in UTC, while now is
// already 10 March there, so counting by UTC dates would give 0 instead of 3.
INSTANTIATE_TEST_SUITE_P(Table, StreakQuery,
    ::testing::Values(StreakCase{"Empty", "Europe/Berlin", kTuesday, QTime(15, 0), {}, 0},
        StreakCase{"OnlyEarlierDays", "Europe/Berlin", kTuesday, QTime(15, 0), {{-1, 9}, {-2, 9}}, 0},
        StreakCase{"TodayOnly", "Europe/Berlin", kTuesday, QTime(15, 0), {{0, 9}}, 1},
        StreakCase{"ThreeDaysRunning", "Europe/Berlin", kTuesday, QTime(15, 0), {{0, 9}, {-1, 9}, {-2, 9}}, 3},
        StreakCase{"SeveralADayStoredInAnyOrder", "Europe/Berlin", kTuesday, QTime(15, 0),
            {{-1, 23, 59}, {0, 0, 0}, {-2, 0, 0}, {0, 14}, {-1, 0, 1}, {-3, 12}}, 4},
        StreakCase{"GapDay", "Europe/Berlin", kTuesday, QTime(15, 0), {{0, 9}, {-2, 9}, {-3, 9}}, 1},
        StreakCase{"BreaksAndUnfinishedPeriodsLeaveTheGap", "Europe/Berlin", kTuesday, QTime(15, 0),
            {{0, 9}, {-1, 9, 0, TimerMode::shortBreak}, {-1, 10, 0, TimerMode::focus, false}, {-2, 9}}, 1},
        StreakCase{"ALaterStartTodayIsNotYetInTheHistory", "Europe/Berlin", kTuesday, QTime(15, 0),
            {{0, 16}, {-1, 9}}, 0},
        StreakCase{"APeriodAcrossMidnightCountsForItsStartDay", "Europe/Berlin", kTuesday, QTime(0, 20),
            {{-1, 23, 50}, {-2, 9}}, 0},
        StreakCase{"TheSpringNight", "Europe/Berlin", kAfterSpring, QTime(9, 0),
            {{0, 0, 30}, {-1, 0, 30}, {-1, 23, 30}, {-2, 23, 30}, {-3, 0, 30}}, 4},
        StreakCase{"TheAutumnNight", "Europe/Berlin", kAfterAutumn, QTime(9, 0),
            {{0, 0, 30}, {-1, 2, 30}, {-2, 23, 30}}, 3},
        StreakCase{"TheClocksZoneNotTheProcesses", "Pacific/Auckland", kTuesday, QTime(15, 0),
            {{0, 0, 30}, {-1, 0, 30}, {-2, 23, 30}}, 3}),
    [](const ::testing::TestParamInfo<StreakCase>& info) { return std::string(info.param.name); });

TEST_F(StorageTest, TheStreakSkipsRowsThatDoNotReadBackAsASession)
{
    DatabaseManager manager(databaseFile());
    RawDatabase raw(databaseFile());
    const auto start = [&](int day) { return localTime(zone, 2026, 3, 10 + day, 9).toSecsSinceEpoch(); };
    // The values go into the SQL as text, so the caller supplies the quotes and thereby picks the
    // stored type: 'long' is text, X'AB' a blob, 1500 a number.
    const QString insert = QStringLiteral("INSERT INTO focus_sessions (id, started_at, duration, completed, mode) "
                                          "VALUES (%1, %2, %3, %4, %5)");
    raw.exec(insert.arg("'today'").arg(start(0)).arg(1500).arg(1).arg("'focus'"));
    // Lies behind two days without a valid session, so it must not count until both are filled.
    raw.exec(insert.arg("'A'").arg(start(-3)).arg(1500).arg(1).arg("'focus'"));
    // Yesterday holds only rows that findSessions skips or does not take for a focus period.
    raw.exec(insert.arg("'no duration'").arg(start(-1)).arg("'long'").arg(1).arg("'focus'"));
    raw.exec(insert.arg("X'AB'").arg(start(-1)).arg(1500).arg(1).arg("'focus'"));
    raw.exec(insert.arg("'other case'").arg(start(-1)).arg(1500).arg(1).arg("'Focus'"));
    raw.exec(insert.arg("'flag 2'").arg(start(-1)).arg(1500).arg(2).arg("'focus'"));
    // Six rows are stored and three come back: 'today', 'A' and one of yesterday's four.
    EXPECT_EQ(manager.sessionRepository().findSessions(StatsPeriod::all).size(), 3);
    EXPECT_EQ(manager.sessionRepository().focusStreak(clock), 1);
    // Starts at the same second as yesterday's four odd rows, so the query has to find the good
    // row among them. With 'C' the days 0 to -3 are complete, which makes 4.
    raw.exec(insert.arg("'B'").arg(start(-1)).arg(1500).arg(1).arg("'focus'"));
    raw.exec(insert.arg("'C'").arg(start(-2)).arg(1500).arg(1).arg("'focus'"));
    EXPECT_EQ(manager.sessionRepository().focusStreak(clock), 4);
}

TEST_F(StorageTest, TheStreakReadsOneRowADayAndStopsAtTheFirstGap)
{
    DatabaseManager manager(databaseFile());
    RawDatabase raw(databaseFile());
    // Twenty days of ten periods each, a gap, then a long older history.
    raw.exec(QStringLiteral("BEGIN"));
    for (int day = 0; day < 20; ++day) {
        for (int period = 0; period < 10; ++period) {
            raw.exec(QStringLiteral("INSERT INTO focus_sessions (id, started_at, duration, completed, mode) "
                                    "VALUES ('%1-%2', %3, 1500, 1, 'focus')")
                         .arg(day)
                         .arg(period)
                         .arg(localTime(zone, 2026, 3, 10, 8 + period).addDays(-day).toSecsSinceEpoch()));
        }
    }
    // Starting at 21 leaves day 20 empty. The table then holds 200 recent and 579 old rows.
    for (int day = 21; day < 600; ++day) {
        raw.exec(QStringLiteral("INSERT INTO focus_sessions (id, started_at, duration, completed, mode) "
                                "VALUES ('old-%1', %2, 1500, 1, 'focus')")
                     .arg(day)
                     .arg(localTime(zone, 2026, 3, 10, 9).addDays(-day).toSecsSinceEpoch()));
    }
    raw.exec(QStringLiteral("COMMIT"));

    int steps = 0;
    sqlite3* handle = manager.connection().performSync([&] { return manager.connection().handle(); });
    // SQLite calls back for each result row a statement produces. The lambda captures nothing,
    // because it must convert to a C function pointer, so the counter travels as the context
    // pointer.
    sqlite3_trace_v2(
        handle, SQLITE_TRACE_ROW,
        [](unsigned, void* counter, void*, void*) {
            ++*static_cast<int*>(counter);
            return 0;
        },
        &steps);
    EXPECT_EQ(manager.sessionRepository().focusStreak(clock), 20);
    // Tracing ends before steps goes out of scope. The manager is destroyed later, and a statement
    // run then would write through a dangling pointer.
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    // Reading the whole history would take 779 rows. The extra row is the session of day 21, which
    // shows that day 20 is missing.
    EXPECT_EQ(steps, 21); // one row for each day of the streak and the one before the gap
}

} // namespace

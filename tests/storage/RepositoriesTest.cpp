/*
 * Saves sessions and achievements through the repositories of one manager, then checks them from
 * two sides: as column values read over a second, plain connection to the same file, and as the
 * objects the find methods return. Some tests go the other way and plant rows with raw SQL to see
 * how reading treats values of the wrong kind. Planting works without an earlier repository call
 * because building the fixture already leaves the tables in place. The fake clock stands at 15:00
 * on 10 March 2026, and day ranges and end stamps are judged against it.
 */
#include "StorageTestSupport.h"

#include "storage/DatabaseManager.h"

#include "LogCapture.h"
#include "platform/Format.h"

using namespace vorela;
using namespace vorela::testing;

namespace {

// Members are built in declaration order, so the manager must stay above the two references, which
// are bound to repositories obtained from it.
class StorageRepositories : public StorageTest {
protected:
    StorageRepositories()
        : manager(databaseFile())
        , raw(databaseFile())
    {
    }

    FocusSession session(const QString& id, const QDateTime& startedAt, TimerMode mode = TimerMode::focus)
    {
        // An unfinished session of 25 minutes. The end and the notes stay unset, which the round
        // trip test relies on to see NULL in both columns.
        return FocusSession{.id = id, .startedAt = startedAt, .duration = 1500, .completed = false, .mode = mode};
    }

    QString ids(const QList<FocusSession>& sessions)
    {
        // Joins in the order received, so one comparison checks both which sessions were found and
        // how they were sorted.
        QStringList out;
        for (const FocusSession& s : sessions)
            out.append(s.id);
        return out.join(u',');
    }

    DatabaseManager manager;
    RawDatabase raw;
    const SessionRepository& sessions = manager.sessionRepository();
    const AchievementRepository& achievements = manager.achievementRepository();
};

TEST_F(StorageRepositories, ASessionRoundTripsThroughItsRow)
{
    const QDateTime start = localTime(zone, 2026, 3, 10, 9, 0, 0, 900); // the fraction is dropped
    FocusSession bare = session(QStringLiteral("A"), start);
    FocusSession full = session(QStringLiteral("B"), start.addSecs(-60), TimerMode::longBreak);
    // The end inherits the 900 ms of the start, so it must also come back 900 ms earlier than it
    // was given.
    full.endedAt = start.addSecs(900);
    full.completed = true;
    full.notes = QStringLiteral("📝 notes");
    sessions.create(bare);
    sessions.create(full);

    EXPECT_EQ(raw.value(QStringLiteral("SELECT started_at FROM focus_sessions WHERE id = 'A'")),
        QString::number(start.toSecsSinceEpoch()));
    // Joining a plain NULL with || makes the whole result NULL. quote() turns each one into the
    // text NULL first, so the doubled word proves that both columns are null.
    EXPECT_EQ(raw.value(QStringLiteral("SELECT quote(ended_at) || quote(notes) FROM focus_sessions WHERE id = 'A'")),
        QStringLiteral("NULLNULL"));
    EXPECT_EQ(raw.value(QStringLiteral("SELECT mode || completed FROM focus_sessions WHERE id = 'B'")),
        QStringLiteral("longBreak1"));

    const QList<FocusSession> found = sessions.findSessions(StatsPeriod::day);
    ASSERT_EQ(ids(found), QStringLiteral("A,B")); // newest first
    // Stored as whole seconds: 09:00:00.900 goes in and 09:00:00.000 comes out.
    EXPECT_EQ(found[0].startedAt, start.addMSecs(-900));
    EXPECT_FALSE(found[0].endedAt);
    EXPECT_FALSE(found[0].notes);
    EXPECT_FALSE(found[0].completed);
    EXPECT_EQ(found[0].duration, 1500);
    EXPECT_EQ(found[1].endedAt, full.endedAt->addMSecs(-900));
    EXPECT_EQ(found[1].notes, full.notes);
    EXPECT_TRUE(found[1].completed);
    EXPECT_EQ(found[1].mode, TimerMode::longBreak);
}

TEST_F(StorageRepositories, TheDayPeriodRunsFromLocalMidnightToNowInclusive)
{
    // The four sessions sit one second outside and exactly on each bound: 23:59:59 and 00:00:00 at
    // the start, 15:00:00 and 15:00:01 at the end.
    const QDateTime midnight = localTime(zone, 2026, 3, 10);
    sessions.create(session(QStringLiteral("before-midnight"), midnight.addSecs(-1)));
    sessions.create(session(QStringLiteral("midnight"), midnight));
    sessions.create(session(QStringLiteral("now"), clock.now()));
    sessions.create(session(QStringLiteral("after-now"), clock.now().addSecs(1)));
    EXPECT_EQ(ids(sessions.findSessions(StatsPeriod::day)), QStringLiteral("now,midnight"));
    // The longer period moves the lower bound alone. The session one second in the future stays
    // out here too.
    EXPECT_EQ(ids(sessions.findSessions(StatsPeriod::week)), QStringLiteral("now,midnight,before-midnight"));
}

TEST_F(StorageRepositories, UnreadableSessionRowsAreSkippedOneLineEach)
{
    // One minute before now, well inside the day period, so a row missing from the result was
    // dropped for its content and not for its time.
    const qint64 at = clock.now().toSecsSinceEpoch() - 60;
    // Two of these rows are spoilt in a required field besides the mode: a start with a fraction
    // is no whole number, and a duration of 'long' is text. The 'bad-ended' row is still sound
    // here and gets its wrong values from the update below.
    raw.exec(QStringLiteral("INSERT INTO focus_sessions (id, started_at, duration, completed, mode) VALUES "
                            "('good', %1, 60, 1, 'focus'), ('two', %1, 60, 2, 'shortBreak'), "
                            "('bad-mode', %1, 60, 1, 'pause'), ('bad-start', %1.5, 60, 1, 'focus'), "
                            "('bad-duration', %1, 'long', 1, 'focus'), ('bad-ended', %1, 60, 1, 'focus')")
                 .arg(at));
    raw.exec(QStringLiteral("UPDATE focus_sessions SET ended_at = 'later', notes = x'6869' WHERE id = 'bad-ended'"));
    // An id stored as a blob counts as missing, although its single byte would read as a letter.
    raw.exec(QStringLiteral("INSERT INTO focus_sessions (id, started_at, duration, completed, mode) VALUES "
                            "(x'41', %1, 60, 1, 'focus')")
                 .arg(at));

    LogCapture log;
    const QList<FocusSession> found = sessions.findSessions(StatsPeriod::day);
    QStringList read;
    for (const FocusSession& s : found)
        read.append(s.id);
    // The readable rows share one start time, so sorting by time leaves their order open. Sorting
    // the ids makes the comparison stable.
    read.sort();
    EXPECT_EQ(read, (QStringList{"bad-ended", "good", "two"}));
    for (const FocusSession& s : found) {
        if (s.id == u"two") {
            EXPECT_FALSE(s.completed); // only exactly 1 is true
        }
        if (s.id == u"bad-ended") {
            EXPECT_FALSE(s.endedAt); // an optional of the wrong kind reads as absent
            EXPECT_FALSE(s.notes);
        }
    }
    // The four are the unknown mode, the fractional start, the text duration and the blob id. The
    // log line is the same whichever field was at fault.
    EXPECT_EQ(log.count(QStringLiteral(
                  "❌ Skipped unreadable row in focus_sessions: Missing required fields for FocusSession")),
        4);
}

TEST_F(StorageRepositories, UpdateCompletionStampsOrClearsTheEnd)
{
    sessions.create(session(QStringLiteral("S"), clock.now().addSecs(-1500)));
    // Moves the clock to 15:00:00.750, so a stamp that rounded instead of dropping the fraction
    // would be one second too high.
    clock.advance(0.75);
    sessions.updateCompletion(QStringLiteral("S"), true);
    EXPECT_EQ(raw.value(QStringLiteral("SELECT completed || ',' || ended_at FROM focus_sessions")),
        QStringLiteral("1,%1").arg(clock.now().toSecsSinceEpoch()));
    // Taking completion back must also remove the end written above, or the row would claim an end
    // for an unfinished session.
    sessions.updateCompletion(QStringLiteral("S"), false);
    EXPECT_EQ(raw.value(QStringLiteral("SELECT completed || ',' || quote(ended_at) FROM focus_sessions")),
        QStringLiteral("0,NULL"));
    // An id without a row changes nothing and is no error.
    EXPECT_NO_THROW(sessions.updateCompletion(QStringLiteral("unknown"), true));
}

TEST_F(StorageRepositories, AnAchievementSavedTwiceKeepsOneRowWithTheLatestValues)
{
    const QUuid id = QUuid::createUuid();
    Achievement first {.id = id,
        .title = "First Steps",
        .description = "Complete 1 session",
        .icon = "🎯",
        .type = AchievementType::sessionsCompleted,
        .progress = 0,
        .target = 1};
    achievements.save(first);
    // The id is stored in the form uuidString gives, upper case without braces, and a locked
    // achievement has a null date rather than a zero.
    EXPECT_EQ(
        raw.value(QStringLiteral("SELECT id || ',' || unlocked || ',' || quote(unlocked_date) FROM achievements")),
        uuidString(id) + QStringLiteral(",0,NULL"));

    // The copy keeps the id, and that is what makes the second save replace the row instead of
    // adding one.
    Achievement second = first;
    // Three is past the target of 1 and must come back as 3, not cut down to the target.
    second.progress = 3.0;
    second.unlocked = true;
    second.unlockedDate = clock.now().addMSecs(400);
    achievements.save(second);
    EXPECT_EQ(raw.value(QStringLiteral("SELECT count(*) FROM achievements")), QStringLiteral("1"));
    QString type;
    // The storage class is checked as well as the value, since a whole number such as 3.0 could
    // otherwise have been stored as an integer unnoticed.
    raw.value(QStringLiteral("SELECT progress FROM achievements"), &type);
    EXPECT_EQ(type, QStringLiteral("real"));

    const QList<Achievement> all = achievements.findAll();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].id, id);
    EXPECT_EQ(all[0].title, QStringLiteral("First Steps"));
    EXPECT_EQ(all[0].icon, QStringLiteral("🎯"));
    EXPECT_EQ(all[0].type, AchievementType::sessionsCompleted);
    EXPECT_EQ(all[0].progress, 3.0);
    EXPECT_EQ(all[0].target, 1.0);
    EXPECT_TRUE(all[0].unlocked);
    // The 400 ms added before saving are gone, which leaves the clock's own whole second.
    EXPECT_EQ(all[0].unlockedDate, clock.now());
}

TEST_F(StorageRepositories, AchievementsReadInByteOrderOfTitleSkippingUnreadableRows)
{
    const QString lowerId = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    // Two rows are readable and three are not: an unknown type, an id that is no UUID, and a
    // progress given as text. 'apple' is inserted ahead of 'Zebra', so insertion order cannot pass
    // for the expected order.
    raw.exec(QStringLiteral(
        "INSERT INTO achievements (id, title, description, icon, type, progress, target, unlocked) VALUES "
        "('%1', 'apple', 'd', 'i', 'streak', 1, 7, 2), "
        "('%2', 'Zebra', 'd', 'i', 'marathon', 0, 1, 1), "
        "('%3', 'Bad type', 'd', 'i', 'streaks', 0, 1, 0), "
        "('not-a-uuid', 'Bad id', 'd', 'i', 'streak', 0, 1, 0), "
        "('%4', 'Bad progress', 'd', 'i', 'streak', 'lots', 1, 0)")
                 .arg(lowerId, uuidString(QUuid::createUuid()), uuidString(QUuid::createUuid()),
                     uuidString(QUuid::createUuid())));
    LogCapture log;
    const QList<Achievement> all = achievements.findAll();
    ASSERT_EQ(all.size(), 2);
    // In byte order the capital Z (0x5A) comes before the small a (0x61). A comparison that
    // ignores case would put apple first.
    EXPECT_EQ(all[0].title, QStringLiteral("Zebra"));
    EXPECT_EQ(all[1].title, QStringLiteral("apple"));
    EXPECT_EQ(uuidString(all[1].id), lowerId.toUpper()); // stored in lower case, read as the same UUID
    EXPECT_FALSE(all[1].unlocked); // 2 is not 1
    EXPECT_EQ(all[1].progress, 1.0); // an integer in a REAL column reads as a double
    EXPECT_EQ(log.count(QStringLiteral(
                  "❌ Skipped unreadable row in achievements: Missing required fields in achievement data")),
        3);
}

} // namespace

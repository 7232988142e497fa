/*
 * Tests the storage facade that the rest of the program calls: it opens the database, creates the
 * schema and turns errors into return values and log lines. Most cases build a manager on a
 * temporary file, run operations and compare the complete captured log, so the wording and order
 * of lines are fixed here. A second raw connection prepares states the facade would not produce
 * itself, such as bad rows or a dropped table.
 */
#include "StorageTestSupport.h"

#include "storage/DatabaseManager.h"

#include "LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <thread>

using namespace vorela;
using namespace vorela::testing;

namespace {

// Builds the text logged for a database error. In the cases below, 0 is a failed connection and 1
// a failed query.
QString described(int caseNumber)
{
    return QStringLiteral("The operation couldn’t be completed. (VorelaTimer.DatabaseError error %1.)").arg(caseNumber);
}

// One line for each schema step, in the order the constructor runs them; whole lists are compared,
// so reordering the steps breaks the tests.
const QStringList kSchemaLines{
    "✅ Sessions table created successfully",
    "✅ Achievements table created successfully",
    "✅ Settings table created successfully",
    "✅ Database indexes created successfully",
};

// An unfinished focus session; the default of 1500 seconds is 25 minutes.
FocusSession focus(const QString& id, const QDateTime& startedAt, qint64 duration = 1500)
{
    return FocusSession{
        .id = id, .startedAt = startedAt, .duration = duration, .completed = false, .mode = TimerMode::focus};
}

using StorageFacade = StorageTest;

TEST_F(StorageFacade, EachStartConnectsCreatesTheSchemaAndKeepsStoredRows)
{
    // The manager is destroyed at the end of each round, so the second round really reopens the
    // file. Creating the schema again must succeed with the same log lines and leave the saved row
    // alone.
    for (int start = 0; start < 2; ++start) {
        LogCapture log;
        DatabaseManager manager(databaseFile());
        EXPECT_EQ(log.lines(), QStringList{"✅ Database connected successfully at: " + databaseFile()} + kSchemaLines)
            << "start " << start;
        if (start == 0) {
            EXPECT_TRUE(manager.saveSession(focus(QStringLiteral("kept"), clock.now())));
        } else {
            EXPECT_EQ(manager.getSessions(StatsPeriod::day).size(), 1);
        }
    }
    RawDatabase raw(databaseFile());
    // Names starting with sqlite_ are left out, because SQLite adds its own indexes for keys. The
    // inner query sorts first, so the joined list has a fixed order.
    EXPECT_EQ(raw.value(QStringLiteral("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master "
                                       "WHERE type IN ('table', 'index') AND name NOT LIKE 'sqlite_%' ORDER BY name)")),
        QStringLiteral("achievements,focus_sessions,idx_achievements_type,idx_achievements_unlocked,"
                       "idx_sessions_completed,idx_sessions_mode,idx_sessions_started_at,settings"));
}

TEST_F(StorageFacade, TheDefaultFileLiesInTheDataFolderWhichIsCreated)
{
    const QString folder = env.dataHome() + QStringLiteral("/VorelaTimer");
    // Must come before defaultDatabasePath(), since asking for the path is what creates the
    // folder.
    ASSERT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(DatabaseManager::defaultDatabasePath(), folder + QStringLiteral("/vorela_timer.sqlite"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(DatabaseManager::databasePath(QString(), QStringLiteral("/home/u/Documents")),
        QStringLiteral("/home/u/Documents/vorela_timer.sqlite"));
}

// Uses no fixture, because the shared instance lives as long as the process and its path comes
// from the process-wide environment, not from a folder made for one test.
TEST(StorageFacadeShared, IsOneInstanceOnTheDefaultPathWhicheverThreadComesFirst)
{
    DatabaseManager* seen[4] = {};
    std::thread threads[4];
    // The four threads race for the first call, which has to construct the instance exactly once.
    // Each writes to its own array slot, so the results need no lock.
    for (int i = 0; i < 4; ++i)
        threads[i] = std::thread([&seen, i] { seen[i] = &DatabaseManager::shared(); });
    for (std::thread& t : threads)
        t.join();
    for (DatabaseManager* m : seen)
        EXPECT_EQ(m, seen[0]);
    EXPECT_EQ(seen[0]->dbPath(), processEnvironment().dataHome() + QStringLiteral("/VorelaTimer/vorela_timer.sqlite"));
    EXPECT_TRUE(QFile::exists(seen[0]->dbPath()));
}

TEST_F(StorageFacade, SavingCompletingAndReadingLogEachOutcome)
{
    DatabaseManager manager(databaseFile());
    LogCapture log;
    EXPECT_TRUE(manager.getSessions(StatsPeriod::all).isEmpty());
    EXPECT_TRUE(manager.saveSession(focus(QStringLiteral("ID-1"), clock.now().addSecs(-1500))));
    // The id is already taken, so the insert breaks the unique constraint. The failure comes back
    // as false plus two log lines, the second with SQLite's own code 19.
    EXPECT_FALSE(manager.saveSession(focus(QStringLiteral("ID-1"), clock.now())));
    EXPECT_TRUE(manager.updateSessionCompletion(QStringLiteral("ID-1"), true));
    // An update that matches no row is no error in SQL, so an unknown id still reports success.
    EXPECT_TRUE(manager.updateSessionCompletion(QStringLiteral("unknown"), false));
    const QList<FocusSession> week = manager.getSessions(StatsPeriod::week);
    ASSERT_EQ(week.size(), 1);
    EXPECT_TRUE(week[0].completed);
    // The session started 1500 seconds ago and lasts 1500 seconds, so its end falls exactly on the
    // test clock's present.
    EXPECT_EQ(week[0].endedAt, clock.now());
    EXPECT_EQ(log.lines(),
        (QStringList{
            "✅ Retrieved 0 sessions for period: all",
            "✅ Session saved: ID-1 (focus, 1500s)",
            "❌ Failed to save session: " + described(1),
            "🔍 SQLite Error 19: UNIQUE constraint failed: focus_sessions.id",
            "✅ Session completion updated: ID-1 -> true",
            "✅ Session completion updated: unknown -> false",
            "✅ Retrieved 1 sessions for period: week",
        }));
}

TEST_F(StorageFacade, OneBadRowDoesNotEmptyThePeriod)
{
    DatabaseManager manager(databaseFile());
    ASSERT_TRUE(manager.saveSession(focus(QStringLiteral("good"), clock.now().addSecs(-60))));
    // Written through a raw connection, since 'nap' is not a mode the facade could save. Its start
    // lies within the day, so the row is selected and then dropped while being read, with a log
    // line of its own.
    RawDatabase(databaseFile())
        .exec(QStringLiteral("INSERT INTO focus_sessions (id, started_at, duration, completed, mode) "
                             "VALUES ('bad', %1, 60, 1, 'nap')")
                  .arg(clock.now().toSecsSinceEpoch()));
    LogCapture log;
    const QList<FocusSession> today = manager.getSessions(StatsPeriod::day);
    ASSERT_EQ(today.size(), 1);
    EXPECT_EQ(today[0].id, QStringLiteral("good"));
    EXPECT_EQ(manager.summary(today).totalSessions, 1);
    EXPECT_EQ(log.lines(),
        (QStringList{
            "❌ Skipped unreadable row in focus_sessions: Missing required fields for FocusSession",
            "✅ Retrieved 1 sessions for period: day",
        }));
}

// loadAchievements() returns no value on failure and an empty list for an empty table, while
// getAchievements() gives an empty list for both. A caller that must not mistake a failure for
// "nothing stored" needs the first.
TEST_F(StorageFacade, AchievementReadsTellAFailureFromAnEmptyTable)
{
    DatabaseManager manager(databaseFile());
    const std::optional<QList<Achievement>> empty = manager.loadAchievements();
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());

    const Achievement a {.id = QUuid::createUuid(),
        .title = "Early Bird",
        .description = "d",
        .icon = "🌅",
        .type = AchievementType::earlyBird,
        .progress = 0,
        .target = 5};
    manager.achievementRepository().save(a);
    EXPECT_EQ(manager.loadAchievements()->size(), 1);
    EXPECT_EQ(manager.getAchievements().size(), 1);

    // Removing the table behind the manager's back makes the next read fail while the connection
    // itself stays open.
    RawDatabase(databaseFile()).exec(QStringLiteral("DROP TABLE achievements"));
    LogCapture log;
    EXPECT_FALSE(manager.loadAchievements().has_value());
    EXPECT_TRUE(manager.getAchievements().isEmpty());
    // Both calls log the same failure, hence the same line twice.
    EXPECT_EQ(log.lines(), QStringList(2, "❌ Failed to get achievements: " + described(1)));
}

// Bytes that no SQLite header starts with, the same on every run.
QByteArray garbage(int size)
{
    // The bytes may start uninitialised because the loop overwrites each one.
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed makes the xorshift sequence repeat on every run. It must not be zero, since
    // shifting and xoring zero gives zero for ever.
    quint32 state = 2463534242u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state & 0xff);
    }
    return bytes;
}

// The fallback text keeps an unreadable file from passing as an empty one in a comparison.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Covers two ways of failing: the file can't be opened at all, or it opens but holds no database.
// The facade must survive both, report failure from each operation and log every cause.
TEST_F(StorageFacade, WithoutAFileEveryOperationFailsAndLogs)
{
    const QString notADirectory = env.file("plain-file");
    {
        QFile file(notADirectory);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a file where a folder should be");
    }
    const struct {
        const char* what;
        QString path;
        QByteArray contents; // written first when not empty
        // When the open fails, the schema steps report case 0, as there is no connection. The junk
        // file does open, so there the connect reports 0 but each later step is a failed query,
        // case 1.
        int schemaCase; // case number in the schema failure lines
        const char* cause; // SQLite's own reason, after the connect and each schema step
        const char* sqlite; // the second line of a failed save
    } cases[] = {
        {"folder missing", env.file("missing/store.sqlite"), {}, 0,
            "🔍 SQLite Error 14: unable to open database file", "🔍 SQLite Error 14: unable to open database file"},
        {"folder is a file", notADirectory + "/store.sqlite", {}, 0,
            "🔍 SQLite Error 14: unable to open database file", "🔍 SQLite Error 14: unable to open database file"},
        {"not a database", env.file("junk.sqlite"), garbage(4096), 1,
            "🔍 SQLite Error 26: file is not a database", "🔍 SQLite Error 26: file is not a database"},
    };
    for (const auto& c : cases) {
        if (!c.contents.isEmpty()) {
            QFile file(c.path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
        }
        LogCapture log;
        {
            DatabaseManager manager(c.path);
            EXPECT_FALSE(manager.saveSession(focus(QStringLiteral("X"), clock.now())));
            EXPECT_FALSE(manager.updateSessionCompletion(QStringLiteral("X"), true));
            EXPECT_TRUE(manager.getSessions(StatsPeriod::all).isEmpty());
            EXPECT_FALSE(manager.loadAchievements().has_value());
        }
        const QString schema = described(c.schemaCase);
        const QString cause = QString::fromUtf8(c.cause);
        // SQLite's reason follows the connect, each schema step and the save, but not the update
        // or the two reads. The reads report case 1 even where the connection failed.
        EXPECT_EQ(log.lines(),
            (QStringList{
                "❌ Failed to connect to database: " + described(0),
                cause,
                "❌ Error creating sessions table: " + schema,
                cause,
                "❌ Error creating achievements table: " + schema,
                cause,
                "❌ Error creating settings table: " + schema,
                cause,
                "❌ Error creating indexes: " + schema,
                cause,
                "❌ Failed to save session: " + schema,
                QString::fromUtf8(c.sqlite),
                "❌ Failed to update session completion: " + schema,
                "❌ Failed to get sessions: " + described(1),
                "❌ Failed to get achievements: " + described(1),
            }))
            << c.what;
        if (!c.contents.isEmpty()) {
            // Read after the manager is gone, so anything written while closing would show up too.
            EXPECT_EQ(contents(c.path), c.contents) << c.what << ": the damaged file is left as it was";
        }
    }
}

// Restores a path's permissions when the case ends, so the temporary folder can be removed.
class PermissionsGuard {
public:
    // The old permissions are read in the initialiser list, before the body replaces them.
    PermissionsGuard(const QString& path, QFileDevice::Permissions denied)
        : m_path(path)
        , m_saved(QFile::permissions(path))
    {
        QFile::setPermissions(path, denied);
    }
    ~PermissionsGuard() { QFile::setPermissions(m_path, m_saved); }
    // A copy would restore the permissions when it is destroyed, while the other guard still
    // relies on them being denied.
    PermissionsGuard(const PermissionsGuard&) = delete;
    PermissionsGuard& operator=(const PermissionsGuard&) = delete;

private:
    QString m_path;
    QFileDevice::Permissions m_saved;
};

// Takes rights away from a sound database and expects the connect failure to carry SQLite's
// specific code, with the stored bytes unchanged.
TEST_F(StorageFacade, ADeniedFileOrFolderSaysWhyInSQLitesOwnCode)
{
    {
        const QString probe = env.file("probe");
        QFile(probe).open(QIODevice::WriteOnly);
        PermissionsGuard guard(probe, {});
        // Root can open a file that has no permissions at all, so the probe finds out whether this
        // user can be denied anything.
        if (QFile(probe).open(QIODevice::ReadOnly))
            GTEST_SKIP() << "file permissions deny nothing to this user (running as root), so no file can be "
                            "made unreadable; the 'folder is a file' case covers an open that fails for root";
    }
    const QString folder = env.file("history");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString store = folder + "/store.sqlite";
    {
        // Closing the last connection folds the WAL into the main file and removes the side files,
        // so the bytes read next are the whole database.
        DatabaseManager made(store); // a sound database, in WAL mode like every store
    }
    const QByteArray stored = contents(store);

    const struct {
        const char* what;
        QString denied; // the file or folder whose permissions are taken away
        QFileDevice::Permissions left;
        const char* cause;
    } cases[] = {
        {"unreadable file", store, {}, "🔍 SQLite Error 14: unable to open database file"},
        {"read-only folder", folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner,
            "🔍 SQLite Error 1544: attempt to write a readonly database"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        {
            // Declared before the manager and so destroyed after it: the manager opens and closes
            // with the rights still denied, and the contents are compared once they are restored.
            PermissionsGuard guard(c.denied, c.left);
            DatabaseManager manager(store);
        }
        const QStringList lines = log.lines();
        // Must be an ASSERT, because the two lines after it index into the list.
        ASSERT_GE(lines.size(), 2) << c.what;
        EXPECT_EQ(lines[0], "❌ Failed to connect to database: " + described(0)) << c.what;
        EXPECT_EQ(lines[1], QString::fromUtf8(c.cause)) << c.what;
        EXPECT_EQ(contents(store), stored) << c.what;
    }
}

// Four threads share one manager without any lock of their own, so the manager has to put their
// work in order.
TEST_F(StorageFacade, SavesFromSeveralThreadsAreSerialised)
{
    DatabaseManager manager(databaseFile());
    std::atomic<int> saved{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                const QString id = QStringLiteral("%1-%2").arg(t).arg(i);
                // Counts an id only when both calls succeed. The ids run from 0-0 to 3-24, so 4 *
                // 25 = 100 distinct rows are expected, with start times at most 24 seconds back.
                if (manager.saveSession(focus(id, clock.now().addSecs(-i)))
                    && manager.updateSessionCompletion(id, true))
                    ++saved;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(saved.load(), 100);
    EXPECT_EQ(manager.getSessions(StatsPeriod::day).size(), 100);
}

} // namespace

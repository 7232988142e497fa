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

QString described(int caseNumber)
{
    return QStringLiteral("The operation couldn’t be completed. (VorelaTimer.DatabaseError error %1.)").arg(caseNumber);
}

const QStringList kSchemaLines{
    "✅ Sessions table created successfully",
    "✅ Achievements table created successfully",
    "✅ Settings table created successfully",
    "✅ Database indexes created successfully",
};

FocusSession focus(const QString& id, const QDateTime& startedAt, qint64 duration = 1500)
{
    return FocusSession{
        .id = id, .startedAt = startedAt, .duration = duration, .completed = false, .mode = TimerMode::focus};
}

using StorageFacade = StorageTest;

TEST_F(StorageFacade, EachStartConnectsCreatesTheSchemaAndKeepsStoredRows)
{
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
    EXPECT_EQ(raw.value(QStringLiteral("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master "
                                       "WHERE type IN ('table', 'index') AND name NOT LIKE 'sqlite_%' ORDER BY name)")),
        QStringLiteral("achievements,focus_sessions,idx_achievements_type,idx_achievements_unlocked,"
                       "idx_sessions_completed,idx_sessions_mode,idx_sessions_started_at,settings"));
}

TEST_F(StorageFacade, TheDefaultFileLiesInTheDataFolderWhichIsCreated)
{
    const QString folder = env.dataHome() + QStringLiteral("/VorelaTimer");
    ASSERT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(DatabaseManager::defaultDatabasePath(), folder + QStringLiteral("/vorela_timer.sqlite"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(DatabaseManager::databasePath(QString(), QStringLiteral("/home/u/Documents")),
        QStringLiteral("/home/u/Documents/vorela_timer.sqlite"));
}

TEST(StorageFacadeShared, IsOneInstanceOnTheDefaultPathWhicheverThreadComesFirst)
{
    DatabaseManager* seen[4] = {};
    std::thread threads[4];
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
    EXPECT_FALSE(manager.saveSession(focus(QStringLiteral("ID-1"), clock.now())));
    EXPECT_TRUE(manager.updateSessionCompletion(QStringLiteral("ID-1"), true));
    EXPECT_TRUE(manager.updateSessionCompletion(QStringLiteral("unknown"), false));
    const QList<FocusSession> week = manager.getSessions(StatsPeriod::week);
    ASSERT_EQ(week.size(), 1);
    EXPECT_TRUE(week[0].completed);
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

    RawDatabase(databaseFile()).exec(QStringLiteral("DROP TABLE achievements"));
    LogCapture log;
    EXPECT_FALSE(manager.loadAchievements().has_value());
    EXPECT_TRUE(manager.getAchievements().isEmpty());
    EXPECT_EQ(log.lines(), QStringList(2, "❌ Failed to get achievements: " + described(1)));
}

TEST_F(StorageFacade, WithoutAFileEveryOperationFailsAndLogs)
{
    const struct {
        const char* what;
        QString path;
        QByteArray contents; // written first when not empty
        int schemaCase; // case number in the schema failure lines
        const char* sqlite; // the second line of a failed save
    } cases[] = {
        {"folder missing", env.file("missing/store.sqlite"), {}, 0,
            "🔍 SQLite Error 14: unable to open database file"},
        {"not a database", env.file("junk.sqlite"), QByteArray(4096, 'x'), 1,
            "🔍 SQLite Error 26: file is not a database"},
    };
    for (const auto& c : cases) {
        if (!c.contents.isEmpty()) {
            QFile file(c.path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
        }
        LogCapture log;
        DatabaseManager manager(c.path);
        EXPECT_FALSE(manager.saveSession(focus(QStringLiteral("X"), clock.now())));
        EXPECT_FALSE(manager.updateSessionCompletion(QStringLiteral("X"), true));
        EXPECT_TRUE(manager.getSessions(StatsPeriod::all).isEmpty());
        EXPECT_FALSE(manager.loadAchievements().has_value());
        const QString schema = described(c.schemaCase);
        EXPECT_EQ(log.lines(),
            (QStringList{
                "❌ Failed to connect to database: " + described(0),
                "❌ Error creating sessions table: " + schema,
                "❌ Error creating achievements table: " + schema,
                "❌ Error creating settings table: " + schema,
                "❌ Error creating indexes: " + schema,
                "❌ Failed to save session: " + schema,
                QString::fromUtf8(c.sqlite),
                "❌ Failed to update session completion: " + schema,
                "❌ Failed to get sessions: " + described(1),
                "❌ Failed to get achievements: " + described(1),
            }))
            << c.what;
    }
}

TEST_F(StorageFacade, SavesFromSeveralThreadsAreSerialised)
{
    DatabaseManager manager(databaseFile());
    std::atomic<int> saved{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                const QString id = QStringLiteral("%1-%2").arg(t).arg(i);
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

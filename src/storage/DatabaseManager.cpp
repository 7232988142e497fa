/*
 * Brings up the database file and serves sessions, achievements and statistics on top of it.
 * Construction connects first and then creates the schema; afterwards the repositories do the SQL,
 * all over one shared connection. The session and achievement calls turn a DatabaseError into a
 * log line plus false, an empty list or nullopt, so callers must look at the result. The
 * statistics calls run no SQL: they work on a list the caller has already loaded.
 */
#include "storage/DatabaseManager.h"

#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vorela {

namespace {

// IF NOT EXISTS lets this run at each start. It leaves an existing table as it is, so a column
// added here does not appear in a file that already has the table. strftime returns text, which
// the INTEGER affinity of created_at turns into a number.
const char* const kCreateSessionsTable = "    CREATE TABLE IF NOT EXISTS focus_sessions (\n"
                                         "        id TEXT PRIMARY KEY,\n"
                                         "        started_at INTEGER NOT NULL,\n"
                                         "        ended_at INTEGER,\n"
                                         "        duration INTEGER NOT NULL,\n"
                                         "        completed INTEGER NOT NULL,\n"
                                         "        mode TEXT NOT NULL,\n"
                                         "        notes TEXT,\n"
                                         "        created_at INTEGER DEFAULT (strftime('%s', 'now'))\n"
                                         "    );";

// AchievementRepository uses these column names in its INSERT and in mapRow, so a rename has to be
// made there too. progress and target are REAL, so even a whole number such as 5 comes back as a
// floating-point value.
const char* const kCreateAchievementsTable = "    CREATE TABLE IF NOT EXISTS achievements (\n"
                                             "        id TEXT PRIMARY KEY,\n"
                                             "        title TEXT NOT NULL,\n"
                                             "        description TEXT NOT NULL,\n"
                                             "        icon TEXT NOT NULL,\n"
                                             "        type TEXT NOT NULL,\n"
                                             "        progress REAL NOT NULL,\n"
                                             "        target REAL NOT NULL,\n"
                                             "        unlocked INTEGER NOT NULL,\n"
                                             "        unlocked_date INTEGER,\n"
                                             "        created_at INTEGER DEFAULT (strftime('%s', 'now'))\n"
                                             "    );";

// A BLOB column has no preferred type, so SQLite converts nothing: a value keeps the type it was
// bound with.
const char* const kCreateSettingsTable = "    CREATE TABLE IF NOT EXISTS settings (\n"
                                         "        key TEXT PRIMARY KEY,\n"
                                         "        value BLOB NOT NULL,\n"
                                         "        updated_at INTEGER DEFAULT (strftime('%s', 'now'))\n"
                                         "    );";

// Five statements run by one exec call, which stops at the first failure: if the third fails, the
// first two indexes remain and the last two are not created.
const char* const kCreateIndexes
    = "    CREATE INDEX IF NOT EXISTS idx_sessions_started_at ON focus_sessions(started_at);\n"
      "    CREATE INDEX IF NOT EXISTS idx_sessions_mode ON focus_sessions(mode);\n"
      "    CREATE INDEX IF NOT EXISTS idx_sessions_completed ON focus_sessions(completed);\n"
      "    CREATE INDEX IF NOT EXISTS idx_achievements_type ON achievements(type);\n"
      "    CREATE INDEX IF NOT EXISTS idx_achievements_unlocked ON achievements(unlocked);";

struct SchemaStep {
    const char* sql;
    const char* success;
    // Ends in a colon and a space, because the error's description is appended directly.
    const char* failure;
};

// The order matters on a new file: the indexes refer to focus_sessions and achievements, so they
// come after both tables.
const SchemaStep kSchema[] = {
    {kCreateSessionsTable, "✅ Sessions table created successfully", "❌ Error creating sessions table: "},
    {kCreateAchievementsTable, "✅ Achievements table created successfully", "❌ Error creating achievements table: "},
    {kCreateSettingsTable, "✅ Settings table created successfully", "❌ Error creating settings table: "},
    {kCreateIndexes, "✅ Database indexes created successfully", "❌ Error creating indexes: "},
};

} // namespace

// The first call opens the file and creates the tables, so it can wait on the disk. C++ runs the
// initialisation of a local static once, even when several threads arrive together.
DatabaseManager& DatabaseManager::shared()
{
    // Leaked on purpose: no static destructor may close the store under a running background task.
    static DatabaseManager* instance = new DatabaseManager(defaultDatabasePath());
    return *instance;
}

QString DatabaseManager::defaultDatabasePath()
{
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt returns an empty string when it cannot determine a location. Without the home folder, the
    // fallback path would become "/vorela_timer.sqlite", at the root of the file system.
    if (documents.isEmpty())
        documents = QDir::homePath();
    return databasePath(dataFolder, documents);
}

// A data folder "/data" gives "/data/VorelaTimer/vorela_timer.sqlite"; an empty one puts the file
// straight into documentsFolder. The call also creates the missing subfolder, because SQLite
// creates a file but not the directories leading to it.
QString DatabaseManager::databasePath(const QString& dataFolder, const QString& documentsFolder)
{
    if (dataFolder.isEmpty())
        return documentsFolder + QStringLiteral("/vorela_timer.sqlite");
    const QString folder = QDir(dataFolder).filePath(QStringLiteral("VorelaTimer"));
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder); // a failure shows when the open fails
    return QDir(folder).filePath(QStringLiteral("vorela_timer.sqlite"));
}

// Members are initialised in the order the class declares them, so m_connection must be declared
// ahead of the repositories that receive it. A database that cannot be opened does not make
// construction throw a DatabaseError; the later calls then report their own failures.
DatabaseManager::DatabaseManager(const QString& path)
    : m_dbPath(path)
    , m_connection(std::make_shared<DatabaseConnection>(path))
    , m_sessionRepository(m_connection, QStringLiteral("focus_sessions"))
    , m_achievementRepository(m_connection, QStringLiteral("achievements"))
    , m_settingsRepository(m_connection, QStringLiteral("settings"))
{
    try {
        m_connection->performSync([this] { m_connection->connect(); });
        Log::line(QStringLiteral("✅ Database connected successfully at: ") + m_dbPath);
    } catch (const DatabaseError& error) {
        Log::line(QStringLiteral("❌ Failed to connect to database: ") + error.description());
        logSqliteCause(error);
    }
    createTables();
}

std::optional<SqliteErrorState> DatabaseManager::sqliteCause(const DatabaseError& error) const
{
    // The state captured when the statement failed; another statement may have run since.
    if (std::optional<SqliteErrorState> state = error.sqliteError())
        return state;
    // Reached for errors without a state of their own, such as "Database not connected". The
    // handle is read on the queue, so this function must not be called from inside a performSync
    // block.
    return m_connection->performSync([this]() -> std::optional<SqliteErrorState> {
        if (!m_connection->hasHandle())
            return std::nullopt;
        return m_connection->errorState();
    });
}

void DatabaseManager::logSqliteCause(const DatabaseError& error) const
{
    // The description says only which operation failed; SQLite's extended code tells "not a
    // database" from "permission denied" from "disk full".
    if (const std::optional<SqliteErrorState> state = sqliteCause(error))
        Log::line(QStringLiteral("🔍 SQLite Error %1: %2").arg(state->extendedCode).arg(state->message));
}

// The repositories share the connection with the manager, so it closes once the last of these
// pointers is released.
DatabaseManager::~DatabaseManager() = default;

void DatabaseManager::createTables()
{
    for (const SchemaStep& step : kSchema) {
        // The try is inside the loop, so one failed step does not stop the next: the indexes are
        // still attempted when the settings table fails.
        try {
            const QString sql = QString::fromUtf8(step.sql);
            m_connection->performSync([&] { m_connection->execute(sql); });
            Log::line(QString::fromUtf8(step.success));
        } catch (const DatabaseError& error) {
            Log::line(QString::fromUtf8(step.failure) + error.description());
            logSqliteCause(error);
        }
    }
}

bool DatabaseManager::saveSession(const FocusSession& session)
{
    try {
        m_sessionRepository.create(session);
        Log::line(QStringLiteral("✅ Session saved: %1 (%2, %3s)")
                      .arg(session.id, storedName(session.mode), QString::number(session.duration)));
        return true;
    } catch (const DatabaseError& error) {
        Log::line(QStringLiteral("❌ Failed to save session: ") + error.description());
        // Logs the primary code, where logSqliteCause gives the extended one:
        // SQLITE_READONLY_DIRECTORY shows as 8 here and as 1544 there.
        if (const std::optional<SqliteErrorState> state = sqliteCause(error))
            Log::line(QStringLiteral("🔍 SQLite Error %1: %2").arg(state->code).arg(state->message));
        return false;
    }
}

bool DatabaseManager::updateSessionCompletion(const QString& sessionId, bool completed)
{
    try {
        m_sessionRepository.updateCompletion(sessionId, completed);
        Log::line(QStringLiteral("✅ Session completion updated: %1 -> %2").arg(sessionId, formatBool(completed)));
        // True means that no DatabaseError was thrown; whether a row matched sessionId is not
        // examined here.
        return true;
    } catch (const DatabaseError& error) {
        Log::line(QStringLiteral("❌ Failed to update session completion: ") + error.description());
        return false;
    }
}

QList<FocusSession> DatabaseManager::getSessions(StatsPeriod period)
{
    try {
        QList<FocusSession> sessions = m_sessionRepository.findSessions(period);
        Log::line(
            QStringLiteral("✅ Retrieved %1 sessions for period: %2").arg(sessions.size()).arg(storedName(period)));
        return sessions;
    } catch (const DatabaseError& error) {
        Log::line(QStringLiteral("❌ Failed to get sessions: ") + error.description());
        // For the caller this looks the same as a period without sessions; only the log tells the
        // two apart.
        return {};
    }
}

QList<Achievement> DatabaseManager::getAchievements()
{
    // Folds a failed read into an empty list. A caller that must tell the two apart uses
    // loadAchievements.
    return loadAchievements().value_or(QList<Achievement>{});
}

// Gives nullopt when the query fails and an empty list when the table is empty. A row that cannot
// be mapped causes neither: mapRows skips it, so the list can be shorter than the table.
std::optional<QList<Achievement>> DatabaseManager::loadAchievements()
{
    try {
        return m_achievementRepository.findAll();
    } catch (const DatabaseError& error) {
        Log::line(QStringLiteral("❌ Failed to get achievements: ") + error.description());
        return std::nullopt;
    }
}

// This and the two calls below each ask the clock anew, so results fetched one after another can
// rest on slightly different moments.
StreakCounts DatabaseManager::calculateStreaks(const QList<FocusSession>& sessions) const
{
    return statistics::calculateStreaks(sessions, Clock::current());
}

StatsSummary DatabaseManager::summary(const QList<FocusSession>& sessions) const
{
    return statistics::summary(sessions, Clock::current());
}

QList<ChartData> DatabaseManager::chartData(const QList<FocusSession>& sessions, StatsPeriod period) const
{
    return statistics::chartData(sessions, period, Clock::current());
}

} // namespace vorela

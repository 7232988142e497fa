#pragma once

#include "storage/AchievementRepository.h"
#include "storage/DatabaseConnection.h"
#include "storage/SessionRepository.h"
#include "storage/SettingsRepository.h"
#include "storage/Statistics.h"

#include "model/Enums.h"
#include "model/Records.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vorela {

// The single entry to the store: places and opens the file, creates the schema, and offers the
// session and achievement operations. No operation throws: each failure is logged and becomes
// false or an empty list. Every statement runs on the connection's serial queue, so any thread
// may call in.
class DatabaseManager {
public:
    // The process-wide instance, made on first use (safe when first uses race) and never
    // destroyed: background work may still be using it while the process exits.
    static DatabaseManager& shared();

    // A facade on the given file (tests use a temporary one): connects, creates the
    // repositories and the schema, logging each step. Never fails.
    explicit DatabaseManager(const QString& path);
    ~DatabaseManager();

    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    // <data folder>/VorelaTimer/vorela_timer.sqlite, creating the folder; without a data folder,
    // <documents>/vorela_timer.sqlite.
    static QString defaultDatabasePath();
    static QString databasePath(const QString& dataFolder, const QString& documentsFolder);

    const QString& dbPath() const { return m_dbPath; }
    DatabaseConnection& connection() const { return *m_connection; }
    const SessionRepository& sessionRepository() const { return m_sessionRepository; }
    // The statistics manager saves achievements through it directly (save throws).
    const AchievementRepository& achievementRepository() const { return m_achievementRepository; }
    const SettingsRepository& settingsRepository() const { return m_settingsRepository; }

    void createTables();

    // True when the row was inserted.
    bool saveSession(const FocusSession& session);
    // True when the statement ran (also when no row has that id).
    bool updateSessionCompletion(const QString& sessionId, bool completed);
    // The period's sessions, newest first; empty on failure.
    QList<FocusSession> getSessions(StatsPeriod period);
    // Every achievement by title; empty on failure.
    QList<Achievement> getAchievements();
    // The same read, telling a failed read (no value, logged like getAchievements) from an
    // empty table (an empty list).
    std::optional<QList<Achievement>> loadAchievements();

    // Statistics over a list of sessions, in the current clock's calendar.
    StreakCounts calculateStreaks(const QList<FocusSession>& sessions) const;
    StatsSummary summary(const QList<FocusSession>& sessions) const;
    QList<ChartData> chartData(const QList<FocusSession>& sessions, StatsPeriod period) const;

private:
    // SQLite's own code and message behind a failure, when there is one.
    std::optional<SqliteErrorState> sqliteCause(const DatabaseError& error) const;
    // "🔍 SQLite Error <extended code>: <message>" for a failed connect or schema step.
    void logSqliteCause(const DatabaseError& error) const;

    QString m_dbPath;
    std::shared_ptr<DatabaseConnection> m_connection;
    SessionRepository m_sessionRepository;
    AchievementRepository m_achievementRepository;
    SettingsRepository m_settingsRepository;
};

} // namespace vorela

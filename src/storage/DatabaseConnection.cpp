/*
 * Opens one SQLite database, runs and prepares statements on it, and turns SQLite's result codes
 * into DatabaseError exceptions. connect() must come first: execute() and prepare() throw
 * connectionFailed until it has opened the file, and again after disconnect(). Error details
 * belong to the handle and the next SQLite call can replace them, so they are read right after the
 * call that failed.
 */
#include "storage/DatabaseConnection.h"

#include <sqlite3.h>

namespace vorela {

namespace {

constexpr int kBusyTimeoutMSecs = 5000;

struct Pragma {
    const char* sql;
    const char* fallbackMessage;
};

constexpr Pragma kPragmas[] = {
    {"PRAGMA foreign_keys = ON;", "Failed to enable foreign keys"},
    {"PRAGMA journal_mode = WAL;", "Failed to enable WAL mode"},
    {"PRAGMA synchronous = NORMAL;", "Failed to set synchronous mode"},
    // The statistics read a period's rows once per load: pages kept past that only follow the
    // file as it grows. 2 MiB holds the indexes and a year of recent rows.
    {"PRAGMA cache_size = -2048;", "Failed to set cache size"},
    {"PRAGMA temp_store = MEMORY;", "Failed to set temp store"},
};

// Takes ownership of exec's message and frees it.
QString takeMessage(char* message)
{
    QString text = QString::fromUtf8(message);
    sqlite3_free(message);
    return text;
}

} // namespace

void Statement::finalize() noexcept
{
    if (m_handle)
        sqlite3_finalize(std::exchange(m_handle, nullptr));
}

void DatabaseConnection::Closer::operator()(sqlite3* db) const noexcept
{
    // Prepared statements must be finalized before this: sqlite3_close returns SQLITE_BUSY and
    // leaves the connection open while one remains.
    sqlite3_close(db);
}

DatabaseConnection::DatabaseConnection(QString path)
    : m_dbPath(std::move(path))
{
}

DatabaseConnection::~DatabaseConnection()
{
    // Waits for the queue, so the last owner must not release the connection from inside
    // performSync(), which cannot be nested.
    performSync([this] { disconnect(); });
}

void DatabaseConnection::connect()
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open(m_dbPath.toUtf8().constData(), &raw);
    m_db.reset(raw); // kept even when the open failed, so its error can still be read
    if (opened != SQLITE_OK) {
        // SQLite leaves the handle null when it cannot allocate memory for it. There is then no
        // handle to ask, so the text comes from the result code alone.
        if (!raw) {
            const QString reason = QString::fromUtf8(sqlite3_errstr(opened));
            throw DatabaseError::connectionFailed(QStringLiteral("Failed to open database"),
                                                  SqliteErrorState{opened, reason, opened});
        }
        SqliteErrorState state = errorState();
        // Copied before the call, since the order in which its arguments are evaluated is not
        // fixed and the state is moved in one of them.
        QString message = state.message;
        throw DatabaseError::connectionFailed(std::move(message), std::move(state));
    }
    m_isConnected = true;

    for (const Pragma& pragma : kPragmas) {
        char* message = nullptr;
        if (sqlite3_exec(raw, pragma.sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = message ? takeMessage(message) : QString::fromUtf8(pragma.fallbackMessage);
            SqliteErrorState state = errorState();
            // The file stays open and in use, so a brief lock should not fail its writes either.
            sqlite3_busy_timeout(raw, kBusyTimeoutMSecs);
            throw DatabaseError::connectionFailed(text, std::move(state));
        }
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMSecs);
}

void DatabaseConnection::disconnect() noexcept
{
    if (!m_db)
        return;
    m_db.reset();
    m_isInTransaction = false;
    m_isConnected = false;
}

void DatabaseConnection::execute(const QString& sql)
{
    if (!m_isConnected || !m_db)
        throw DatabaseError::connectionFailed(QStringLiteral("Database not connected"));
    char* message = nullptr;
    // SQLite stops at the first statement that fails. Those before it keep their effect unless the
    // text or the caller opened a transaction and rolls it back.
    if (sqlite3_exec(m_db.get(), sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return;
    // The text is copied here because the buffer is freed before the exception is built.
    const QString text = message ? QString::fromUtf8(message) : QStringLiteral("Unknown error");
    const int code = sqlite3_errcode(m_db.get());
    const int extendedCode = sqlite3_extended_errcode(m_db.get());
    sqlite3_free(message);
    throw DatabaseError::queryFailed(QStringLiteral("SQLite error %1: %2 - Query: %3").arg(code).arg(text, sql),
                                     SqliteErrorState{code, text, extendedCode});
}

Statement DatabaseConnection::prepare(const QString& sql)
{
    if (!m_isConnected || !m_db)
        throw DatabaseError::connectionFailed(QStringLiteral("Database not connected"));
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    // Text that is empty or only a comment also gives SQLITE_OK, but with a null statement, so the
    // returned Statement then tests false.
    if (sqlite3_prepare_v2(m_db.get(), text.constData(), -1, &statement, nullptr) == SQLITE_OK)
        return Statement(statement);
    Statement owned(statement); // prepare yields none on failure; finalize whatever it left
    throw DatabaseError::queryFailed(queryErrorMessage(sql), errorState());
}

int DatabaseConnection::errorCode() const
{
    return m_db ? sqlite3_errcode(m_db.get()) : 0;
}

QString DatabaseConnection::errorMessage() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db.get())) : QString();
}

SqliteErrorState DatabaseConnection::errorState() const
{
    QString message = errorMessage();
    return {errorCode(), std::move(message), m_db ? sqlite3_extended_errcode(m_db.get()) : 0};
}

QString DatabaseConnection::queryErrorMessage(const QString& sql) const
{
    const SqliteErrorState state = errorState();
    // The two-string arg() fills both places in one pass, so a %3 inside SQLite's message is not
    // taken for a place marker.
    return QStringLiteral("SQLite error %1: %2 - Query: %3").arg(state.code).arg(state.message, sql);
}

} // namespace vorela

#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

namespace vorela {

// SQLite's own code and text at the moment a statement failed, kept with the error so a later
// log line does not have to re-read the connection (another statement may have run by then).
struct SqliteErrorState{
    int code = 0; // the primary code: the connection keeps extended codes off
    QString message;
    int extendedCode = 0; // the same failure in detail (SQLITE_READONLY_DIRECTORY, ...)
};

// The one error every storage operation throws. Each case carries a message; the case numbers
// are part of the generic description written to the log.
class DatabaseError : public std::exception {
public:
    enum class Kind {
        connectionFailed = 0,
        queryFailed = 1,
        invalidData = 2,
        notFound = 3,
        constraintViolation = 4,
        transactionFailed = 5,
        invalidParameter = 6,
    };

    DatabaseError(Kind kind, QString message, std::optional<SqliteErrorState> sqlite = std::nullopt);

    static DatabaseError connectionFailed(QString message, std::optional<SqliteErrorState> sqlite = std::nullopt)
    {
        return {Kind::connectionFailed, std::move(message), std::move(sqlite)};
    }
    static DatabaseError queryFailed(QString message, std::optional<SqliteErrorState> sqlite = std::nullopt)
    {
        return {Kind::queryFailed, std::move(message), std::move(sqlite)};
    }
    static DatabaseError invalidData(QString message) { return {Kind::invalidData, std::move(message)}; }

    Kind kind() const { return m_kind; }
    int caseNumber() const { return static_cast<int>(m_kind); }
    const QString& message() const { return m_message; }
    const std::optional<SqliteErrorState>& sqliteError() const { return m_sqlite; }

    // The fixed sentence the log shows: names the type and the case number, never the message.
    QString description() const;
    static QString description(Kind kind);

    // The message, for debuggers and uncaught-exception reports.
    const char* what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_message;
    std::optional<SqliteErrorState> m_sqlite;
    QByteArray m_what;
};

} // namespace vorela

#pragma once

#include "Fixture.h"
#include "storage/DatabaseError.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vorela::testing {

// A second, plain connection to a database file, to plant rows and look at what was stored.
class RawDatabase {
public:
    explicit RawDatabase(const QString& path)
    {
        if (sqlite3_open(path.toUtf8().constData(), &m_db) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path.toStdString();
    }
    ~RawDatabase() { sqlite3_close(m_db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void exec(const QString& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
            ADD_FAILURE() << sql.toStdString() << ": " << (message ? message : "?");
        sqlite3_free(message);
    }

    // The first column of the first row as text ("NULL" for a null), with its storage class.
    QString value(const QString& sql, QString* type = nullptr)
    {
        sqlite3_stmt* statement = nullptr;
        QString result = QStringLiteral("<no row>");
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(m_db);
            return result;
        }
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const int kind = sqlite3_column_type(statement, 0);
            if (type)
                *type = QStringList{"?", "integer", "real", "text", "blob", "null"}.value(kind);
            result = kind == SQLITE_NULL
                ? QStringLiteral("NULL")
                : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* m_db = nullptr;
};

inline QDateTime localTime(const QTimeZone& zone, int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), zone);
}

// The DatabaseError that `f` throws; a test failure when it throws none.
template <typename F> DatabaseError errorOf(F&& f)
{
    try {
        f();
    } catch (const DatabaseError& error) {
        return error;
    }
    ADD_FAILURE() << "no DatabaseError thrown";
    return DatabaseError::invalidData(QStringLiteral("<none>"));
}

// The fake world at 15:00 in a zone with daylight saving, and a database path in its home.
class StorageTest : public Fixture {
protected:
    StorageTest()
        : Fixture(localTime(defaultZone(), 2026, 3, 10, 15, 0), defaultZone())
    {
    }

    QString databaseFile() const { return env.file(QStringLiteral("store.sqlite")); }

    const QTimeZone zone = defaultZone();
};

} // namespace vorela::testing

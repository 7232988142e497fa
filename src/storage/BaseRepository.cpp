/*
 * Carries one SQL statement from text to outcome: prepare, bind the parameters by position, step,
 * then collect the rows or expect none. A query gathers its whole result before returning, so a
 * caller gets every row or an exception. Error texts come from the connection's current state, so
 * they have to be built before another SQLite call on the same handle changes it.
 */
#include "storage/BaseRepository.h"

#include <sqlite3.h>

namespace vorela {

namespace {

void bindParameters(sqlite3_stmt* statement, const SqlParameters& parameters)
{
    // SQLite numbers parameters from 1, so the first value goes to index 1 and the third to index
    // 3.
    int index = 1;
    for (const SqlParameter& parameter : parameters) {
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, SqlNull>) {
                    sqlite3_bind_null(statement, index);
                } else if constexpr (std::is_same_v<V, QString>) {
                    // With the byte length, so a text holding U+0000 is stored whole.
                    const QByteArray utf8 = value.toUtf8();
                    // SQLITE_TRANSIENT makes SQLite take its own copy during this call. That is
                    // required, because utf8 is destroyed at the end of the branch, before the
                    // statement is stepped.
                    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                } else if constexpr (std::is_same_v<V, qint64>) {
                    sqlite3_bind_int64(statement, index, value);
                } else if constexpr (std::is_same_v<V, double>) {
                    sqlite3_bind_double(statement, index, value);
                } else if constexpr (std::is_same_v<V, bool>) {
                    sqlite3_bind_int(statement, index, value ? 1 : 0);
                } else if constexpr (std::is_same_v<V, QDateTime>) {
                    // An invalid date means "no date" and becomes NULL; a valid one is stored as
                    // whole seconds.
                    if (value.isValid())
                        sqlite3_bind_int64(statement, index, secondsSince1970(value));
                    else
                        sqlite3_bind_null(statement, index);
                }
            },
            parameter.value());
        ++index;
    }
}

std::vector<QString> columnNames(sqlite3_stmt* statement)
{
    const int count = sqlite3_column_count(statement);
    std::vector<QString> names;
    names.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        names.push_back(QString::fromUtf8(sqlite3_column_name(statement, i)));
    return names;
}

void readRow(sqlite3_stmt* statement, SqlRows& rows)
{
    // The count comes from rows, so setColumns must run before the first row is read. Each column
    // adds exactly one cell, even without data, which keeps the following cells under their own
    // names.
    const int count = int(rows.columnCount());
    for (int i = 0; i < count; ++i) {
        // This is the type of the value in this row, not the declared type of the column, so it
        // can differ from row to row. It is asked for before the value is read, because a
        // conversion by a read would make the answer undefined.
        const int type = sqlite3_column_type(statement, i);
        switch (type) {
        case SQLITE_INTEGER:
            rows.addInteger(sqlite3_column_int64(statement, i));
            break;
        case SQLITE_FLOAT:
            rows.addReal(sqlite3_column_double(statement, i));
            break;
        case SQLITE_TEXT: {
            // The text is fetched before its byte count: sqlite3_column_bytes then reports the
            // length of this UTF-8 form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            if (text)
                rows.addText(text, std::size_t(sqlite3_column_bytes(statement, i)));
            else
                rows.addAbsent();
            break;
        }
        case SQLITE_BLOB: {
            // SQLite returns a null pointer for a blob of zero length, so an empty blob takes the
            // addAbsent path as well.
            const void* data = sqlite3_column_blob(statement, i);
            if (data)
                rows.addBlob(data, std::size_t(sqlite3_column_bytes(statement, i)));
            else
                rows.addAbsent();
            break;
        }
        case SQLITE_NULL:
            rows.addNull();
            break;
        default:
            throw DatabaseError::invalidData(QStringLiteral("Unsupported column type: %1").arg(type));
        }
    }
}

} // namespace

namespace detail {

SqlRows executeQuery(DatabaseConnection& connection, const QString& sql, const SqlParameters& parameters)
{
    try {
        Statement statement = connection.prepare(sql);
        bindParameters(statement.get(), parameters);

        SqlRows rows;
        // Names are taken with the first row, so a result without rows is returned with no columns
        // set.
        bool named = false;
        for (;;) {
            const int rc = sqlite3_step(statement.get());
            if (rc == SQLITE_DONE)
                return rows;
            if (rc != SQLITE_ROW) {
                // A failure part-way is an error: the rows read so far are not the result.
                const SqliteErrorState state = connection.errorState();
                throw DatabaseError::queryFailed(connection.queryErrorMessage(sql), state);
            }
            if (!named) {
                // The count cannot change while a statement runs: take the names once.
                rows.setColumns(columnNames(statement.get()));
                named = true;
            }
            readRow(statement.get(), rows);
        }
    } catch (const DatabaseError& error) {
        // Callers see one kind for every DatabaseError raised here. A queryFailed that already
        // holds SQLite's state passes as it is. An invalidData from readRow is replaced by a
        // queryFailed built from the handle's state, and a connectionFailed without a handle keeps
        // just its generic description.
        if (error.kind() == DatabaseError::Kind::queryFailed && error.sqliteError())
            throw;
        if (connection.hasHandle())
            throw DatabaseError::queryFailed(connection.queryErrorMessage(sql), connection.errorState());
        throw DatabaseError::queryFailed(QStringLiteral("Failed to execute query: ") + error.description());
    }
}

void executeUpdate(DatabaseConnection& connection, const QString& sql, const SqlParameters& parameters)
{
    Statement statement = connection.prepare(sql); // its DatabaseError passes unchanged
    bindParameters(statement.get(), parameters);
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE)
        return;
    // SQLITE_ROW counts as a failure too: an update returns no rows.
    DatabaseError error = connection.hasHandle()
        ? DatabaseError::queryFailed(connection.queryErrorMessage(sql), connection.errorState())
        : DatabaseError::queryFailed(QStringLiteral("SQLite step failed with code %1").arg(rc));
    // Finalizing is a further SQLite call on the handle, so it comes after the message and codes
    // have been read into error.
    statement.finalize();
    throw error;
}

void logSkippedRow(const QString& tableName, const DatabaseError& error)
{
    Log::line(QStringLiteral("❌ Skipped unreadable row in %1: %2").arg(tableName, error.message()));
}

} // namespace detail

} // namespace vorela

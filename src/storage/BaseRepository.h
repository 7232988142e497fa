#pragma once

#include "storage/DatabaseConnection.h"
#include "storage/SqlValue.h"

#include "model/Enums.h"
#include "platform/Log.h"

#include <QList>
#include <QString>

#include <memory>

namespace vorela {

namespace detail {
// The two statement engines; both must run inside performSync on `connection`.
SqlRows executeQuery(DatabaseConnection& connection, const QString& sql, const SqlParameters& parameters);
void executeUpdate(DatabaseConnection& connection, const QString& sql, const SqlParameters& parameters);
void logSkippedRow(const QString& tableName, const DatabaseError& error);
} // namespace detail

// A stored name read as UTF-8 bytes, matched exactly like fromStoredName without decoding it.
template <ModelEnum E> std::optional<E> enumFromUtf8(const std::optional<QByteArrayView>& text)
{
    if (!text)
        return std::nullopt;
    const std::string_view bytes(text->data(), std::size_t(text->size()));
    for (const auto& [value, name] : EnumNames<E>::table) {
        if (bytes == name)
            return value;
    }
    return std::nullopt;
}

// Base of the repositories: one table, one element type T.
template <typename T> class BaseRepository {
public:
    BaseRepository(std::shared_ptr<DatabaseConnection> connection, QString tableName)
        : m_connection(std::move(connection))
        , m_tableName(std::move(tableName))
    {
    }
    virtual ~BaseRepository() = default;

    DatabaseConnection& connection() const { return *m_connection; }
    const QString& tableName() const { return m_tableName; }

    // Every result row, in SQLite's order. Throws queryFailed, also when stepping fails part-way.
    SqlRows executeQuery(const QString& sql, const SqlParameters& parameters = {}) const
    {
        return detail::executeQuery(*m_connection, sql, parameters);
    }
    // A statement that returns no rows. Throws connectionFailed or queryFailed.
    void executeUpdate(const QString& sql, const SqlParameters& parameters = {}) const
    {
        detail::executeUpdate(*m_connection, sql, parameters);
    }

    // One row to one T; throws invalidData when the row does not hold one.
    virtual T mapRow(const SqlRow& row) const = 0;

protected:
    // Maps the rows in order. A row that does not map is skipped with one log line, so a single
    // damaged row does not hide every other one.
    QList<T> mapRows(const SqlRows& rows) const
    {
        QList<T> items;
        items.reserve(rows.size());
        for (const SqlRow& row : rows) {
            try {
                items.append(mapRow(row));
            } catch (const DatabaseError& error) {
                detail::logSkippedRow(m_tableName, error);
            }
        }
        return items;
    }

    // Runs a query on the connection's queue and maps its rows on the calling thread.
    QList<T> query(const QString& sql, const SqlParameters& parameters = {}) const
    {
        const SqlRows rows = m_connection->performSync([&] { return executeQuery(sql, parameters); });
        return mapRows(rows);
    }

    void update(const QString& sql, const SqlParameters& parameters = {}) const
    {
        m_connection->performSync([&] { executeUpdate(sql, parameters); });
    }

private:
    std::shared_ptr<DatabaseConnection> m_connection;
    QString m_tableName;
};

} // namespace vorela

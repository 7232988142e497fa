/*
 * Builds the storage error and keeps its message in UTF-8 as well, so the pointer from what()
 * stays valid as long as the error exists.
 */
#include "storage/DatabaseError.h"

namespace vorela {

DatabaseError::DatabaseError(Kind kind, QString message, std::optional<SqliteErrorState> sqlite)
    : m_kind(kind)
    , m_message(std::move(message))
    , m_sqlite(std::move(sqlite))
    , m_what(m_message.toUtf8())
{
}

QString DatabaseError::description() const
{
    return description(m_kind);
}

QString DatabaseError::description(Kind kind)
{
    // For queryFailed the number is 1, whatever the message says.
    return QStringLiteral("The operation couldn’t be completed. (VorelaTimer.DatabaseError error %1.)")
        .arg(static_cast<int>(kind));
}

} // namespace vorela

#include "storage/SessionRepository.h"

#include "platform/Clock.h"

namespace vorela {

void SessionRepository::create(const FocusSession& session) const
{
    update(
        QStringLiteral("    INSERT INTO focus_sessions (id, started_at, ended_at, duration, completed, mode, notes)\n"
                       "    VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {session.id, session.startedAt, session.endedAt, session.duration, session.completed ? 1 : 0,
            storedName(session.mode), session.notes});
}

QList<FocusSession> SessionRepository::findSessions(StatsPeriod period) const
{
    const DateRange range = dateRange(period);
    return query(QStringLiteral("    SELECT * FROM focus_sessions \n"
                                "    WHERE started_at BETWEEN ? AND ? \n"
                                "    ORDER BY started_at DESC"),
        {secondsSince1970(range.start), secondsSince1970(range.end)});
}

void SessionRepository::updateCompletion(const QString& sessionId, bool completed) const
{
    const std::optional<QDateTime> endedAt = completed ? std::optional(Clock::current().now()) : std::nullopt;
    update(QStringLiteral("    UPDATE focus_sessions \n"
                          "    SET completed = ?, ended_at = ?\n"
                          "    WHERE id = ?"),
        {completed ? 1 : 0, endedAt, sessionId});
}

FocusSession SessionRepository::mapRow(const SqlRow& row) const
{
    const std::optional<QString> id = row.text(u"id");
    const std::optional<qint64> startedSeconds = row.integer(u"started_at");
    const std::optional<qint64> duration = row.integer(u"duration");
    const std::optional<TimerMode> mode = enumFromUtf8<TimerMode>(row.utf8(u"mode"));
    const std::optional<qint64> completed = row.integer(u"completed");
    const std::optional<QDateTime> startedAt
        = startedSeconds ? dateFromSecondsSince1970(*startedSeconds) : std::nullopt;
    if (!id || !startedAt || !duration || !mode || !completed)
        throw DatabaseError::invalidData(QStringLiteral("Missing required fields for FocusSession"));

    FocusSession session;
    session.id = *id;
    session.startedAt = *startedAt;
    if (const std::optional<qint64> ended = row.integer(u"ended_at"))
        session.endedAt = dateFromSecondsSince1970(*ended);
    session.duration = *duration;
    session.completed = *completed == 1;
    session.mode = *mode;
    session.notes = row.text(u"notes");
    return session;
}

} // namespace vorela

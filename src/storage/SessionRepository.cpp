/*
 * Writes focus sessions as table rows and reads them back. Values travel as bound parameters,
 * times as whole seconds since 1970, and mapRow turns a row into a session or throws when a
 * required field is unusable. The streak query bypasses the row mapping: it prepares its own
 * statement and runs it again for each day, on the connection's queue.
 */
#include "storage/SessionRepository.h"

#include "platform/Clock.h"

#include <sqlite3.h>

namespace vorela {

void SessionRepository::create(const FocusSession& session) const
{
    // The values are bound by position, so their order must follow the column list. An empty
    // endedAt or notes is stored as NULL.
    update(
        QStringLiteral("    INSERT INTO focus_sessions (id, started_at, ended_at, duration, completed, mode, notes)\n"
                       "    VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {session.id, session.startedAt, session.endedAt, session.duration, session.completed ? 1 : 0,
            storedName(session.mode), session.notes});
}

QList<FocusSession> SessionRepository::findSessions(StatsPeriod period) const
{
    // Both bounds lose their fraction just as stored starts do, so a session begun within the
    // range's last second still matches the inclusive BETWEEN.
    const DateRange range = dateRange(period);
    return query(QStringLiteral("    SELECT * FROM focus_sessions \n"
                                "    WHERE started_at BETWEEN ? AND ? \n"
                                "    ORDER BY started_at DESC"),
        {secondsSince1970(range.start), secondsSince1970(range.end)});
}

// Each pass finds the newest qualifying start up to a bound, counts its day, then moves the bound
// to the second before that day began. With sessions on the 10th (today), 9th and 7th, the passes
// count the 10th and the 9th; the third finds the 7th where the 8th is expected and stops, giving
// 2.
qint64 SessionRepository::focusStreak(const Clock& clock) const
{
    const DateRange range = dateRange(StatsPeriod::all, clock);
    // The newest start at or before a bound. Only rows that mapRow reads back as a completed
    // focus session count, as in findSessions; the unary plus keeps the planner on the
    // started_at index, which also gives the order.
    const QString sql = QStringLiteral(
        "SELECT started_at FROM focus_sessions\n"
        "WHERE started_at BETWEEN ? AND ? AND +completed = 1 AND +mode = 'focus'\n"
        "  AND typeof(id) = 'text' AND typeof(started_at) = 'integer' AND typeof(duration) = 'integer'\n"
        "  AND typeof(completed) = 'integer'\n"
        "ORDER BY started_at DESC LIMIT 1");
    const qint64 from = secondsSince1970(range.start);
    DatabaseConnection& db = connection();
    // The whole loop runs as one task on the queue, so no other queued statement can change the
    // table between two days.
    return db.performSync([&] {
        Statement statement = db.prepare(sql);
        qint64 streak = 0;
        qint64 upTo = secondsSince1970(range.end);
        // The first day expected is today, so a history that ends yesterday gives 0.
        QDate expected = clock.dateOf(range.end);
        while (upTo >= from) {
            sqlite3_bind_int64(statement.get(), 1, from);
            sqlite3_bind_int64(statement.get(), 2, upTo);
            const int rc = sqlite3_step(statement.get());
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                throw DatabaseError::queryFailed(db.queryErrorMessage(sql), db.errorState());
            const qint64 newest = sqlite3_column_int64(statement.get(), 0);
            // The column must be read before the reset, and the reset must come before the next
            // pass: SQLite refuses to bind to a statement that has been stepped and not reset.
            sqlite3_reset(statement.get());
            const std::optional<QDateTime> start = dateFromSecondsSince1970(newest);
            const QDate day = start ? clock.dateOf(*start) : QDate();
            // A start outside the supported years has no day and ends the streak like a gap.
            if (!day.isValid() || day != expected)
                break;
            ++streak;
            expected = day.addDays(-1);
            // Stored starts are whole seconds: the rest of the day is skipped in one step.
            upTo = secondsSince1970(clock.startOfDay(day)) - 1;
        }
        return streak;
    });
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
    // Decoded straight from the row's bytes, which saves building a string for each row.
    const std::optional<TimerMode> mode = enumFromUtf8<TimerMode>(row.utf8(u"mode"));
    const std::optional<qint64> completed = row.integer(u"completed");
    const std::optional<QDateTime> startedAt
        = startedSeconds ? dateFromSecondsSince1970(*startedSeconds) : std::nullopt;
    // A field counts as missing also when it is NULL or has another storage class, or when the
    // start is out of range. The streak query's typeof conditions mirror these checks, so change
    // both together.
    if (!id || !startedAt || !duration || !mode || !completed)
        throw DatabaseError::invalidData(QStringLiteral("Missing required fields for FocusSession"));

    FocusSession session;
    session.id = *id;
    session.startedAt = *startedAt;
    // Optional: an end that is absent, NULL or out of range leaves endedAt empty and the row still
    // loads.
    if (const std::optional<qint64> ended = row.integer(u"ended_at"))
        session.endedAt = dateFromSecondsSince1970(*ended);
    session.duration = *duration;
    // Only 1 means completed, matching the streak query; a stored 2 reads as not completed.
    session.completed = *completed == 1;
    session.mode = *mode;
    session.notes = row.text(u"notes");
    return session;
}

} // namespace vorela

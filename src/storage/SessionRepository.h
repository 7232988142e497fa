#pragma once

#include "storage/BaseRepository.h"

#include "model/Enums.h"
#include "model/Records.h"

namespace vorela {

class Clock;

// The focus_sessions table.
class SessionRepository : public BaseRepository<FocusSession> {
public:
    using BaseRepository::BaseRepository;

    // Inserts one row; a second row with the same id fails with code 19.
    void create(const FocusSession& session) const;
    // Sessions whose start lies in the period's range (both ends inclusive), newest first.
    QList<FocusSession> findSessions(StatsPeriod period) const;
    // Consecutive days in the clock's calendar, ending today, on which a completed focus session
    // of the all period started: the streak of findSessions(all), read newest first one day at
    // a time and stopped at the first day without one, so it costs the streak, not the history.
    // Throws queryFailed.
    qint64 focusStreak(const Clock& clock) const;
    // Sets the completion of one row: a true flag stamps ended_at with now, false clears it.
    // An id that matches no row changes nothing.
    void updateCompletion(const QString& sessionId, bool completed) const;

    FocusSession mapRow(const SqlRow& row) const override;
};

} // namespace vorela

#pragma once

#include "model/Enums.h"
#include "model/Records.h"

#include <QList>

namespace vorela {

class Clock;

struct StreakCounts {
    qint64 current = 0; // consecutive days with sessions ending today
    qint64 best = 0; // longest run of consecutive days with sessions
};

// Statistics over a list of sessions, in the clock's calendar and time zone. Pure: no table is
// read and nothing is logged, so they run on any thread.
namespace statistics {

StreakCounts calculateStreaks(const QList<FocusSession>& sessions, const Clock& clock);
StatsSummary summary(const QList<FocusSession>& sessions, const Clock& clock);
// One bucket per calendar date of the period's range, oldest first, labelled "MMM d" in the
// user's locale.
QList<ChartData> chartData(const QList<FocusSession>& sessions, StatsPeriod period, const Clock& clock);

} // namespace statistics

} // namespace vorela

/*
 * Turns the model's enumerations into labels, sound resource names and date ranges. The name
 * lookups are plain switches that return an empty string for a number outside the enumeration. The
 * period lookup reads one moment from a clock and works backwards from it, so both ends of a range
 * belong to the same instant.
 */
#include "model/Enums.h"

#include "platform/Clock.h"

namespace vorela {

QString displayName(TimerMode mode)
{
    switch (mode) {
    case TimerMode::focus:
        return QStringLiteral("FOCUS");
    case TimerMode::shortBreak:
        return QStringLiteral("SHORT BREAK");
    case TimerMode::longBreak:
        return QStringLiteral("LONG BREAK");
    }
    return {};
}

QString displayName(SoundOption sound)
{
    switch (sound) {
    case SoundOption::sparkle:
        return QStringLiteral("Sparkle");
    case SoundOption::chime:
        return QStringLiteral("Chime");
    case SoundOption::bellSoft:
        return QStringLiteral("Bell (Soft)");
    case SoundOption::bellLoud:
        return QStringLiteral("Bell (Loud)");
    case SoundOption::trainArrival:
        return QStringLiteral("Train Arrival");
    case SoundOption::commuterJingle:
        return QStringLiteral("Commuter Jingle");
    case SoundOption::gameShow:
        return QStringLiteral("Game Show");
    }
    return {};
}

// Hyphenated, unlike the stored name: bellSoft is stored as "bellSoft" but its resource is
// "bell-soft", so the two cannot be swapped.
QString fileName(SoundOption sound)
{
    switch (sound) {
    case SoundOption::sparkle:
        return QStringLiteral("sparkle");
    case SoundOption::chime:
        return QStringLiteral("chime");
    case SoundOption::bellSoft:
        return QStringLiteral("bell-soft");
    case SoundOption::bellLoud:
        return QStringLiteral("bell-loud");
    case SoundOption::trainArrival:
        return QStringLiteral("train-arrival");
    case SoundOption::commuterJingle:
        return QStringLiteral("commuter-jingle");
    case SoundOption::gameShow:
        return QStringLiteral("game-show");
    }
    return {};
}

DateRange dateRange(StatsPeriod period)
{
    return dateRange(period, Clock::current());
}

DateRange dateRange(StatsPeriod period, const Clock& clock)
{
    const QDateTime now = clock.now();
    // Stays invalid for a period outside the enumeration, so the check after the switch yields the
    // range from now to now.
    QDateTime start;
    switch (period) {
    case StatsPeriod::day:
        start = clock.startOfDay(now);
        break;
    case StatsPeriod::week:
        // Rolls back from the current time of day rather than to midnight: at 15:00 on the 10th
        // the week starts on the 3rd at 15:00, while the day period starts at 00:00 on the 10th.
        start = clock.addDays(now, -7);
        break;
    case StatsPeriod::month:
        start = clock.addMonths(now, -1);
        break;
    case StatsPeriod::all:
        start = clock.addYears(now, -5);
        break;
    }
    // A moment the calendar cannot give (or one that lands after now, as a skipped local time
    // could) collapses the range to now rather than handing out an inverted range.
    if (!start.isValid() || start > now)
        start = now;
    return {start, now};
}

} // namespace vorela

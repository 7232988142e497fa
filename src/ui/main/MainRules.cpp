/*
 * Supplies the main window's mode colours, the test for showing statistics, and the cycle and hour
 * figures, all as stateless functions of their arguments.
 */
#include "MainRules.h"

namespace vorela {

MainRules::MainRules(QObject* parent) : QObject(parent) {}

QColor MainRules::modeColor(TimerMode mode)
{
    switch (mode) {
    case TimerMode::focus:
        return QColor::fromRgbF(0.5f, 0.3f, 0.9f);
    case TimerMode::shortBreak:
        return QColor::fromRgbF(0.9f, 0.5f, 0.7f);
    case TimerMode::longBreak:
        return QColor::fromRgbF(0.3f, 0.6f, 0.9f);
    }
    // Reached only by a value outside the enumeration, which gets the focus colour.
    return QColor::fromRgbF(0.5f, 0.3f, 0.9f);
}

bool MainRules::hasStatsToShow(qint64 todayCount, qint64 currentStreak, qint64 totalFocusMinutes)
{
    return todayCount >= 1 || currentStreak >= 1 || totalFocusMinutes >= 60;
}

qint64 MainRules::cycles(qint64 todayCount)
{
    // Integer division drops an unfinished cycle: 7 periods give 1.
    return todayCount / sessionsPerCycle;
}

QString MainRules::totalHoursText(qint64 totalFocusMinutes)
{
    // Rounded down: 119 minutes read "1h".
    return QString::number(totalFocusMinutes / 60) + QLatin1Char('h');
}

} // namespace vorela

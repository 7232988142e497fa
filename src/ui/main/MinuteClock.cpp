/*
 * Formats the local time and date into two texts and keeps them current through a chain of
 * one-shot wake-ups: each firing refreshes the texts and books the next. Stopping cancels the
 * pending task and so breaks the chain; starting refreshes before booking anew.
 */
#include "MinuteClock.h"

#include "platform/Clock.h"

#include <QLocale>

namespace vorela {

const QString MinuteClock::timeFormat = QStringLiteral("H:mm");
const QString MinuteClock::dateFormat = QStringLiteral("dddd, MMMM d");

MinuteClock::MinuteClock(QObject* parent) : QObject(parent)
{
    refresh();
    armNextMinute();
}

MinuteClock::~MinuteClock()
{
    m_wakeUp.cancel();
}

void MinuteClock::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    m_wakeUp.cancel();
    if (m_running) {
        refresh();
        armNextMinute();
    }
    emit runningChanged();
}

void MinuteClock::refresh()
{
    const Clock& clock = Clock::current();
    const QDateTime now = clock.toLocal(clock.now());
    // The default locale: the system's unless the program set another.
    const QLocale locale;
    const QString time = locale.toString(now, timeFormat);
    const QString date = locale.toString(now, dateFormat);
    if (time != m_timeText) {
        m_timeText = time;
        emit timeTextChanged();
    }
    if (date != m_dateText) {
        m_dateText = date;
        emit dateTextChanged();
    }
}

void MinuteClock::armNextMinute()
{
    // The delay is worked out afresh at each firing, so a late wake-up does not push back the ones
    // after it.
    m_wakeUp = Scheduler::current().postAfter(secondsToNextMinute(Clock::current()), this, [this] {
        refresh();
        armNextMinute();
    });
}

} // namespace vorela

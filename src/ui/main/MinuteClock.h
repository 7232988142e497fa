#pragma once

#include "platform/Scheduler.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// The time ("21:05") and the date ("Tuesday, March 10") of the clock faces, in the user's
// locale and the clock's time zone, refreshed at each whole minute by a wake-up of its own.
// A clock that is not running (hidden) does not wake; it catches up when it runs again. Each
// text notifies only when it changes.
class MinuteClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeTextChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY dateTextChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)

public:
    static const QString timeFormat; // "H:mm"
    static const QString dateFormat; // "dddd, MMMM d"

    explicit MinuteClock(QObject* parent = nullptr);
    ~MinuteClock() override;

    QString timeText() const { return m_timeText; }
    QString dateText() const { return m_dateText; }
    bool running() const { return m_running; }
    void setRunning(bool running);

signals:
    void timeTextChanged();
    void dateTextChanged();
    void runningChanged();

private:
    void refresh();
    void armNextMinute();

    QString m_timeText;
    QString m_dateText;
    bool m_running = true;
    ScheduledTask m_wakeUp;
};

} // namespace vorela

#pragma once

#include "model/Enums.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// Small rules of the main window's faces, kept out of QML so that they are tested as tables.
class MainRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Focus periods in a cycle, for the long break after a banner and for the cycles figure.
    static constexpr qint64 sessionsPerCycle = 4;

    explicit MainRules(QObject* parent = nullptr);

    // The colour of a timer mode wherever the main window shows it (ring, pills, bar, capsule).
    Q_INVOKABLE static QColor modeColor(vorela::TimerMode mode);

    // Whether the clock face shows its cards: a focus period today, a streak, or an hour of focus.
    Q_INVOKABLE static bool hasStatsToShow(qint64 todayCount, qint64 currentStreak, qint64 totalFocusMinutes);
    // Whole cycles of four focus periods among today's.
    Q_INVOKABLE static qint64 cycles(qint64 todayCount);
    // Whole hours of focus, as the Total card shows them: "2h".
    Q_INVOKABLE static QString totalHoursText(qint64 totalFocusMinutes);
};

} // namespace vorela

#pragma once

#include "model/Enums.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// The model's labels and case lists for the views, which hold Model values and need a text or
// every case now and then: ModelText.timerModeLabel(Model.TimerMode.focus) is "FOCUS".
class ModelText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The model's enumerations stay scoped here too: their cases (focus, ...) would clash.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    QML_SINGLETON
    Q_PROPERTY(QList<vorela::TimerMode> timerModes READ timerModes CONSTANT)
    Q_PROPERTY(QList<vorela::SoundOption> sounds READ sounds CONSTANT)
    Q_PROPERTY(QList<vorela::QuoteCategory> quoteCategories READ quoteCategories CONSTANT)
    Q_PROPERTY(QList<vorela::StatsPeriod> statsPeriods READ statsPeriods CONSTANT)

public:
    explicit ModelText(QObject* parent = nullptr);

    // Every case in declaration order.
    static QList<TimerMode> timerModes();
    static QList<SoundOption> sounds();
    static QList<QuoteCategory> quoteCategories();
    static QList<StatsPeriod> statsPeriods();

    // "FOCUS", "SHORT BREAK", "LONG BREAK".
    Q_INVOKABLE QString timerModeLabel(vorela::TimerMode mode) const;
    // "Sparkle", "Bell (Soft)", ...
    Q_INVOKABLE QString soundLabel(vorela::SoundOption sound) const;
    // The stored names, "bellSoft" or "wisdom": what StatsManager.updateSelectedSound takes. Empty
    // for a value that is no case.
    Q_INVOKABLE QString soundName(vorela::SoundOption sound) const;
    Q_INVOKABLE QString quoteCategoryName(vorela::QuoteCategory category) const;
};

} // namespace vorela

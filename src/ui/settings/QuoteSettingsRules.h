#pragma once

#include "engine/QuotesManager.h" // the operations take it from QML, which needs the complete type
#include "model/Enums.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vorela {

// The rules of the quotes page, its interval slider and its statistics card, for QML and tests.
namespace quoterules {

inline constexpr double minimumMinutes = 1;
inline constexpr double maximumMinutes = 60;
inline constexpr int thumbSize = 20;

// Whole minutes shown for an interval: toward zero; a value that is not finite shows 0.
int wholeMinutes(double minutes);
// The rotation period for an interval: its whole minutes times 60, in seconds.
double rotationSeconds(double minutes);

// The interval for a drag at `x` on a track `width` wide: 1 at the leading edge, 60 at the
// trailing edge and beyond, and 60 for a position that is not a number.
double intervalFromPosition(double x, double width);
// Width of the track's fill for an interval, within 0...width.
double fillWidth(double interval, double width);
// How far right of the track's leading edge the thumb sits, within 0...width - 10.
double thumbOffset(double interval, double width);

// The slider's presets in minutes, left to right.
QList<int> presets();
// The preset the interval shows as selected, 0 when its whole minutes match none.
int selectedPreset(double interval);

// Share of the categories that are selected, in whole per cent; 0 when there are none in total.
int coveragePercent(int selected, int total);
// The coverage bar's fill, within 0...1; 0 when there are none in total.
double coverageFraction(int selected, int total);

// The three tips of the "Pro Tips" card.
bool nameTipCompleted(const QString& userName, bool personalized);
bool categoriesTipCompleted(int selectedCount);
bool intervalTipCompleted(double minutes);

QString categoryDisplayName(QuoteCategory category);
QString categoryIcon(QuoteCategory category);
QColor categoryColor(QuoteCategory category);

} // namespace quoterules

class QuoteSettingsRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<int> presets READ presets CONSTANT)

public:
    static QuoteSettingsRules* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    QList<int> presets() const { return quoterules::presets(); }

    Q_INVOKABLE int wholeMinutes(double minutes) const;
    Q_INVOKABLE double rotationSeconds(double minutes) const;
    Q_INVOKABLE double intervalFromPosition(double x, double width) const;
    Q_INVOKABLE double fillWidth(double interval, double width) const;
    Q_INVOKABLE double thumbOffset(double interval, double width) const;
    Q_INVOKABLE int selectedPreset(double interval) const;
    Q_INVOKABLE int coveragePercent(int selected, int total) const;
    Q_INVOKABLE double coverageFraction(int selected, int total) const;
    Q_INVOKABLE bool nameTipCompleted(const QString& userName, bool personalized) const;
    Q_INVOKABLE bool categoriesTipCompleted(int selectedCount) const;
    Q_INVOKABLE bool intervalTipCompleted(double minutes) const;
    Q_INVOKABLE QString categoryDisplayName(vorela::QuoteCategory category) const;
    // `seconds` from now, has the quotes manager pick a new quote. The task is the manager's:
    // it runs whether or not the page that asked is still there, and goes only with the manager.
    Q_INVOKABLE void renewQuoteAfter(double seconds, vorela::QuotesManager* quotesManager) const;
    Q_INVOKABLE QString categoryIcon(vorela::QuoteCategory category) const;
    Q_INVOKABLE QColor categoryColor(vorela::QuoteCategory category) const;

private:
    explicit QuoteSettingsRules(QObject* parent = nullptr);
};

} // namespace vorela

/*
 * Hands the model's case lists and names on to the views, with no state of its own.
 */
#include "engine/ModelText.h"

namespace vorela {

namespace {
template <ModelEnum E>
QList<E> casesOf()
{
    // The span only looks at the cases; the properties need a QList, so they are copied into one.
    const std::span<const E> cases = allCases<E>();
    return QList<E>(cases.begin(), cases.end());
}
} // namespace

ModelText::ModelText(QObject* parent)
    : QObject(parent)
{
}

QList<TimerMode> ModelText::timerModes() { return casesOf<TimerMode>(); }
QList<SoundOption> ModelText::sounds() { return casesOf<SoundOption>(); }
QList<QuoteCategory> ModelText::quoteCategories() { return casesOf<QuoteCategory>(); }
QList<StatsPeriod> ModelText::statsPeriods() { return casesOf<StatsPeriod>(); }

QString ModelText::timerModeLabel(TimerMode mode) const { return displayName(mode); }
QString ModelText::soundLabel(SoundOption sound) const { return displayName(sound); }
// Gives the name as stored, "bellSoft", where soundLabel gives the text to display, "Bell (Soft)".
QString ModelText::soundName(SoundOption sound) const { return storedName(sound); }
QString ModelText::quoteCategoryName(QuoteCategory category) const { return storedName(category); }

} // namespace vorela

/*
 * Works out what the quotes page needs from the values it is given: slider geometry, interval
 * conversions, coverage figures, tip states and the look of each category. The arithmetic sits in
 * free functions, and the QML singleton passes its calls on to them, so QML and C++ get the same
 * results. intervalFromPosition yields a fractional interval, which fillWidth and thumbOffset turn
 * back into positions; the rotation period and the preset go through wholeMinutes instead. No
 * state is kept between calls, and renewQuoteAfter is the one rule that acts on another object.
 */
#include "QuoteSettingsRules.h"

#include "DesignTokens.h"
#include "KitRules.h"
#include "SettingsFormat.h"
#include "platform/Scheduler.h"

#include <QJSEngine>

#include <algorithm>
#include <cmath>

namespace vorela {

namespace quoterules {

namespace {

constexpr double kSpan = maximumMinutes - minimumMinutes;

// Where an interval stands between 1 and 60 minutes, unlimited; 0 for a value that is not finite.
double share(double interval)
{
    // An interval out of range gives a share outside 0...1 (90 gives 89 / 59, about 1.5), so
    // callers must limit the result themselves.
    return std::isfinite(interval) ? (interval - minimumMinutes) / kSpan : 0;
}

} // namespace

int wholeMinutes(double minutes)
{
    return settingsformat::wholeNumber(minutes);
}

// The fraction is dropped before multiplying: 15.75 minutes give 900 seconds, not 945. The 64-bit
// product cannot overflow, even for the largest int.
double rotationSeconds(double minutes)
{
    // In whole numbers first: the minutes are whole, the product exact.
    return double(qint64(wholeMinutes(minutes)) * 60);
}

double intervalFromPosition(double x, double width)
{
    const double f = x / width;
    // Written as a negation so that NaN, as from 0 / 0, lands here too; `f >= 1` would let it
    // through.
    if (!(f < 1))
        return maximumMinutes;
    // A drag left of the track counts as 0 and gives 1 minute. At x = 50 on a width of 200, 0.25 *
    // 59 + 1 gives 15.75.
    return std::max(f, 0.0) * kSpan + minimumMinutes;
}

double fillWidth(double interval, double width)
{
    // std::clamp needs its lower bound not above the upper one, so a negative width must be gone
    // before it is called.
    if (!std::isfinite(width) || width <= 0)
        return 0;
    return std::clamp(share(interval) * width, 0.0, width);
}

double thumbOffset(double interval, double width)
{
    if (!std::isfinite(width))
        return 0;
    // The thumb's own width is taken off the travel: on a track of 200, 60 minutes give 180, and
    // the thumb ends flush with the track.
    const double shift = (width - thumbSize) * share(interval);
    // The upper limit first, so a track narrower than the thumb keeps it at the leading edge.
    return std::max(std::min(shift, width - thumbSize / 2.0), 0.0);
}

QList<int> presets()
{
    return {5, 10, 15, 30};
}

int selectedPreset(double interval)
{
    const int minutes = wholeMinutes(interval);
    // 0 can stand for no match because it is not a preset. An interval of 15.75 selects 15.
    return presets().contains(minutes) ? minutes : 0;
}

int coveragePercent(int selected, int total)
{
    if (total <= 0)
        return 0;
    // Dividing as double keeps the fraction until the end: 3 of 8 is 37.5, shown as 37. Unlike
    // coverageFraction, this has no upper limit of its own.
    return settingsformat::wholeNumber(double(selected) / double(total) * 100);
}

double coverageFraction(int selected, int total)
{
    if (total <= 0)
        return 0;
    return std::clamp(double(selected) / double(total), 0.0, 1.0);
}

bool nameTipCompleted(const QString& userName, bool personalized)
{
    return !userName.isEmpty() && personalized;
}

bool categoriesTipCompleted(int selectedCount)
{
    return selectedCount >= 3;
}

bool intervalTipCompleted(double minutes)
{
    // Compares the unrounded interval, both ends included: 10.5 does not pass, although its whole
    // minutes are 10. NaN fails both comparisons.
    return minutes >= 5.0 && minutes <= 10.0;
}

QString categoryDisplayName(QuoteCategory category)
{
    // Without a default case, compilers can warn when a new category is not handled; the return
    // below serves values outside the enumeration.
    switch (category) {
    case QuoteCategory::motivation: return QStringLiteral("Motivation");
    case QuoteCategory::focus: return QStringLiteral("Focus");
    case QuoteCategory::productivity: return QStringLiteral("Productivity");
    case QuoteCategory::wellness: return QStringLiteral("Wellness");
    case QuoteCategory::success: return QStringLiteral("Success");
    case QuoteCategory::creativity: return QStringLiteral("Creativity");
    case QuoteCategory::leadership: return QStringLiteral("Leadership");
    case QuoteCategory::wisdom: return QStringLiteral("Wisdom");
    }
    return QString();
}

QString categoryIcon(QuoteCategory category)
{
    switch (category) {
    case QuoteCategory::motivation: return QStringLiteral("flame.fill");
    case QuoteCategory::focus: return QStringLiteral("target");
    case QuoteCategory::productivity: return QStringLiteral("chart.line.uptrend.xyaxis");
    case QuoteCategory::wellness: return QStringLiteral("leaf.fill");
    case QuoteCategory::success: return QStringLiteral("trophy.fill");
    case QuoteCategory::creativity: return QStringLiteral("paintbrush.fill");
    case QuoteCategory::leadership: return QStringLiteral("person.2.fill");
    case QuoteCategory::wisdom: return QStringLiteral("brain.head.profile");
    }
    return QString();
}

QColor categoryColor(QuoteCategory category)
{
    switch (category) {
    case QuoteCategory::motivation: return DesignTokens::accentRed();
    case QuoteCategory::focus: return DesignTokens::accentPurple();
    case QuoteCategory::productivity: return DesignTokens::accentGreen();
    case QuoteCategory::wellness: return DesignTokens::accentBlue();
    case QuoteCategory::success: return DesignTokens::accentOrange();
    case QuoteCategory::creativity: return DesignTokens::accentPink();
    case QuoteCategory::leadership: return DesignTokens::accentCyan();
    // Shares its hue with focus; the lower opacity tells the two apart.
    case QuoteCategory::wisdom: return kit::withOpacity(DesignTokens::accentPurple(), 0.8);
    }
    return DesignTokens::accentPurple();
}

} // namespace quoterules

QuoteSettingsRules* QuoteSettingsRules::create(QQmlEngine*, QJSEngine*)
{
    // No state: one per engine, owned by it.
    auto* rules = new QuoteSettingsRules;
    // The object has no parent and is deleted by the engine, so C++ code must not keep the pointer
    // beyond the engine's life.
    QJSEngine::setObjectOwnership(rules, QJSEngine::JavaScriptOwnership);
    return rules;
}

QuoteSettingsRules::QuoteSettingsRules(QObject* parent) : QObject(parent) {}

// The quoterules:: prefix is essential in these forwarders: the bare name would find the member
// itself and recurse without end.
int QuoteSettingsRules::wholeMinutes(double minutes) const { return quoterules::wholeMinutes(minutes); }
double QuoteSettingsRules::rotationSeconds(double minutes) const { return quoterules::rotationSeconds(minutes); }
double QuoteSettingsRules::intervalFromPosition(double x, double width) const
{
    return quoterules::intervalFromPosition(x, width);
}
double QuoteSettingsRules::fillWidth(double interval, double width) const
{
    return quoterules::fillWidth(interval, width);
}
double QuoteSettingsRules::thumbOffset(double interval, double width) const
{
    return quoterules::thumbOffset(interval, width);
}
int QuoteSettingsRules::selectedPreset(double interval) const { return quoterules::selectedPreset(interval); }
int QuoteSettingsRules::coveragePercent(int selected, int total) const
{
    return quoterules::coveragePercent(selected, total);
}
double QuoteSettingsRules::coverageFraction(int selected, int total) const
{
    return quoterules::coverageFraction(selected, total);
}
bool QuoteSettingsRules::nameTipCompleted(const QString& userName, bool personalized) const
{
    return quoterules::nameTipCompleted(userName, personalized);
}
bool QuoteSettingsRules::categoriesTipCompleted(int selectedCount) const
{
    return quoterules::categoriesTipCompleted(selectedCount);
}
bool QuoteSettingsRules::intervalTipCompleted(double minutes) const
{
    return quoterules::intervalTipCompleted(minutes);
}
QString QuoteSettingsRules::categoryDisplayName(QuoteCategory category) const
{
    return quoterules::categoryDisplayName(category);
}
QString QuoteSettingsRules::categoryIcon(QuoteCategory category) const
{
    return quoterules::categoryIcon(category);
}
QColor QuoteSettingsRules::categoryColor(QuoteCategory category) const
{
    return quoterules::categoryColor(category);
}
// Returns at once, and does nothing for a null manager. Each call posts a further task without
// cancelling an earlier one.
void QuoteSettingsRules::renewQuoteAfter(double seconds, QuotesManager* quotesManager) const
{
    if (!quotesManager)
        return;
    // Bound to the manager, so dropped with it.
    Scheduler::current().postAfter(seconds, quotesManager, [quotesManager] { quotesManager->updateQuote(true); });
}

} // namespace vorela

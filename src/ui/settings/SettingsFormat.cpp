/*
 * Turns numbers into the whole values and short texts the settings pages show; the QML singleton
 * only forwards to the free functions, which C++ can call without an engine.
 */
#include "SettingsFormat.h"

#include <QJSEngine>

#include <cmath>
#include <limits>

namespace vorela {

namespace settingsformat {

int wholeNumber(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Both limits are exact as doubles, and they are tested before the cast because converting a
    // double outside int's range is undefined.
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    if (value <= kLowest)
        return std::numeric_limits<int>::min();
    if (value >= kHighest)
        return std::numeric_limits<int>::max();
    return int(std::trunc(value));
}

QString formatTime(qint64 minutes)
{
    if (minutes < 60)
        return QStringLiteral("%1m").arg(minutes);
    // 125 gives "2h 5m".
    return QStringLiteral("%1h %2m").arg(minutes / 60).arg(minutes % 60);
}

} // namespace settingsformat

SettingsFormat* SettingsFormat::create(QQmlEngine*, QJSEngine*)
{
    // No state: one per engine, owned by it.
    auto* format = new SettingsFormat;
    QJSEngine::setObjectOwnership(format, QJSEngine::JavaScriptOwnership);
    return format;
}

SettingsFormat::SettingsFormat(QObject* parent) : QObject(parent) {}

} // namespace vorela

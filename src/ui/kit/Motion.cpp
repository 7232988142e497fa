#include "Motion.h"

#include <QJSEngine>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorela {

Motion::Motion(QObject* parent) : QObject(parent) {}

Motion* Motion::instance()
{
    static Motion* motion = new Motion;
    return motion;
}

Motion* Motion::create(QQmlEngine*, QJSEngine*)
{
    // Shared by every engine and by C++, so one switch turns animation off everywhere.
    Motion* motion = instance();
    QJSEngine::setObjectOwnership(motion, QJSEngine::CppOwnership);
    return motion;
}

void Motion::setAnimationsEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit animationsEnabledChanged();
}

int Motion::springDuration(double response, double dampingFraction)
{
    if (!(response > 0))
        return 0;
    const double omega = 2 * std::numbers::pi / response;
    // Time for the envelope to fall to 2%; a critically or over-damped spring takes about its
    // response.
    const double seconds = dampingFraction < 1 ? 4.0 / (std::max(dampingFraction, 0.05) * omega)
                                               : response;
    return int(std::lround(std::clamp(seconds, 0.05, 2.0) * 1000));
}

double Motion::springPeakFraction(double dampingFraction)
{
    if (dampingFraction >= 1)
        return 0;
    const double zeta = std::max(dampingFraction, 0.0);
    return std::exp(-zeta * std::numbers::pi / std::sqrt(1 - zeta * zeta));
}

double Motion::springOvershoot(double dampingFraction)
{
    // OutBack with overshoot s peaks 4s³ / (27 (s + 1)²) past the target; solve for s.
    const double peak = springPeakFraction(dampingFraction);
    if (peak <= 0)
        return 0;
    double low = 0, high = 20;
    for (int i = 0; i < 60; ++i) {
        const double s = (low + high) / 2;
        const double reached = 4 * s * s * s / (27 * (s + 1) * (s + 1));
        (reached < peak ? low : high) = s;
    }
    return (low + high) / 2;
}

int Motion::easeDuration(double seconds)
{
    return seconds > 0 ? int(std::lround(seconds * 1000)) : 0;
}

} // namespace vorela

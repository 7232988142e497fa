#include "ProgressFollower.h"

#include "Motion.h"

#include <QEasingCurve>

#include <cmath>

namespace vorela {

namespace {

// Progress outside 0..1 (or not a number) draws as its nearest end.
double clampedProgress(double value)
{
    if (!(value > 0))
        return 0;
    return value < 1 ? value : 1;
}

} // namespace

ProgressFollower::ProgressFollower(QObject* parent) : QObject(parent)
{
    m_animation.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setValue(value.toDouble()); });
    // The last frame lands on the target itself, not on an interpolation of it.
    connect(&m_animation, &QAbstractAnimation::finished, this, [this] { setValue(m_target); });
    connect(&m_animation, &QAbstractAnimation::stateChanged, this, &ProgressFollower::animatingChanged);
    // Switching animation off mid-way lands the value where it was going.
    connect(Motion::instance(), &Motion::animationsEnabledChanged, this, [this] {
        if (!Motion::instance()->animationsEnabled())
            finishNow();
    });
}

bool ProgressFollower::eases(double from, double to, double extent, double jumpPixels, double regularStep,
                             double duration, bool animationsEnabled)
{
    if (!animationsEnabled || !(duration > 0) || !std::isfinite(extent) || !(extent > 0))
        return false;
    const double distance = std::abs(to - from);
    // A hair of slack, so that one tick measured against a float step still counts as one.
    if (regularStep > 0 && distance <= regularStep * (1 + 1e-6))
        return false;
    return distance * extent >= jumpPixels;
}

void ProgressFollower::setTarget(double target)
{
    target = clampedProgress(target);
    const bool first = !m_hasTarget;
    m_hasTarget = true;
    if (target == m_target)
        return;
    m_target = target;
    emit targetChanged();

    // What is already there when the view appears is drawn as it stands.
    if (first || !eases(m_value, target, m_extent, m_jumpPixels, m_regularStep, m_duration,
               Motion::instance()->animationsEnabled())) {
        finishNow();
        return;
    }
    // A change during an easing continues from where the drawing stands.
    m_animation.stop();
    m_animation.setStartValue(m_value);
    m_animation.setEndValue(target);
    m_animation.setDuration(Motion::easeDuration(m_duration));
    m_animation.start();
}

void ProgressFollower::finishNow()
{
    m_animation.stop();
    setValue(m_target);
}

void ProgressFollower::setExtent(double extent)
{
    if (extent == m_extent)
        return;
    m_extent = extent;
    emit extentChanged();
}

void ProgressFollower::setDuration(double seconds)
{
    if (seconds == m_duration)
        return;
    m_duration = seconds;
    emit durationChanged();
}

void ProgressFollower::setJumpPixels(double pixels)
{
    if (pixels == m_jumpPixels)
        return;
    m_jumpPixels = pixels;
    emit jumpPixelsChanged();
}

void ProgressFollower::setRegularStep(double step)
{
    if (step == m_regularStep)
        return;
    m_regularStep = step;
    emit regularStepChanged();
}

void ProgressFollower::setValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
}

} // namespace vorela

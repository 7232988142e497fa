#pragma once

#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// Follows a 0..1 value (a period's progress) for a view that draws it across `extent` pixels,
// animating only the changes a user can see. A step shorter than `jumpPixels`, or no longer
// than the input's regular step (`regularStep`: one tick of the timer, as a fraction), lands at
// once: the timer's ticks move the drawing by a pixel or so and need no frames in between. A
// larger change (reset, skip, a new period, a mode change) eases in and out over `duration`
// seconds. The first target, what the view shows when it appears, lands at once, and so does
// every change while the kit's animations are off. Nothing runs while idle.
class ProgressFollower : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(double extent READ extent WRITE setExtent NOTIFY extentChanged)
    Q_PROPERTY(double duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(double jumpPixels READ jumpPixels WRITE setJumpPixels NOTIFY jumpPixelsChanged)
    Q_PROPERTY(double regularStep READ regularStep WRITE setRegularStep NOTIFY regularStepChanged)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)

public:
    static constexpr double defaultJumpPixels = 2.0;

    explicit ProgressFollower(QObject* parent = nullptr);

    // Whether a change from `from` to `to` eases rather than jumps.
    static bool eases(double from, double to, double extent, double jumpPixels, double regularStep,
                      double duration, bool animationsEnabled);

    double target() const { return m_target; }
    void setTarget(double target);
    double extent() const { return m_extent; }
    void setExtent(double extent);
    double duration() const { return m_duration; }
    void setDuration(double seconds);
    double jumpPixels() const { return m_jumpPixels; }
    void setJumpPixels(double pixels);
    double regularStep() const { return m_regularStep; }
    void setRegularStep(double step);

    double value() const { return m_value; }
    bool animating() const { return m_animation.state() == QAbstractAnimation::Running; }

signals:
    void targetChanged();
    void extentChanged();
    void durationChanged();
    void jumpPixelsChanged();
    void regularStepChanged();
    void valueChanged();
    void animatingChanged();

private:
    void setValue(double value);
    void finishNow();

    double m_target = 0;
    bool m_hasTarget = false;
    double m_extent = 0;
    double m_duration = 1.0;
    double m_jumpPixels = defaultJumpPixels;
    double m_regularStep = 0;
    double m_value = 0;
    QVariantAnimation m_animation;
};

} // namespace vorela

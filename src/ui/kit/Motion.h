#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vorela {

// The one place for the kit's springs and ease curves. The controls animate through
// SpringBehavior / EaseBehavior, which read this object; tests switch animation off here so
// that every change lands at once.
class Motion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool animationsEnabled READ animationsEnabled WRITE setAnimationsEnabled NOTIFY
                   animationsEnabledChanged)

public:
    static Motion* instance();
    static Motion* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    bool animationsEnabled() const { return m_enabled; }
    void setAnimationsEnabled(bool enabled);

    // A spring of `response` seconds and `dampingFraction` drawn as an eased animation: its
    // length in milliseconds (about the time it takes to settle) and, for an under-damped
    // spring, the overshoot of an OutBack curve that peaks as far past the target.
    Q_INVOKABLE static int springDuration(double response, double dampingFraction);
    Q_INVOKABLE static double springOvershoot(double dampingFraction);
    // How far past the target an under-damped spring goes, as a fraction of the distance.
    static double springPeakFraction(double dampingFraction);
    Q_INVOKABLE static int easeDuration(double seconds);

signals:
    void animationsEnabledChanged();

private:
    explicit Motion(QObject* parent = nullptr);
    bool m_enabled = true;
};

} // namespace vorela

#pragma once

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vorela {

// The views' delayed main-queue tasks (a banner's fly-out, a preview's playing mark, a sheet's
// dismissal) go through the process's Scheduler, so tests run them in virtual time.
class Delay : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Delay* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
    explicit Delay(QObject* parent = nullptr);

    // Calls `callback` once, `seconds` from now, unless `context` is gone by then; without a
    // context the task lives as long as this object. A delay that is not a positive finite
    // number runs on the next turn.
    Q_INVOKABLE void after(double seconds, QObject* context, const QJSValue& callback);
};

} // namespace vorela

/*
 * Wraps a JavaScript callback in a task for the process's scheduler, ties it to an owner object
 * and logs an error the call returns, which would otherwise go unnoticed.
 */
#include "Delay.h"

#include "platform/Log.h"
#include "platform/Scheduler.h"

#include <QQmlEngine>

#include <cmath>

namespace vorela {

Delay* Delay::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine)
{
    Q_UNUSED(jsEngine);
    return new Delay(qmlEngine);
}

Delay::Delay(QObject* parent)
    : QObject(parent)
{
}

void Delay::after(double seconds, QObject* context, const QJSValue& callback)
{
    if (!callback.isCallable()) {
        Log::line(QStringLiteral("❌ Delayed task is not a function"));
        return;
    }
    auto task = [callback]() mutable {
        const QJSValue result = callback.call();
        if (result.isError())
            Log::line(QStringLiteral("❌ Delayed task failed: ") + result.toString());
    };
    QObject* owner = context ? context : this;
    // The finite test matters for infinity, which passes the comparison with 0. NaN, 0 and -1 also
    // take the post() branch.
    if (std::isfinite(seconds) && seconds > 0)
        Scheduler::current().postAfter(seconds, owner, std::move(task));
    else
        Scheduler::current().post(owner, std::move(task));
}

} // namespace vorela

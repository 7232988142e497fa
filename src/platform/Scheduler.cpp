/*
 * Runs callbacks later, either through Qt's event loop or in virtual time moved by hand. Each
 * scheduling call returns a ScheduledTask that shares a State with the queued callback, and the
 * active flag in it is how a cancel reaches a callback already queued. Callers get the installed
 * scheduler, or the Qt one, from Scheduler::current(). The fake scheduler keeps its tasks in a
 * list that advance() works through, moving the attached clock along with its own time.
 */
#include "Scheduler.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace vorela {

void ScheduledTask::cancel()
{
    if (!m_state || !m_state->active)
        return;
    // Cleared first, so a second cancel, or one made from inside onCancel, does nothing. Tasks
    // without an onCancel, such as posted ones, stay queued and are skipped when their turn comes.
    m_state->active = false;
    if (auto onCancel = std::move(m_state->onCancel))
        onCancel();
}

namespace {
std::atomic<Scheduler*> installed{nullptr};

QtScheduler& qtScheduler()
{
    static QtScheduler* scheduler = new QtScheduler; // lives until exit
    return *scheduler;
}

// Rounds to the nearest millisecond, so 0.0006 becomes 1 and 0.0004 becomes 0. Negative, infinite
// and NaN inputs give 0; 3,000,000 s would be 3e9 ms and is capped at 2147483647.
int toMilliseconds(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0)
        return 0;
    return static_cast<int>(std::min(std::llround(seconds * 1000.0), static_cast<long long>(INT32_MAX)));
}

// Where tasks without a context object live: an object on the main thread.
QObject* mainThreadAnchor()
{
    // The first caller may be on a worker thread, so the object is moved to the application's
    // thread and tasks queued on it run there. This happens once, so the application object must
    // exist by then.
    static QObject* anchor = [] {
        auto* object = new QObject;
        if (auto* app = QCoreApplication::instance())
            object->moveToThread(app->thread());
        return object;
    }();
    return anchor;
}
} // namespace

Scheduler& Scheduler::current()
{
    Scheduler* s = installed.load(std::memory_order_acquire);
    return s ? *s : qtScheduler();
}

void Scheduler::setCurrent(Scheduler* scheduler)
{
    installed.store(scheduler, std::memory_order_release);
}

ScheduledTask QtScheduler::post(QObject* context, std::function<void()> task)
{
    auto state = std::make_shared<ScheduledTask::State>();
    QObject* target = context ? context : mainThreadAnchor();
    QMetaObject::invokeMethod(
        target,
        [state, task = std::move(task)] {
            if (!state->active)
                return;
            state->active = false;
            task();
        },
        Qt::QueuedConnection);
    return ScheduledTask(state);
}

ScheduledTask QtScheduler::postAfter(double seconds, QObject* context, std::function<void()> task)
{
    return startTimer(seconds, false, context, std::move(task));
}

ScheduledTask QtScheduler::repeating(double interval, QObject* context, std::function<void()> task)
{
    return startTimer(interval, true, context, std::move(task));
}

ScheduledTask QtScheduler::startTimer(double seconds, bool repeat, QObject* context, std::function<void()> task)
{
    auto state = std::make_shared<ScheduledTask::State>();
    QObject* owner = context ? context : mainThreadAnchor();
    auto* timer = new QTimer;
    // The thread move comes before setParent() because Qt wants parent and child on one thread and
    // refuses to move an object that has a parent.
    timer->moveToThread(owner->thread());
    timer->setParent(owner);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeat);
    timer->setInterval(toMilliseconds(seconds));
    QPointer<QTimer> guard(timer);
    state->onCancel = [guard] {
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    };
    QObject::connect(timer, &QTimer::timeout, owner, [state, repeat, guard, task = std::move(task)] {
        if (!state->active)
            return;
        if (!repeat) {
            state->active = false;
            state->onCancel = nullptr;
            if (guard)
                guard->deleteLater();
        }
        task();
    });
    // Starts at once when called on the timer's own thread, otherwise through a queued call, as a
    // QTimer must be started from its own thread.
    QMetaObject::invokeMethod(timer, qOverload<>(&QTimer::start), Qt::AutoConnection);
    return ScheduledTask(state);
}

FakeScheduler::FakeScheduler(FakeClock* clock)
    : m_clock(clock)
{
}

ScheduledTask FakeScheduler::post(QObject* context, std::function<void()> task)
{
    return add(0, 0, context, std::move(task));
}

ScheduledTask FakeScheduler::postAfter(double seconds, QObject* context, std::function<void()> task)
{
    return add(std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0, 0, context, std::move(task));
}

ScheduledTask FakeScheduler::repeating(double interval, QObject* context, std::function<void()> task)
{
    // A zero interval would spin forever in virtual time; a millisecond is what Qt would do too.
    const double step = std::isfinite(interval) && interval > 0.001 ? interval : 0.001;
    return add(step, step, context, std::move(task));
}

ScheduledTask FakeScheduler::add(double delay, double interval, QObject* context, std::function<void()> task)
{
    auto state = std::make_shared<ScheduledTask::State>();
    // The hasContext flag separates a task without a context from one whose context was destroyed,
    // as the QPointer is null in both cases.
    m_entries.push_back(Entry{m_now + delay, m_nextOrder++, interval, context != nullptr, QPointer<QObject>(context),
                              std::move(task), state});
    return ScheduledTask(state);
}

int FakeScheduler::pendingCount() const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [](const Entry& e) { return e.state->active; }));
}

void FakeScheduler::advance(double seconds)
{
    const double target = m_now + (std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0);
    // A tiny tolerance so that ten steps of 0.1 s reach a task due at 1.0 s.
    const double epsilon = 1e-9;
    // From time 0 with a 0.5 s repeating task, advance(1.2) runs it at 0.5 and 1.0, leaves it due
    // at 1.5 and ends at 1.2.
    for (;;) {
        std::erase_if(m_entries, [](const Entry& e) {
            return !e.state->active || (e.hasContext && e.context.isNull());
        });
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
        if (next == m_entries.end() || next->due > target + epsilon)
            break;
        if (next->due > m_now) {
            if (m_clock)
                m_clock->advance(next->due - m_now);
            m_now = next->due;
        }
        // The entry is updated or erased before the task runs, because the task may add entries
        // and so invalidate the iterator.
        std::function<void()> task;
        std::shared_ptr<ScheduledTask::State> state = next->state;
        if (next->interval > 0) {
            task = next->task;
            next->due += next->interval;
            next->order = m_nextOrder++;
        } else {
            task = std::move(next->task);
            state->active = false;
            m_entries.erase(next);
        }
        task();
    }
    if (target > m_now) {
        if (m_clock)
            m_clock->advance(target - m_now);
        m_now = target;
    }
}

} // namespace vorela

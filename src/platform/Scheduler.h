#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace vorela {

class FakeClock;

// A task or repeating timer handed out by a Scheduler. Copies share one task; dropping every
// copy does not cancel it (like a task put on a run loop), cancel() does.
class ScheduledTask {
public:
    struct State {
        bool active = true;
        std::function<void()> onCancel;
    };

    ScheduledTask() = default;
    explicit ScheduledTask(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    void cancel();
    bool isActive() const { return m_state && m_state->active; }

private:
    std::shared_ptr<State> m_state;
};

// The main run loop. Every task runs on the main thread, never inside the call that posted it.
// A task bound to a context object is dropped once that object is gone.
class Scheduler {
public:
    virtual ~Scheduler() = default;

    virtual ScheduledTask post(QObject* context, std::function<void()> task) = 0;
    virtual ScheduledTask postAfter(double seconds, QObject* context, std::function<void()> task) = 0;
    // Fires every `interval` seconds until cancelled; the first time one interval from now.
    virtual ScheduledTask repeating(double interval, QObject* context, std::function<void()> task) = 0;

    // The process-wide instance: the Qt event loop unless a test installed another.
    static Scheduler& current();
    static void setCurrent(Scheduler* scheduler); // nullptr restores the Qt scheduler
};

class QtScheduler final : public Scheduler {
public:
    ScheduledTask post(QObject* context, std::function<void()> task) override;
    ScheduledTask postAfter(double seconds, QObject* context, std::function<void()> task) override;
    ScheduledTask repeating(double interval, QObject* context, std::function<void()> task) override;

private:
    ScheduledTask startTimer(double seconds, bool repeat, QObject* context, std::function<void()> task);
};

// Runs tasks in virtual time. advance() runs what falls due, earliest first and, at one due
// time, in the order of posting; tasks posted meanwhile run in the same call when they fall due.
class FakeScheduler final : public Scheduler {
public:
    explicit FakeScheduler(FakeClock* clock = nullptr); // the clock, if given, moves with virtual time

    ScheduledTask post(QObject* context, std::function<void()> task) override;
    ScheduledTask postAfter(double seconds, QObject* context, std::function<void()> task) override;
    ScheduledTask repeating(double interval, QObject* context, std::function<void()> task) override;

    void advance(double seconds);
    void runPending() { advance(0); }
    double now() const { return m_now; }
    int pendingCount() const;

private:
    struct Entry {
        double due;
        quint64 order;
        double interval; // 0: one shot
        bool hasContext;
        QPointer<QObject> context;
        std::function<void()> task;
        std::shared_ptr<ScheduledTask::State> state;
    };
    ScheduledTask add(double delay, double interval, QObject* context, std::function<void()> task);

    FakeClock* m_clock;
    double m_now = 0;
    quint64 m_nextOrder = 0;
    std::vector<Entry> m_entries;
};

// Installs a scheduler as Scheduler::current() for a scope.
class ScopedScheduler {
public:
    explicit ScopedScheduler(Scheduler& scheduler) { Scheduler::setCurrent(&scheduler); }
    ~ScopedScheduler() { Scheduler::setCurrent(nullptr); }
    ScopedScheduler(const ScopedScheduler&) = delete;
    ScopedScheduler& operator=(const ScopedScheduler&) = delete;
};

} // namespace vorela

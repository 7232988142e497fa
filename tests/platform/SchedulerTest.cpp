/*
 * Checks that FakeScheduler and QtScheduler give the same guarantees: posting defers the task, a
 * cancelled task does not run, and tasks go away with their context object. The fake's tests move
 * its time by hand with advance(), so their timings are exact and nothing waits. The QtScheduler
 * tests depend on real events, which spinUntil() processes until a flag or count is reached. To
 * show that something did not happen, they post a later sentinel task and look only once that has
 * run.
 */
#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vorela;

TEST(FakeScheduler, RunsTasksByDueTimeThenByOrderOfPosting)
{
    FakeScheduler scheduler;
    std::vector<QString> ran;
    scheduler.postAfter(2, nullptr, [&] { ran.push_back("b@2"); });
    scheduler.postAfter(1, nullptr, [&] { ran.push_back("a@1"); });
    scheduler.postAfter(2, nullptr, [&] { ran.push_back("c@2"); });
    scheduler.post(nullptr, [&] { ran.push_back("now"); });
    EXPECT_TRUE(ran.empty()) << "posting never runs the task inside the call";

    // This reaches 1.5, past the immediate task and the one due at 1. The next half second lands
    // exactly on 2.0, which counts as due, and the two tasks there run in posting order, b before
    // c.
    scheduler.advance(1.5);
    EXPECT_EQ(ran, (std::vector<QString>{"now", "a@1"}));
    scheduler.advance(0.5);
    EXPECT_EQ(ran, (std::vector<QString>{"now", "a@1", "b@2", "c@2"}));
    EXPECT_DOUBLE_EQ(scheduler.now(), 2.0);
}

TEST(FakeScheduler, TasksPostedWhileAdvancingRunWhenDue)
{
    FakeScheduler scheduler;
    std::vector<double> at;
    // This task runs at 1.0, inside advance(2). Its follow-ups fall due at 1.0, 1.5 and 6.0, so
    // the first two still run in the same advance and the last stays pending. Inside a task now()
    // gives that task's due time, not the end of the advance.
    scheduler.postAfter(1, nullptr, [&] {
        at.push_back(scheduler.now());
        scheduler.post(nullptr, [&] { at.push_back(scheduler.now()); });
        scheduler.postAfter(0.5, nullptr, [&] { at.push_back(scheduler.now()); });
        scheduler.postAfter(5, nullptr, [&] { at.push_back(scheduler.now()); });
    });
    scheduler.advance(2);
    EXPECT_EQ(at, (std::vector<double>{1.0, 1.0, 1.5}));
    EXPECT_EQ(scheduler.pendingCount(), 1);
}

TEST(FakeScheduler, RepeatingTimerFiresEachIntervalUntilCancelled)
{
    FakeClock clock(QDateTime(QDate(2026, 5, 1), QTime(9, 0), QTimeZone::utc()));
    // With the clock handed over, advancing the scheduler moves the wall clock too: 0.999 + 0.001
    // + 1 + 25 seconds bring it to 9:00:27 below.
    FakeScheduler scheduler(&clock);
    int ticks = 0;
    ScheduledTask timer = scheduler.repeating(1, nullptr, [&] { ++ticks; });
    scheduler.advance(0.999);
    EXPECT_EQ(ticks, 0);
    scheduler.advance(0.001);
    EXPECT_EQ(ticks, 1);
    // 0.1 has no exact binary form, and ten of them added up as doubles fall just short of 1. The
    // tick must come at the tenth step all the same.
    for (int i = 0; i < 10; ++i)
        scheduler.advance(0.1);
    EXPECT_EQ(ticks, 2) << "ten steps of 0.1 s make one more second";
    // One long advance fires each interval it passes, 25 ticks here, and does not merge them into
    // one.
    scheduler.advance(25);
    EXPECT_EQ(ticks, 27);
    EXPECT_EQ(clock.now().time(), QTime(9, 0, 27));

    timer.cancel();
    EXPECT_FALSE(timer.isActive());
    scheduler.advance(10);
    EXPECT_EQ(ticks, 27);
}

TEST(FakeScheduler, ATimerCancelledByAnEarlierTaskAtTheSameInstantDoesNotFire)
{
    FakeScheduler scheduler;
    int fired = 0;
    // Declared ahead of the first lambda, which captures it by reference, and assigned before any
    // task runs. The cancelling task is posted first, so it also runs first at 1.0.
    ScheduledTask later;
    scheduler.postAfter(1, nullptr, [&] { later.cancel(); });
    later = scheduler.postAfter(1, nullptr, [&] { ++fired; });
    scheduler.advance(1);
    EXPECT_EQ(fired, 0);
}

TEST(FakeScheduler, DropsTasksOfADestroyedContext)
{
    FakeScheduler scheduler;
    int fired = 0;
    auto context = std::make_unique<QObject>();
    scheduler.postAfter(1, context.get(), [&] { ++fired; });
    scheduler.repeating(1, context.get(), [&] { ++fired; });
    context.reset();
    scheduler.advance(3);
    EXPECT_EQ(fired, 0);
    // The entries themselves are gone, including the repeating one; they are not just skipped when
    // due.
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

namespace {
// Spins the real event loop until `done` or a generous deadline (a guard, not a measurement).
void spinUntil(const std::function<bool()>& done, int deadlineMs = 5000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The condition is tested before any events are processed, so one that already holds returns
    // at once. Running into the deadline reports nothing here; the caller's next expectation has
    // to fail.
    while (!done() && elapsed.elapsed() < deadlineMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}
} // namespace

TEST(QtScheduler, PostIsDeferredAndRunsOnTheEventLoop)
{
    QtScheduler scheduler;
    QObject context;
    bool ran = false;
    scheduler.post(&context, [&] { ran = true; });
    EXPECT_FALSE(ran);
    spinUntil([&] { return ran; });
    EXPECT_TRUE(ran);
}

TEST(QtScheduler, CancelledTasksNeverRun)
{
    QtScheduler scheduler;
    QObject context;
    int count = 0;
    ScheduledTask posted = scheduler.post(&context, [&] { ++count; });
    ScheduledTask delayed = scheduler.postAfter(0.01, &context, [&] { ++count; });
    posted.cancel();
    delayed.cancel();
    bool sentinel = false;
    // Due later than both cancelled tasks, so by the time it has run they would have run as well.
    scheduler.postAfter(0.05, &context, [&] { sentinel = true; });
    spinUntil([&] { return sentinel; });
    EXPECT_TRUE(sentinel);
    EXPECT_EQ(count, 0);
}

TEST(QtScheduler, RepeatingTimerIsPreciseAndStops)
{
    QtScheduler scheduler;
    QObject context;
    int ticks = 0;
    ScheduledTask timer = scheduler.repeating(0.005, &context, [&] { ++ticks; });
    // The timer is a child of the context object, which ties its lifetime to that object. Qt's
    // default coarse timers may stray from the interval, hence the check for the precise type.
    auto* qtimer = context.findChild<QTimer*>();
    ASSERT_NE(qtimer, nullptr);
    EXPECT_EQ(qtimer->timerType(), Qt::PreciseTimer);
    spinUntil([&] { return ticks >= 3; });
    EXPECT_GE(ticks, 3);
    timer.cancel();
    // Read after cancel(). The sentinel then waits 30 ms, room for about six intervals of 5 ms, so
    // a timer still alive would raise the count.
    const int atCancel = ticks;
    bool sentinel = false;
    scheduler.postAfter(0.03, &context, [&] { sentinel = true; });
    spinUntil([&] { return sentinel; });
    EXPECT_EQ(ticks, atCancel);
}

TEST(QtScheduler, TasksOfADestroyedContextAreDropped)
{
    QtScheduler scheduler;
    int fired = 0;
    {
        QObject context;
        scheduler.postAfter(0.01, &context, [&] { ++fired; });
        scheduler.post(&context, [&] { ++fired; });
    }
    // The first context died at the end of the block with both tasks still waiting. The sentinel
    // needs a context of its own that lives through the spin.
    QObject other;
    bool sentinel = false;
    scheduler.postAfter(0.05, &other, [&] { sentinel = true; });
    spinUntil([&] { return sentinel; });
    EXPECT_EQ(fired, 0);
}

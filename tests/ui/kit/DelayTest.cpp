/*
 * Tests Delay, which calls a JavaScript function after a number of seconds, with a fake scheduler
 * whose time moves when a test advances it. The functions passed in raise a global counter in the
 * engine, and calls() reads it back.
 */
#include "Delay.h"

#include "platform/Scheduler.h"

#include <QJSEngine>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace vorela;

namespace {

class KitDelay : public ::testing::Test {
protected:
    KitDelay() { engine.globalObject().setProperty(QStringLiteral("calls"), 0); }

    QJSValue counter()
    {
        return engine.evaluate(QStringLiteral("(function () { calls = calls + 1 })"));
    }
    int calls() { return engine.globalObject().property(QStringLiteral("calls")).toInt(); }

    FakeScheduler scheduler;
    // Declared before delay, so the fake is in place when Delay is built and until it is gone.
    ScopedScheduler scoped{scheduler};
    QJSEngine engine;
    Delay delay;
};

TEST_F(KitDelay, RunsOnceWhenItsTimeComes)
{
    delay.after(2.0, nullptr, counter());
    scheduler.advance(1.99);
    EXPECT_EQ(calls(), 0);
    scheduler.advance(0.01);
    EXPECT_EQ(calls(), 1);
    scheduler.advance(10);
    EXPECT_EQ(calls(), 1);
}

TEST_F(KitDelay, ATaskWhoseContextIsGoneIsDropped)
{
    auto context = std::make_unique<QObject>();
    delay.after(0.3, context.get(), counter());
    context.reset();
    scheduler.advance(1);
    EXPECT_EQ(calls(), 0);
}

TEST_F(KitDelay, ADelayThatIsNoPositiveNumberRunsOnTheNextTurnNotInsideTheCall)
{
    // NaN compares false with everything, so a plain test for zero or less would let it through.
    for (double seconds : {0.0, -1.0, std::nan("")}) {
        const int before = calls();
        delay.after(seconds, nullptr, counter());
        EXPECT_EQ(calls(), before) << seconds;
        scheduler.runPending();
        EXPECT_EQ(calls(), before + 1) << seconds;
    }
}

TEST_F(KitDelay, SomethingThatIsNoFunctionSchedulesNothing)
{
    delay.after(0.1, nullptr, QJSValue(42));
    // Counts tasks, because 42 could never raise the counter.
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

} // namespace

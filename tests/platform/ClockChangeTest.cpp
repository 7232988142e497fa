/*
 * Checks when a clock calls the handlers given to onChange: on a jump made with setNow or
 * setTimeZone, but not on advance, and no longer once their context object is destroyed.
 */
#include "platform/Clock.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

using namespace vorela;

namespace {

TEST(ClockChange, JumpsOfTheFakeClockNotifyAndThePassingOfTimeDoesNot)
{
    FakeClock clock;
    QObject context;
    int changes = 0;
    clock.onChange(&context, [&] { ++changes; });

    clock.advance(3600);
    EXPECT_EQ(changes, 0);
    clock.setNow(clock.now().addDays(1));
    EXPECT_EQ(changes, 1);
    clock.setTimeZone(QTimeZone("Asia/Tokyo"));
    EXPECT_EQ(changes, 2);
}

TEST(ClockChange, AHandlerGoesWithItsContext)
{
    FakeClock clock;
    auto gone = std::make_unique<QObject>();
    QObject kept;
    int goneCalls = 0;
    int keptCalls = 0;
    clock.onChange(gone.get(), [&] { ++goneCalls; });
    clock.onChange(&kept, [&] { ++keptCalls; });
    // Destroying the context is enough to end the calls; the handler isn't removed by hand.
    gone.reset();

    clock.setTimeZone(QTimeZone("Europe/Berlin"));
    EXPECT_EQ(goneCalls, 0);
    EXPECT_EQ(keptCalls, 1);
}

} // namespace

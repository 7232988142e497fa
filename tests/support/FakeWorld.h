#pragma once

#include "LogCapture.h"
#include "TestEnvironment.h"
#include "platform/BackgroundQueue.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace vorela::testing {

// The world a test of the program's objects runs in, installed for its lifetime: a fresh home
// (HOME and XDG folders), a user-defaults store in a temporary file as the standard store, a
// fake clock at a fixed local time that the fake scheduler moves, a background queue that runs
// only when the test lets time pass, and the log captured. Used by the GoogleTest fixtures
// (Fixture.h) and by the Qt Quick harness (tests/ui/support).
class FakeWorld {
public:
    // 2026-03-10 10:00 in Berlin: a weekday well away from midnight and from the DST change.
    static QTimeZone defaultZone() { return QTimeZone("Europe/Berlin"); }
    static QDateTime defaultNow() { return QDateTime(QDate(2026, 3, 10), QTime(10, 0), defaultZone()); }

    explicit FakeWorld(const QDateTime& now = defaultNow(), const QTimeZone& zone = defaultZone())
        : defaults(env.file(QStringLiteral("defaults.json")))
        , clock(now.toUTC(), zone)
        , scheduler(&clock)
    {
        requireZoneData();
    }
    FakeWorld(const FakeWorld&) = delete;
    FakeWorld& operator=(const FakeWorld&) = delete;

    // What a restart would read from the store.
    UserDefaults reopenedDefaults() const { return UserDefaults(defaults.path()); }

    // Runs what is due now, background work included, until nothing is left; then, when given,
    // lets `seconds` of virtual time pass at once and settles again.
    void settle(double seconds = 0)
    {
        runDue();
        if (seconds > 0) {
            scheduler.advance(seconds);
            runDue();
        }
    }

    // Lets `seconds` of virtual time pass in steps of a tenth of a second, running background
    // work as soon as it is handed over, as the thread pool would.
    void advance(double seconds)
    {
        runDue();
        double left = seconds;
        while (left > 1e-9) {
            const double step = std::min(left, 0.1);
            scheduler.advance(step);
            runDue();
            left -= step;
        }
    }

    TestEnvironment env;
    UserDefaults defaults;
    ScopedUserDefaults scopedDefaults{defaults};
    FakeClock clock;
    ScopedClock scopedClock{clock};
    FakeScheduler scheduler;
    ScopedScheduler scopedScheduler{scheduler};
    ManualBackgroundQueue queue;
    ScopedBackgroundQueue scopedQueue{queue};
    LogCapture log;

private:
    // Without zone data every named zone is invalid and local days do not exist: dozens of tests
    // would fail and some would wait for a midnight that never comes. Stop at once instead. A
    // test may still give the world a zone the data does not hold, on purpose.
    static void requireZoneData()
    {
        static const bool present = defaultZone().isValid();
        if (!present)
            qFatal("The time zone data holds no \"Europe/Berlin\": the tests need it. Install the "
                   "package tzdata (scripts/install-deps --tests does).");
    }

    void runDue()
    {
        queue.runAll();
        scheduler.runPending();
        while (queue.pendingCount() > 0) {
            queue.runAll();
            scheduler.runPending();
        }
    }
};

} // namespace vorela::testing

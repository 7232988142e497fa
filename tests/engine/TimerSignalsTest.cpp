/*
 * Runs a table of operations against a TimerManager and counts the change signals that each one
 * emits. A row gives the state to start from, the operation, and the expected number of
 * isPausedChanged, isActiveChanged and timeRemainingChanged emissions. The test body brings a new
 * timer to that state, attaches the spies, runs the operation and compares the three counts.
 */
#include "RecordingServices.h"
#include "engine/TimerManager.h"

#include <QSignalSpy>

#include <functional>

using namespace vorela;
using vorela::testing::Fixture;

namespace {

enum class Before { idle, running, paused };

struct SignalCase {
    // Also becomes the test's suffix through the name generator of the table, so GoogleTest needs
    // it unique and made of letters, digits or underscores.
    const char* name;
    Before before;
    std::function<void(TimerManager&, FakeScheduler&)> operation;
    // The three counts are exact, so a second emission of the same signal fails the row just as a
    // missing one does.
    int isPaused;
    int isActive;
    int timeRemaining;
};

void PrintTo(const SignalCase& c, std::ostream* os)
{
    *os << c.name;
}

class TimerSignalsTest : public Fixture, public ::testing::WithParamInterface<SignalCase> {};

// The views follow the run state through these notifications alone (the play/pause button, the
// ring, the time): each assignment must notify, also of a value that did not change.
TEST_P(TimerSignalsTest, EachOperationNotifiesTheStateItAssigns)
{
    const SignalCase& c = GetParam();
    TimerManager timer;
    // Paused is reached through running, because pausing an idle timer notifies nothing, as the
    // row PauseWhenIdleChangesNothing expects.
    if (c.before != Before::idle)
        timer.startTimer();
    if (c.before == Before::paused)
        timer.pauseTimer();
    // The spies come after the set-up; attached earlier, they would also count the signals of
    // startTimer and pauseTimer.
    QSignalSpy paused(&timer, &TimerManager::isPausedChanged);
    QSignalSpy active(&timer, &TimerManager::isActiveChanged);
    QSignalSpy remaining(&timer, &TimerManager::timeRemainingChanged);

    c.operation(timer, scheduler);

    EXPECT_EQ(paused.count(), c.isPaused);
    EXPECT_EQ(active.count(), c.isActive);
    EXPECT_EQ(remaining.count(), c.timeRemaining);
}

// SkipWhenIdle and ModeChangeWhenIdle expect 1, 1, 1 although no run was in progress.
INSTANTIATE_TEST_SUITE_P(Table, TimerSignalsTest,
    ::testing::Values(
        SignalCase{"Start", Before::idle, [](TimerManager& t, FakeScheduler&) { t.startTimer(); }, 1, 1, 0},
        SignalCase{"ASecondPasses", Before::running, [](TimerManager&, FakeScheduler& s) { s.advance(1); }, 0, 0, 1},
        SignalCase{"Pause", Before::running, [](TimerManager& t, FakeScheduler&) { t.pauseTimer(); }, 1, 1, 0},
        SignalCase{"PauseWhenIdleChangesNothing", Before::idle, [](TimerManager& t, FakeScheduler&) { t.pauseTimer(); },
            0, 0, 0},
        SignalCase{"Resume", Before::paused, [](TimerManager& t, FakeScheduler&) { t.resumeTimer(); }, 1, 1, 0},
        SignalCase{"ToggleWhileRunning", Before::running, [](TimerManager& t, FakeScheduler&) { t.toggleTimer(); }, 1,
            1, 0},
        SignalCase{"SkipWhileRunning", Before::running, [](TimerManager& t, FakeScheduler&) { t.skipTimer(); }, 1, 1, 1},
        SignalCase{"SkipWhilePaused", Before::paused, [](TimerManager& t, FakeScheduler&) { t.skipTimer(); }, 1, 1, 1},
        SignalCase{"SkipWhenIdle", Before::idle, [](TimerManager& t, FakeScheduler&) { t.skipTimer(); }, 1, 1, 1},
        SignalCase{"Reset", Before::running, [](TimerManager& t, FakeScheduler&) { t.resetTimer(); }, 1, 1, 1},
        SignalCase{"ModeChangeWhileRunning", Before::running,
            [](TimerManager& t, FakeScheduler&) { t.setMode(TimerMode::shortBreak); }, 1, 1, 1},
        SignalCase{"ModeChangeWhenIdle", Before::idle,
            [](TimerManager& t, FakeScheduler&) { t.setMode(TimerMode::longBreak); }, 1, 1, 1}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

} // namespace

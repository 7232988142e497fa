/*
 * Drives the timer through starting, pausing, skipping, resetting and completing on a clock that
 * moves only when a test advances it, and checks state, log lines, notifications and stored
 * sessions. A test first stores configuration and sessions, because the timer and the statistics
 * manager load them early, then wires the collaborators and starts the period. scheduler.advance
 * moves time and fires ticks, while settle also lets the background saves and reloads finish, so
 * the gap between the two exposes states where a save is still pending. Parameterised tables cover
 * the state transitions, the long-break rule and automatic starts.
 */
#include "RecordingServices.h"
#include "engine/SettingsManager.h"
#include "engine/StatsManager.h"
#include "engine/TimerManager.h"
#include "model/Json.h"

#include <cmath>
#include <limits>
#include <memory>

using namespace vorela;
using vorela::testing::DatabaseFixture;
using vorela::testing::RecordingAnalyticsService;
using vorela::testing::RecordingAudioService;
using vorela::testing::RecordingNotificationService;

namespace {

// Shared base of the plain and the parameterised tests here. Each test creates its own
// TimerManager as a local, so the timer is destroyed before the fixture members it was given
// pointers to.
class TimerManagerTest : public DatabaseFixture {
protected:
    // Lengths are in seconds. Call this before constructing the TimerManager, which reads the
    // stored configuration in its constructor; a later call would not reach an existing timer.
    void storeConfiguration(double focus, double shortBreak = 300, double longBreak = 900, qint64 untilLong = 4,
                            bool autoBreaks = false, bool autoPomodoros = false)
    {
        SessionConfiguration configuration;
        configuration.focusDuration = focus;
        configuration.shortBreakDuration = shortBreak;
        configuration.longBreakDuration = longBreak;
        configuration.sessionsUntilLongBreak = untilLong;
        configuration.autoStartBreaks = autoBreaks;
        configuration.autoStartPomodoros = autoPomodoros;
        defaults.setData(QStringLiteral("sessionConfiguration"), encodeJson(configuration).value());
    }

    // A statistics manager whose first load has been published, wired to the timer like the
    // application does.
    void wire(TimerManager& timer)
    {
        // A second call in the same test destroys the previous manager, so a timer wired to that
        // one must already be gone.
        stats = std::make_unique<StatsManager>(database);
        stats->setNotificationService(&notifications);
        // Lets the first load be published, so the sync below finds a filled list and sets the
        // count at once instead of waiting for it.
        settle();
        timer.setStatsManager(stats.get());
        timer.syncSessionCount();
        timer.setAudioService(&audio);
        timer.setNotificationService(&notifications);
    }

    // Runs the countdown of the current period to its completion.
    void runToCompletion(TimerManager& timer)
    {
        // The extra second is the completing tick: a period with 1500 s left reaches 0:00 after
        // 1500 ticks and completes on number 1501. The remaining time is read at the call, so this
        // also works for a period that was paused halfway.
        scheduler.advance(static_cast<double>(timer.timeRemaining()) + 1);
    }

    // Gives the first match, or -1 when the line was never logged. Order checks rely on that -1 to
    // fail for a missing line.
    int indexOf(const QString& line) const { return static_cast<int>(log.lines().indexOf(line)); }

    // Owned here because the timer receives only a raw pointer. It stays empty in tests that never
    // call wire().
    std::unique_ptr<StatsManager> stats;
    RecordingAudioService audio;
    RecordingNotificationService notifications;
};

TEST_F(TimerManagerTest, ANewManagerWithoutStoredConfigurationShowsTwentyFiveMinutesIdle)
{
    TimerManager timer;
    EXPECT_EQ(timer.formattedTime(), QStringLiteral("25:00"));
    EXPECT_EQ(timer.totalDuration(), 1500);
    EXPECT_EQ(timer.progress(), 0.0);
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(timer.isPaused());
    EXPECT_EQ(timer.currentMode(), TimerMode::focus);
    EXPECT_EQ(timer.sessionsCompleted(), 0);
    EXPECT_EQ(timer.shortBreakDurationSeconds(), 300);
    EXPECT_EQ(timer.longBreakDurationSeconds(), 900);
    // Falling back to the built-in lengths must not write them to the defaults; only an actual
    // change creates the key.
    EXPECT_FALSE(defaults.contains(QStringLiteral("sessionConfiguration")));
    EXPECT_TRUE(log.contains(QStringLiteral("📖 Timer configuration loaded (sessions will sync from database)")));
}

enum class From { idle, running, paused };
enum class Op { start, pause, resume, reset, skip, setLongBreak };
// What the operation does to the open session: none means that no session is open afterwards, same
// that the one from before is still open, and fresh that the operation opened a new one.
enum class Session { none, same, fresh };

// One row of the state table: the starting state, the operation, and what must hold right after it
// with no time passed.
struct Transition {
    From from;
    Op op;
    bool active;
    bool paused;
    TimerMode mode;
    Session session;
    const char* line; // a line the operation must log, or nullptr
};

class TimerTransitionTest : public TimerManagerTest, public ::testing::WithParamInterface<Transition> {};

// Brings the timer into the starting state, applies one operation, then checks the result in three
// stages: the immediate state, the effect of one second passing, and whether a session was left
// open.
TEST_P(TimerTransitionTest, StateByOperation)
{
    const Transition& t = GetParam();
    TimerManager timer;
    wire(timer);
    if (t.from != From::idle)
        timer.startTimer();
    if (t.from == From::paused)
        timer.pauseTimer();
    // Drops the lines of the set-up. Otherwise the session opened by the startTimer() above would
    // be counted as one opened by the operation.
    log.clear();

    switch (t.op) {
    case Op::start: timer.startTimer(); break;
    case Op::pause: timer.pauseTimer(); break;
    case Op::resume: timer.resumeTimer(); break;
    case Op::reset: timer.resetTimer(); break;
    case Op::skip: timer.skipTimer(); break;
    case Op::setLongBreak: timer.setMode(TimerMode::longBreak); break;
    }

    EXPECT_EQ(timer.isActive(), t.active);
    EXPECT_EQ(timer.isPaused(), t.paused);
    EXPECT_EQ(timer.currentMode(), t.mode);
    // No time has passed: the period shown is always at its full configured length.
    const qint64 fullLength = t.mode == TimerMode::focus ? 1500 : t.mode == TimerMode::shortBreak ? 300 : 900;
    // Rows that change the mode expect the length of the new period, for example 300 after
    // skipping focus. This also shows that skipping loads the new length rather than keeping the
    // old remainder.
    EXPECT_EQ(timer.timeRemaining(), fullLength);
    EXPECT_EQ(timer.totalDuration(), fullLength);
    // A session is opened through the statistics manager, which logs each one it hands out.
    const qsizetype opened = log.startingWith(QStringLiteral("📱 Started ")).size();
    EXPECT_EQ(opened, t.session == Session::fresh ? 1 : 0);
    if (t.line) {
        EXPECT_TRUE(log.contains(QString::fromUtf8(t.line))) << log.lines().join('\n').toStdString();
    }

    // The one-second timer runs exactly while the period is running.
    scheduler.advance(1);
    // A skip while running goes from 300 to 299, whereas a skip while paused stays at 300.
    EXPECT_EQ(timer.timeRemaining(), t.active ? fullLength - 1 : fullLength);

    // Whatever happened, nothing is recorded and nothing counts as completed.
    settle();
    EXPECT_EQ(timer.sessionsCompleted(), 0);
    EXPECT_TRUE(notifications.completions.isEmpty());
    EXPECT_TRUE(database.getSessions(StatsPeriod::all).isEmpty());

    // Whether a session is still open shows when it is ended: a reset ends it with a line.
    log.clear();
    // The open session is not visible through the properties checked above, so it is probed by
    // ending it. This changes the state and has to come last.
    timer.resetTimer();
    // Either line counts, because the open session may belong to a break: after a skip while
    // running it is the short break's.
    const bool ended = !log.startingWith(QStringLiteral("⏭️ Focus session skipped")).isEmpty()
        || !log.startingWith(QStringLiteral("🏖️ Break session ended")).isEmpty();
    EXPECT_EQ(ended, t.session != Session::none);
}

const auto F = TimerMode::focus;
const auto S = TimerMode::shortBreak;
const auto L = TimerMode::longBreak;

// Each of the three starting states meets each of the six operations once, giving 18 rows.
// Skipping keeps the run state, so idle stays idle, running keeps running and paused stays paused,
// while setMode leaves the timer stopped and unpaused from all three.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerTransitionTest,
    ::testing::Values(
        Transition{From::idle, Op::start, true, false, F, Session::fresh, "✅ Timer started: FOCUS"},
        Transition{From::idle, Op::pause, false, false, F, Session::none, "⚠️ Timer not in pausable state"},
        Transition{From::idle, Op::resume, false, false, F, Session::none, "⚠️ Timer not paused, cannot resume"},
        Transition{From::idle, Op::reset, false, false, F, Session::none, "🔄 Timer reset"},
        Transition{From::idle, Op::skip, false, false, S, Session::none,
                   "✅ Timer skipped to SHORT BREAK - REMAINING stopped"},
        Transition{From::idle, Op::setLongBreak, false, false, L, Session::none, "✅ Mode changed to: LONG BREAK"},
        Transition{From::running, Op::start, true, false, F, Session::same,
                   "⚠️ Timer already active, ignoring start request"},
        Transition{From::running, Op::pause, false, true, F, Session::same, "⏸️ Session paused"},
        Transition{From::running, Op::resume, true, false, F, Session::same, "⚠️ Timer not paused, cannot resume"},
        Transition{From::running, Op::reset, false, false, F, Session::none,
                   "⏭️ Focus session skipped - NOT saved to database"},
        Transition{From::running, Op::skip, true, false, S, Session::fresh,
                   "✅ Timer skipped to SHORT BREAK - CONTINUING to run"},
        Transition{From::running, Op::setLongBreak, false, false, L, Session::none,
                   "⚠️ Timer is active, stopping before mode change"},
        Transition{From::paused, Op::start, true, false, F, Session::same, "✅ Timer resumed"},
        Transition{From::paused, Op::pause, false, true, F, Session::same, "⚠️ Timer not in pausable state"},
        Transition{From::paused, Op::resume, true, false, F, Session::same, "✅ Timer resumed"},
        Transition{From::paused, Op::reset, false, false, F, Session::none,
                   "⏭️ Focus session skipped - NOT saved to database"},
        Transition{From::paused, Op::skip, false, true, S, Session::none,
                   "✅ Timer skipped to SHORT BREAK - REMAINING paused"},
        // A paused period's session survives a change of mode until the next start replaces it.
        Transition{From::paused, Op::setLongBreak, false, false, L, Session::same, "✅ Mode changed to: LONG BREAK"}));

// Pins down the boundary that runToCompletion() builds on. With N = 3, three ticks count down to
// 0:00 with the period still active, and the fourth completes it and switches the mode.
TEST_F(TimerManagerTest, APeriodOfNSecondsCompletesOnTickNPlusOne)
{
    storeConfiguration(3);
    TimerManager timer;
    timer.startTimer();
    scheduler.advance(3);
    EXPECT_EQ(timer.formattedTime(), QStringLiteral("0:00"));
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(log.contains(QStringLiteral("⏱️ Timer tick: 0:00 remaining")));
    scheduler.advance(1);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.currentMode(), TimerMode::shortBreak);
    EXPECT_TRUE(log.contains(QStringLiteral("✅ Timer completed: FOCUS")));
}

TEST_F(TimerManagerTest, TicksLogEveryTenSecondsAndStopAtOnceWhenPaused)
{
    TimerManager timer;
    timer.startTimer();
    scheduler.advance(20);
    // Twenty ticks take 1500 down to 1480, and only the multiples of ten, 1490 and 1480, are
    // logged.
    EXPECT_EQ(log.startingWith(QStringLiteral("⏱️ Timer tick: ")),
              (QStringList{QStringLiteral("⏱️ Timer tick: 24:50 remaining"),
                           QStringLiteral("⏱️ Timer tick: 24:40 remaining")}));
    // Stops halfway to the next tick. The pause has to cancel that pending tick, or the 100
    // seconds below would take the count under 1480.
    scheduler.advance(0.5);
    timer.pauseTimer();
    scheduler.advance(100);
    EXPECT_EQ(timer.timeRemaining(), 1480);
    timer.resumeTimer();
    scheduler.advance(1);
    EXPECT_EQ(timer.timeRemaining(), 1479);
}

// Follows one focus period from the completing tick to the stored row. Everything up to the mode
// change happens during the tick itself; the save and its log line come only once the background
// work has run.
TEST_F(TimerManagerTest, CompletingTheFirstFocusPeriodRecordsItAndLogsTheCycleInOrder)
{
    TimerManager timer;
    wire(timer);
    timer.startTimer();
    log.clear();
    runToCompletion(timer);

    // The count has to be raised before the next mode is chosen, because the choice uses it: 1
    // completed against a threshold of 4 gives a short break.
    const QStringList expectedOrder{
        QStringLiteral("🛑 Stopping timer instance"),
        QStringLiteral("📊 Session count updated immediately: 1"),
        QStringLiteral("🔄 Determining next mode: completed=1, threshold=4"),
        QStringLiteral("✅ Time for SHORT BREAK after 1 sessions"),
        QStringLiteral("🔄 Cycle completed: FOCUS → SHORT BREAK"),
        QStringLiteral("✅ Timer completed: FOCUS"),
    };
    // Starting at -1 makes even the first line fail if it is missing, since indexOf() then returns
    // -1 and the comparison is strict.
    int previous = -1;
    for (const QString& line : expectedOrder) {
        const int at = indexOf(line);
        EXPECT_GT(at, previous) << line.toStdString();
        previous = at;
    }
    // The save has not happened yet, so nothing may claim it has.
    EXPECT_FALSE(log.contains(QStringLiteral("💾 Completed focus session saved to database")));

    // Runs the queued save and its answer. The half second stays below the one-second delay of an
    // automatic start.
    settle(0.5);
    // The statistics manager logs the save first, and the timer reports success only after hearing
    // its result.
    EXPECT_GT(indexOf(QStringLiteral("💾 Completed focus session saved to database")),
              indexOf(QStringLiteral("💾 Session saved: ✅ - FOCUS, completed: true")));
    EXPECT_EQ(timer.currentMode(), TimerMode::shortBreak);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.formattedTime(), QStringLiteral("5:00"));
    EXPECT_EQ(timer.sessionsCompleted(), 1);

    ASSERT_EQ(notifications.completions.size(), 1);
    EXPECT_EQ(notifications.completions[0].mode, TimerMode::focus);
    // The notification carries the configured length, 1500, while the stored row further down has
    // the elapsed 1501.
    EXPECT_EQ(notifications.completions[0].duration, 1500);
    EXPECT_TRUE(notifications.completions[0].completed);
    ASSERT_EQ(audio.plays.size(), 1);
    // This test stores no sound settings, so the sound and the volume of 0.7 are the defaults.
    EXPECT_EQ(audio.plays[0].first, SoundOption::sparkle);
    EXPECT_FLOAT_EQ(audio.plays[0].second, 0.7f);

    const QList<FocusSession> stored = database.getSessions(StatsPeriod::all);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].duration, 1501); // wall-clock seconds up to the completing tick
    EXPECT_TRUE(stored[0].completed);
}

// A finished break still sends its completion notification and returns to focus, but it adds
// nothing to the count and leaves no row in the database.
TEST_F(TimerManagerTest, CompletingABreakReturnsToFocusWithoutCountingOrRecording)
{
    TimerManager timer;
    wire(timer);
    timer.setMode(TimerMode::shortBreak);
    timer.startTimer();
    runToCompletion(timer);
    settle(1);
    EXPECT_TRUE(log.contains(QStringLiteral("🏖️ Break session ended: SHORT BREAK")));
    EXPECT_TRUE(log.contains(QStringLiteral("✅ Returning to FOCUS after break")));
    EXPECT_TRUE(log.contains(QStringLiteral("🔄 Cycle completed: BREAK → FOCUS")));
    EXPECT_EQ(timer.currentMode(), TimerMode::focus);
    EXPECT_EQ(timer.sessionsCompleted(), 0);
    EXPECT_TRUE(database.getSessions(StatsPeriod::all).isEmpty());
    ASSERT_EQ(notifications.completions.size(), 1);
    EXPECT_EQ(notifications.completions[0].mode, TimerMode::shortBreak);
    EXPECT_EQ(notifications.completions[0].duration, 300);
}

// One row of the long-break table. completedToday is the number of completed focus sessions stored
// for today before the timer starts, and untilLong is the raw configured interval, which may be
// zero or negative.
struct LongBreakCase {
    const char* name;
    int completedToday;
    qint64 untilLong;
    bool skip;
    TimerMode expected;
    const char* line;
};

class LongBreakRuleTest : public TimerManagerTest, public ::testing::WithParamInterface<LongBreakCase> {};

// A completion counts the period just finished and a skip does not. With three sessions today and
// an interval of 4, completing makes 4 and leads to a long break, while skipping stays at 3 and
// leads to a short one.
TEST_P(LongBreakRuleTest, CountIntervalAndCompletionOrSkip)
{
    const LongBreakCase& c = GetParam();
    storeConfiguration(60, 300, 900, c.untilLong);
    // The loop index is the minute, so the sessions start at 08:00, 08:01 and so on and are
    // distinct.
    for (int i = 0; i < c.completedToday; ++i)
        storeSession(localTime(0, 8, i));
    // Earlier days and periods that do not count never move the rule.
    storeSession(localTime(-1, 9));
    storeSession(localTime(0, 7), 1500, false);
    storeSession(localTime(0, 7, 30), 300, true, TimerMode::shortBreak);
    TimerManager timer;
    // The sessions have to be stored before this, since the count is taken from the first load.
    wire(timer);
    timer.startTimer();
    if (c.skip)
        timer.skipTimer();
    else
        runToCompletion(timer);
    EXPECT_EQ(timer.currentMode(), c.expected);
    EXPECT_TRUE(log.contains(QString::fromUtf8(c.line))) << log.lines().join('\n').toStdString();
}

// A long break is due when the count is above zero and divisible by the interval: 8 with 4
// qualifies and 5 does not, and 0 gives a short break although it is divisible. Intervals below 1
// are read as 1, so with -3 the third completion leads to a long break, as any other would.
INSTANTIATE_TEST_SUITE_P(
    Table, LongBreakRuleTest,
    ::testing::Values(
        LongBreakCase{"FirstCompletion", 0, 4, false, S, "✅ Time for SHORT BREAK after 1 sessions"},
        LongBreakCase{"FourthCompletion", 3, 4, false, L, "✅ Time for LONG BREAK after 4 sessions"},
        LongBreakCase{"FifthCompletion", 4, 4, false, S, "✅ Time for SHORT BREAK after 5 sessions"},
        LongBreakCase{"EighthCompletion", 7, 4, false, L, "✅ Time for LONG BREAK after 8 sessions"},
        LongBreakCase{"SkipAfterFour", 4, 4, true, L, "🔄 Determining next mode: completed=4, threshold=4"},
        LongBreakCase{"SkipAfterNone", 0, 4, true, S, "✅ Time for SHORT BREAK after 0 sessions"},
        LongBreakCase{"SkipAfterThree", 3, 4, true, S, "✅ Time for SHORT BREAK after 3 sessions"},
        LongBreakCase{"IntervalTwo", 1, 2, false, L, "✅ Time for LONG BREAK after 2 sessions"},
        LongBreakCase{"IntervalZeroReadsAsOne", 0, 0, false, L, "🔄 Determining next mode: completed=1, threshold=1"},
        LongBreakCase{"NegativeIntervalReadsAsOne", 2, -3, false, L,
                      "🔄 Determining next mode: completed=3, threshold=1"}),
    [](const ::testing::TestParamInfo<LongBreakCase>& info) { return std::string(info.param.name); });

// Without a statistics manager the timer raises its own counter and still applies the long-break
// rule. Both automatic-start flags are on, yet each period has to be started by hand.
TEST_F(TimerManagerTest, WithoutStatisticsTheTimerCountsItselfAndNeverRecordsOrStartsAlone)
{
    storeConfiguration(60, 300, 900, 2, true, true);
    TimerManager timer;
    timer.setAudioService(&audio);
    for (int period = 0; period < 3; ++period) {
        timer.startTimer();
        runToCompletion(timer);
        // Two seconds are longer than the automatic-start delay, so an unwanted start would have
        // happened by now.
        settle(2);
    }
    // focus (1) -> short, short -> focus, focus (2) -> long
    EXPECT_EQ(timer.sessionsCompleted(), 2);
    // The second focus period brings the count to 2, which the configured interval of 2 divides.
    EXPECT_EQ(timer.currentMode(), TimerMode::longBreak);
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(audio.plays.isEmpty()); // the sound settings live in the statistics manager
    EXPECT_TRUE(database.getSessions(StatsPeriod::all).isEmpty());
}

// startsByItself is expected only if autoStartTimer is on together with the flag for the period
// being entered. Completing focus enters a break and depends on autoPomodoros; completing a break
// enters focus and depends on autoBreaks.
struct AutoStartCase {
    bool autoStartTimer;
    bool autoBreaks;
    bool autoPomodoros;
    TimerMode completing;
    bool startsByItself;
};

class AutoStartTest : public TimerManagerTest, public ::testing::WithParamInterface<AutoStartCase> {};

TEST_P(AutoStartTest, TheNextPeriodStartsOneSecondLaterOnlyWhenAllowed)
{
    const AutoStartCase& c = GetParam();
    // All three lengths are 60 s, so the completing mode has no influence on the timing.
    storeConfiguration(60, 60, 60, 4, c.autoBreaks, c.autoPomodoros);
    defaults.setBool(QStringLiteral("autoStartTimer"), c.autoStartTimer);
    TimerManager timer;
    wire(timer);
    timer.setMode(c.completing);
    timer.startTimer();
    runToCompletion(timer);
    // Checks both sides of the delay: nothing runs 0.9 s after the completion, and the next 0.1 s
    // reaches the full second.
    settle(0.9);
    EXPECT_FALSE(timer.isActive());
    settle(0.1);
    EXPECT_EQ(timer.isActive(), c.startsByItself);
}

INSTANTIATE_TEST_SUITE_P(
    Matrix, AutoStartTest,
    ::testing::Values(
        // The flag is chosen by the period being entered: a focus period needs autoStartBreaks.
        AutoStartCase{true, false, false, F, false}, AutoStartCase{true, false, false, S, false},
        AutoStartCase{true, true, false, S, true}, AutoStartCase{true, true, false, L, true},
        AutoStartCase{true, true, false, F, false}, AutoStartCase{true, false, true, F, true},
        AutoStartCase{true, false, true, S, false}, AutoStartCase{false, true, true, F, false},
        AutoStartCase{false, true, true, S, false}));

// Covers sound switched off, then a chosen sound and volume. Each half uses a new timer and a new
// statistics manager on the same defaults.
TEST_F(TimerManagerTest, TheCompletionSoundFollowsTheSoundSettings)
{
    defaults.setBool(QStringLiteral("soundEnabled"), false);
    {
        // The inner scope ends this timer before the second wire() replaces the statistics manager
        // it points to.
        TimerManager timer;
        wire(timer);
        timer.startTimer();
        runToCompletion(timer);
        EXPECT_TRUE(audio.plays.isEmpty());
        // Finishes the pending save while this timer still exists to receive the answer.
        settle();
    }
    defaults.setBool(QStringLiteral("soundEnabled"), true);
    defaults.setInteger(QStringLiteral("soundVolume"), 35);
    defaults.setString(QStringLiteral("selectedSound"), QStringLiteral("chime"));
    TimerManager timer;
    wire(timer);
    timer.startTimer();
    runToCompletion(timer);
    ASSERT_EQ(audio.plays.size(), 1);
    EXPECT_EQ(audio.plays[0].first, SoundOption::chime);
    // The setting is a percentage and the player takes a fraction, so 35 becomes 0.35.
    EXPECT_FLOAT_EQ(audio.plays[0].second, 0.35f);
    settle();
}

// The recorded duration is the wall-clock span from the start of the session to its completion,
// not the sum of its ticks.
TEST_F(TimerManagerTest, APauseCountsIntoTheRecordedDuration)
{
    TimerManager timer;
    wire(timer);
    timer.startTimer();
    scheduler.advance(750);
    timer.pauseTimer();
    scheduler.advance(600);
    timer.resumeTimer();
    runToCompletion(timer);
    settle();
    const QList<FocusSession> stored = database.getSessions(StatsPeriod::all);
    ASSERT_EQ(stored.size(), 1);
    // 750 s before the pause, 600 s paused, then the remaining 750 s plus the completing tick,
    // 2101 s in all.
    EXPECT_EQ(stored[0].duration, 750 + 600 + 751);
}

// The first skip moves focus to the short break and sets a guard for half a second. The attempt at
// 0.4 s is refused and changes nothing; at 0.5 s the guard has been lifted and the skip returns to
// focus, still running.
TEST_F(TimerManagerTest, SkipsWithinHalfASecondAreBlockedAndNeverCount)
{
    TimerManager timer;
    wire(timer);
    timer.startTimer();
    timer.skipTimer();
    scheduler.advance(0.4);
    timer.skipTimer();
    EXPECT_TRUE(log.contains(QStringLiteral("⏭️ Skip blocked - Previous skip still in progress")));
    EXPECT_EQ(timer.currentMode(), TimerMode::shortBreak);
    scheduler.advance(0.1);
    timer.skipTimer();
    EXPECT_EQ(timer.currentMode(), TimerMode::focus);
    EXPECT_TRUE(timer.isActive());
    // Waits long enough for a save or sound caused by a skip to show up before checking that there
    // was none.
    settle(1);
    EXPECT_EQ(timer.sessionsCompleted(), 0);
    EXPECT_TRUE(notifications.completions.isEmpty());
    EXPECT_TRUE(audio.plays.isEmpty());
    EXPECT_TRUE(database.getSessions(StatsPeriod::all).isEmpty());
}

// A sync requested before the first load is remembered rather than lost. The test calls
// syncSessionCount() once, and the count moves from 0 to 2 by itself when the load is published.
TEST_F(TimerManagerTest, TheStartUpSyncWaitsForTheFirstPublishedLoad)
{
    storeSession(localTime(0, 8));
    storeSession(localTime(0, 9));
    // Built by hand because wire() would settle first and hide the waiting. It is declared before
    // the timer, so it outlives it.
    StatsManager statistics(database);
    TimerManager timer;
    timer.setStatsManager(&statistics);
    timer.syncSessionCount();
    EXPECT_EQ(timer.sessionsCompleted(), 0); // nothing published yet: the list would be empty
    settle();
    EXPECT_EQ(timer.sessionsCompleted(), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("🔄 Session count synced from database: 0 → 2")));
}

// The completion raises the count from 1 to 2 directly, ahead of the database. Any later sync must
// wait for the reload that contains the new session, or the display would fall back.
TEST_F(TimerManagerTest, TheSyncAfterACompletionNeverReadsTheListBeforeItsReload)
{
    storeSession(localTime(0, 8));
    TimerManager timer;
    wire(timer);
    ASSERT_EQ(timer.sessionsCompleted(), 1);
    timer.startTimer();
    runToCompletion(timer);
    EXPECT_EQ(timer.sessionsCompleted(), 2);
    // Half a second passes before the background save has run: the published list still lacks
    // the new period, so the count must not drop back to 1.
    scheduler.advance(0.6);
    EXPECT_EQ(timer.sessionsCompleted(), 2);
    settle();
    EXPECT_EQ(timer.sessionsCompleted(), 2);
    // The reloaded list now agrees with the count that was raised in advance.
    EXPECT_EQ(stats->todayFocusSessionCount(), 2);
}

TEST_F(TimerManagerTest, AFailedSaveKeepsTheRaisedCountAndLogsTheFailureNotASuccess)
{
    TimerManager timer;
    wire(timer);
    // Dropped only after wire(), so the first load succeeds and the save is what fails.
    execute(QStringLiteral("DROP TABLE focus_sessions"));
    timer.startTimer();
    runToCompletion(timer);
    // Clearing after the completion leaves only what the save and its answer log.
    log.clear();
    settle(1);
    // The count is not rolled back, although the database holds no session for it.
    EXPECT_EQ(timer.sessionsCompleted(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("💾 Session saved: ❌ - FOCUS, completed: true")));
    EXPECT_TRUE(log.contains(QStringLiteral("❌ Completed focus session could not be saved to database")));
    EXPECT_FALSE(log.contains(QStringLiteral("💾 Completed focus session saved to database")));
    // A failed save triggers no reload, so no new statistics are reported.
    EXPECT_TRUE(log.startingWith(QStringLiteral("📊 Stats updated: ")).isEmpty());
}

// updateDuration() takes minutes and stores seconds. The configuration changes in each case here,
// but the period on display takes the new length only if it is the current mode and is not
// running.
TEST_F(TimerManagerTest, DurationsChangeAtOnceOnlyWhenThePeriodIsNotRunning)
{
    TimerManager timer;
    RecordingAnalyticsService analytics;
    timer.setAnalyticsService(&analytics);
    timer.updateDuration(TimerMode::focus, 30);
    EXPECT_EQ(timer.formattedTime(), QStringLiteral("30:00"));
    EXPECT_EQ(timer.focusDurationSeconds(), 1800);

    timer.startTimer();
    timer.updateDuration(TimerMode::focus, 40);
    // The running period keeps the 1800 s it started with, while the configuration already holds
    // 40 × 60 = 2400.
    EXPECT_EQ(timer.totalDuration(), 1800);
    EXPECT_EQ(timer.focusDurationSeconds(), 2400);

    timer.pauseTimer();
    timer.updateDuration(TimerMode::focus, 45);
    // A paused period is refilled to the whole new length, 45 × 60 = 2700, and stays paused.
    EXPECT_EQ(timer.timeRemaining(), 2700);
    EXPECT_TRUE(timer.isPaused());

    timer.updateDuration(TimerMode::longBreak, 20); // not the current mode
    EXPECT_EQ(timer.totalDuration(), 2700);

    // Stored, and read back by the next run.
    const std::optional<SessionConfiguration> stored = decodeJson<SessionConfiguration>(
        reopenedDefaults().dataForKey(QStringLiteral("sessionConfiguration")).value_or(QByteArray()));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->focusDuration, 2700);
    EXPECT_EQ(stored->longBreakDuration, 1200);
    // A new manager on the same defaults starts with the stored 2700 s.
    EXPECT_EQ(TimerManager().formattedTime(), QStringLiteral("45:00"));

    ASSERT_EQ(analytics.starts.size(), 1);
    // Each of the four updates is reported, including the one made while running. The value
    // reported is in minutes, as passed in.
    ASSERT_EQ(analytics.changes.size(), 4);
    EXPECT_EQ(analytics.changes[3].first, QStringLiteral("duration_longBreak"));
    EXPECT_EQ(analytics.changes[3].second.toLongLong(), 20);
}

// A negative length is refused, and so is one whose conversion from minutes to seconds would not
// fit in qint64. Neither changes the configuration nor causes a write.
TEST_F(TimerManagerTest, LengthsThatAreNoLengthsAreIgnored)
{
    TimerManager timer;
    timer.updateDuration(TimerMode::focus, -5);
    timer.updateDuration(TimerMode::focus, std::numeric_limits<qint64>::max());
    EXPECT_EQ(timer.focusDurationSeconds(), 1500);
    EXPECT_FALSE(defaults.contains(QStringLiteral("sessionConfiguration")));
}

// Text that does not parse, a missing key, a negative length and a length too large for whole
// seconds each lead to the default of 25:00. The configuration is rejected as a whole, so its
// valid fields are not used either.
TEST_F(TimerManagerTest, AStoredConfigurationThatCannotBeSetUpIsIgnoredSilently)
{
    const QByteArray unusable[] = {
        QByteArray("not json"),
        QByteArray(R"({"focusDuration":1200,"shortBreakDuration":300})"), // keys missing
        QByteArray(R"({"focusDuration":-60,"shortBreakDuration":300,"longBreakDuration":900,)"
                   R"("sessionsUntilLongBreak":4,"autoStartBreaks":false,"autoStartPomodoros":false})"),
        QByteArray(R"({"focusDuration":1e300,"shortBreakDuration":300,"longBreakDuration":900,)"
                   R"("sessionsUntilLongBreak":4,"autoStartBreaks":false,"autoStartPomodoros":false})"),
    };
    for (const QByteArray& bytes : unusable) {
        defaults.setData(QStringLiteral("sessionConfiguration"), bytes);
        TimerManager timer;
        EXPECT_EQ(timer.formattedTime(), QStringLiteral("25:00")) << bytes.toStdString();
    }
    // The same key now holds a string instead of bytes, which is treated like an unusable
    // configuration.
    defaults.setString(QStringLiteral("sessionConfiguration"), QStringLiteral("{}")); // not data
    EXPECT_EQ(TimerManager().totalDuration(), 1500);

    storeConfiguration(1234.9);
    // 1234.9 is cut to 1234 s, which is 20 minutes and 34 seconds.
    EXPECT_EQ(TimerManager().formattedTime(), QStringLiteral("20:34")); // whole seconds, fraction dropped
}

TEST_F(TimerManagerTest, AConfigurationThatCannotBeEncodedIsNotClaimedAsStored)
{
    TimerManager timer;
    SessionConfiguration broken;
    // JSON has no way to write NaN, so encoding the whole configuration fails because of this one
    // field.
    broken.shortBreakDuration = std::numeric_limits<double>::quiet_NaN();
    timer.setSessionConfiguration(broken);
    EXPECT_EQ(timer.shortBreakDurationSeconds(), 0); // defined, not undefined
    // Assigning the configuration does not store it, but updateDuration() does. The new focus
    // length is valid, yet the write fails because the break length is encoded along with it.
    timer.updateDuration(TimerMode::focus, 10);
    EXPECT_FALSE(defaults.contains(QStringLiteral("sessionConfiguration")));
    EXPECT_TRUE(log.contains(QStringLiteral("❌ Timer configuration could not be persisted")));
    EXPECT_FALSE(log.contains(QStringLiteral("💾 Timer configuration persisted (sessions tracked in database)")));
}

// At the largest qint64 a completion leaves the counter where it is, as adding one would overflow
// a signed integer. The next mode is still chosen normally: the maximum divided by 4 leaves 3, so
// a short break follows.
TEST_F(TimerManagerTest, TheSessionCounterSaturatesInsteadOfOverflowing)
{
    storeConfiguration(1);
    TimerManager timer;
    timer.setSessionsCompleted(std::numeric_limits<qint64>::max()); // as a QML write could
    timer.startTimer();
    scheduler.advance(2);
    EXPECT_EQ(timer.sessionsCompleted(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(timer.currentMode(), TimerMode::shortBreak);
}

// Minutes are not carried into hours, so 3600 s reads 60:00, and only the seconds are padded to
// two digits.
TEST_F(TimerManagerTest, FormattedTimeAndProgress)
{
    TimerManager timer;
    const struct {
        qint64 seconds;
        const char* text;
    } cases[] = {{5, "0:05"}, {59, "0:59"}, {3600, "60:00"}, {5400, "90:00"}, {0, "0:00"}};
    for (const auto& c : cases) {
        timer.setTimeRemaining(c.seconds);
        EXPECT_EQ(timer.formattedTime(), QString::fromLatin1(c.text));
    }
    // A total of zero gives a progress of 0 instead of a division by zero.
    timer.setTotalDuration(0);
    EXPECT_EQ(timer.progress(), 0.0);
    timer.setTotalDuration(1500);
    timer.setTimeRemaining(375);
    // Progress is the elapsed share: 375 of 1500 s remain, so 1125 / 1500 = 0.75.
    EXPECT_DOUBLE_EQ(timer.progress(), 0.75);
    timer.setTotalDuration(std::numeric_limits<qint64>::max());
    // The difference between these two extremes does not fit in qint64, so elapsed time must not
    // be computed as an integer subtraction.
    timer.setTimeRemaining(std::numeric_limits<qint64>::min());
    EXPECT_TRUE(std::isfinite(timer.progress()));
}

// Signals are sent for every assignment, even one that changes nothing. It also separates
// setMode(), which loads the length of the mode, from writing the currentMode property, which
// changes that value alone.
TEST_F(TimerManagerTest, PublishedPropertiesNotifyOnEveryAssignment)
{
    TimerManager timer;
    int modeChanges = 0;
    int progressChanges = 0;
    QObject::connect(&timer, &TimerManager::currentModeChanged, [&] { ++modeChanges; });
    QObject::connect(&timer, &TimerManager::progressChanged, [&] { ++progressChanges; });
    timer.setMode(TimerMode::focus); // the mode that is already current
    EXPECT_EQ(modeChanges, 1);
    EXPECT_EQ(progressChanges, 2); // remaining and total
    EXPECT_TRUE(timer.setProperty("currentMode", QVariant::fromValue(TimerMode::longBreak)));
    EXPECT_EQ(timer.currentMode(), TimerMode::longBreak);
    EXPECT_EQ(timer.totalDuration(), 1500); // a plain assignment sets nothing else up

    int configurationChanges = 0;
    QObject::connect(&timer, &TimerManager::sessionConfigurationChanged, [&] { ++configurationChanges; });
    // The configuration is exposed as a map, so a writer takes the whole map, changes an entry and
    // assigns it back.
    QVariantMap configuration = timer.property("sessionConfiguration").toMap();
    configuration[QStringLiteral("longBreakDuration")] = 1200.0;
    EXPECT_TRUE(timer.setProperty("sessionConfiguration", configuration));
    EXPECT_EQ(configurationChanges, 1);
    EXPECT_EQ(timer.longBreakDurationSeconds(), 1200);
    EXPECT_EQ(timer.totalDuration(), 1500);
    EXPECT_FALSE(defaults.contains(QStringLiteral("sessionConfiguration"))); // nothing stored
    // A map with a key missing is refused entirely: no signal is sent and the earlier 1200 s stay
    // in place.
    configuration.remove(QStringLiteral("autoStartPomodoros"));
    timer.setProperty("sessionConfiguration", configuration); // no whole configuration
    EXPECT_EQ(configurationChanges, 1);
    EXPECT_EQ(timer.longBreakDurationSeconds(), 1200);
}

// The timer has to cancel its scheduled tasks on destruction, because the scheduler outlives it
// and would otherwise call back into a dead object.
TEST_F(TimerManagerTest, ADestroyedTimerLeavesNoTaskBehind)
{
    auto timer = std::make_unique<TimerManager>();
    timer->startTimer();
    timer->skipTimer();
    EXPECT_EQ(scheduler.pendingCount(), 2); // the one-second timer and the skip guard
    // This is the smart pointer's reset(), which destroys the manager; it does not reset the
    // countdown.
    timer.reset();
    scheduler.advance(5); // would tick and clear the skip guard on a dead object
    // The one-second timer repeats, so one that had survived would still be pending after the five
    // seconds.
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

} // namespace

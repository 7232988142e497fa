/*
 * Drives the main window controller against real stats, timer, mode, navigation and window
 * managers, then checks their state, the log and the stored values. The database tests first store
 * what the managers should find, call wire(), put the managers in a starting state, and then send
 * the controller a banner identifier or a direct call. Time moves through the fake scheduler, so
 * the remaining seconds are exact. The pure rules, identifier to action and period to next period,
 * are also tested as static functions with no managers at all.
 */
#include "DatabaseFixture.h"
#include "MainWindowController.h"
#include "shell/AppNavigationManager.h"
#include "shell/WindowManager.h"
#include "engine/AppModeManager.h"
#include "engine/StatsManager.h"
#include "engine/TimerManager.h"
#include "model/Json.h"
#include "platform/HostWindow.h"

#include <QSignalSpy>

#include <memory>
#include <ostream>

using namespace vorela;
using vorela::testing::DatabaseFixture;
using Action = MainWindowController::BannerAction;
using Flag = MainWindowController::WindowFlag;

namespace {

// The real managers on a temporary store and database, wired as the application wires them.
class MainWindowControllerTest : public DatabaseFixture {
protected:
    // Call this before wire(), which creates the timer: the stored lengths and interval have to be
    // in place by then. The focus length is in seconds.
    void storeConfiguration(double focus, qint64 untilLong)
    {
        SessionConfiguration configuration;
        configuration.focusDuration = focus;
        configuration.sessionsUntilLongBreak = untilLong;
        defaults.setData(QStringLiteral("sessionConfiguration"), encodeJson(configuration).value());
    }
    // Focus periods completed earlier today, as the store holds them at start.
    void completedToday(int count)
    {
        for (int i = 0; i < count; ++i)
            storeSession(localTime(0, 8, i));
    }

    // The order matters. The stored sessions are loaded into the stats, and settled, before the
    // timer copies its count from them in syncSessionCount(). Whatever a test stores for the start
    // must therefore be stored before this call.
    void wire()
    {
        stats = std::make_unique<StatsManager>(database);
        settle();
        timer = std::make_unique<TimerManager>();
        timer->setStatsManager(stats.get());
        timer->syncSessionCount();
        settle();
        controller.setWindowManager(&windowManager);
        controller.setNavigationManager(&navigation);
        controller.setTimerManager(timer.get());
        controller.setAppModeManager(&appMode);
    }

    // Members are destroyed in reverse order, so the controller goes before the managers it was
    // given, and the timer before the stats it points to. The screens must likewise be declared
    // ahead of the scope that refers to them.
    FakeScreenInfo screens{QRect(0, 0, 1920, 1055)};
    ScopedScreenInfo scopedScreens{screens};
    std::unique_ptr<StatsManager> stats;
    std::unique_ptr<TimerManager> timer;
    AppModeManager appMode;
    AppNavigationManager navigation;
    WindowManager windowManager;
    MainWindowController controller;
};

TEST(MainWindowControllerRules, BannerIdentifiersAreMatchedExactly)
{
    EXPECT_EQ(MainWindowController::bannerAction(QStringLiteral("start_next_session")), Action::startNextSession);
    EXPECT_EQ(MainWindowController::bannerAction(QStringLiteral("start_focus_session")), Action::startFocusSession);
    EXPECT_EQ(MainWindowController::bannerAction(QStringLiteral("view_achievements")), Action::openSettings);
    // Near misses: wrong case, a space before or after, a missing last letter. None may be
    // trimmed, folded or matched by prefix.
    for (const char* other : {"", "other", "Start_Next_Session", "start_next_session ", " view_achievements",
                              "view_achievement", "settings"})
        EXPECT_EQ(MainWindowController::bannerAction(QString::fromUtf8(other)), Action::none) << other;
}

struct NextCase {
    TimerMode current;
    qint64 completed;
    TimerMode expected;
};

// GoogleTest finds this by the argument's type and uses it to describe a failing case; without it
// the struct would be shown as raw bytes.
void PrintTo(const NextCase& c, std::ostream* os)
{
    *os << storedName(c.current).toStdString() << " after " << c.completed;
}

class NextSessionModeTest : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextSessionModeTest, ABreakIsLongOnMultiplesOfFourAndFocusFollowsABreak)
{
    const NextCase& c = GetParam();
    EXPECT_EQ(MainWindowController::nextSessionMode(c.current, c.completed), c.expected);
}

constexpr TimerMode F = TimerMode::focus;
constexpr TimerMode S = TimerMode::shortBreak;
constexpr TimerMode L = TimerMode::longBreak;

// From a break the count alone decides, not which break it is: 4, 8 and 12 give a long one, 5 a
// short one from either S or L. Zero is a multiple of four too, so it gives a long break. From
// focus the answer is focus even at 4.
INSTANTIATE_TEST_SUITE_P(Table, NextSessionModeTest,
                         ::testing::Values(NextCase{S, 0, L}, NextCase{S, 1, S}, NextCase{S, 3, S}, NextCase{S, 4, L},
                                           NextCase{S, 5, S}, NextCase{L, 5, S}, NextCase{L, 8, L},
                                           NextCase{S, 12, L}, NextCase{F, 0, F}, NextCase{F, 4, F},
                                           NextCase{F, 5, F}));

// The name becomes part of the test's name, so it must be unique and hold just letters, digits and
// underscores. advancedTo is the period the timer waits in when the banner is clicked, and starts
// is the one the click must run.
struct StartNextCase {
    const char* name;
    int completedToday;
    TimerMode advancedTo;
    TimerMode starts;
    const char* time;
};

// The fixture is already a GoogleTest test class, so the parameter comes from the interface alone;
// TestWithParam would bring in a second Test base.
class StartNextSessionTest : public MainWindowControllerTest,
                             public ::testing::WithParamInterface<StartNextCase> {};

TEST_P(StartNextSessionTest, StartsTheChosenPeriodFromItsFullDuration)
{
    const StartNextCase& c = GetParam();
    completedToday(c.completedToday);
    wire();
    // Without the right count, the case would exercise another row of the rule, so it stops at
    // once.
    ASSERT_EQ(timer->sessionsCompleted(), c.completedToday);
    // Puts the timer where the engine would have left it. With 5 completed and a long break
    // waiting, the controller must still change to a short one, since 5 is not a multiple of four.
    timer->setMode(c.advancedTo);

    EXPECT_EQ(controller.handleNotificationAction(QStringLiteral("start_next_session")), Action::startNextSession);
    EXPECT_EQ(timer->currentMode(), c.starts);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(timer->isPaused());
    EXPECT_EQ(timer->formattedTime(), QString::fromUtf8(c.time));
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartNextSessionTest,
    ::testing::Values(StartNextCase{"AfterTheFourthFocusALongBreak", 4, S, L, "15:00"},
                      StartNextCase{"AfterTheFifthFocusAShortBreak", 5, L, S, "5:00"},
                      StartNextCase{"BeforeAnyFocusALongBreak", 0, S, L, "15:00"},
                      StartNextCase{"AfterABreakFocus", 4, F, F, "25:00"}),
    [](const ::testing::TestParamInfo<StartNextCase>& info) { return std::string(info.param.name); });

// 90 seconds into 25:00 leaves 23:30. The log is cleared after that, so the messages found below
// come from the controller's call.
TEST_F(MainWindowControllerTest, StartNextSessionEndsARunningPeriodAsNotCompleted)
{
    wire();
    timer->startTimer();
    scheduler.advance(90);
    ASSERT_EQ(timer->formattedTime(), QStringLiteral("23:30"));
    log.clear();

    controller.startNextSession();
    settle(1);
    EXPECT_TRUE(log.contains(QStringLiteral("⚠️ Timer is active, stopping before mode change")));
    EXPECT_TRUE(log.contains(QStringLiteral("⏭️ Focus session skipped - NOT saved to database")));
    EXPECT_TRUE(database.getSessions(StatsPeriod::all).isEmpty());
    EXPECT_EQ(timer->currentMode(), TimerMode::focus);
    EXPECT_TRUE(timer->isActive());
    // The new period began at 1500 seconds and settle(1) took one; had the old one gone on, 1409
    // would be left.
    EXPECT_EQ(timer->timeRemaining(), 1499);
}

TEST_F(MainWindowControllerTest, TheBannerRuleCountsFourWhateverTheConfiguredInterval)
{
    // The engine takes a long break every third period; after the fourth it advances to a short
    // one, and the banner's "Start Break" starts a long one.
    storeConfiguration(60, 3);
    // Three stored periods and the 60-second one run below make four. The engine's interval of 3
    // does not divide 4, hence its short break, while the banner's fixed four does.
    completedToday(3);
    wire();
    timer->startTimer();
    scheduler.advance(61);
    settle(1);
    ASSERT_EQ(timer->sessionsCompleted(), 4);
    ASSERT_EQ(timer->currentMode(), TimerMode::shortBreak);

    controller.handleNotificationAction(QStringLiteral("start_next_session"));
    EXPECT_EQ(timer->currentMode(), TimerMode::longBreak);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->formattedTime(), QStringLiteral("15:00"));
}

// Starts from the clock face and a long break, so that both the face and the period have to change
// for the test to pass.
TEST_F(MainWindowControllerTest, StartFocusSessionShowsTheTimerFaceStoresItAndStartsFocus)
{
    wire();
    controller.setAppMode(AppMode::clock);
    timer->setMode(TimerMode::longBreak);

    EXPECT_EQ(controller.handleNotificationAction(QStringLiteral("start_focus_session")), Action::startFocusSession);
    EXPECT_EQ(appMode.currentMode(), AppMode::pomodoro);
    EXPECT_EQ(reopenedDefaults().stringForKey(QStringLiteral("appMode")), QStringLiteral("pomodoro"));
    EXPECT_EQ(timer->currentMode(), TimerMode::focus);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->formattedTime(), QStringLiteral("25:00"));
}

TEST_F(MainWindowControllerTest, ViewAchievementsOpensTheSettingsPageAnimated)
{
    wire();
    EXPECT_EQ(controller.handleNotificationAction(QStringLiteral("view_achievements")), Action::openSettings);
    EXPECT_EQ(navigation.currentPage(), AppPage::settings);
    EXPECT_TRUE(navigation.transitionAnimated());
    EXPECT_TRUE(log.contains(QStringLiteral("🧭 Navigated to: Settings")));
    EXPECT_FALSE(timer->isActive());
}

// The starting state differs from what the known actions would leave: with no period completed,
// starting the next session would turn this short break into a long one, and starting focus would
// leave the clock face.
TEST_F(MainWindowControllerTest, AnyOtherIdentifierChangesNothing)
{
    wire();
    controller.setAppMode(AppMode::clock);
    timer->setMode(TimerMode::shortBreak);
    log.clear();
    for (const char* other : {"", "start_next", "VIEW_ACHIEVEMENTS", "open_settings"}) {
        EXPECT_EQ(controller.handleNotificationAction(QString::fromUtf8(other)), Action::none) << other;
    }
    // Gives work put off by a call, or a timer started by mistake, a second to show itself before
    // the state and the log are checked.
    settle(1);
    EXPECT_EQ(timer->currentMode(), TimerMode::shortBreak);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(appMode.currentMode(), AppMode::clock);
    EXPECT_EQ(navigation.currentPage(), AppPage::clock);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

// The mode starts as pomodoro, so going to clock and back makes two real changes, each stored at
// once.
TEST_F(MainWindowControllerTest, SetAppModeStoresTheModeUnderAppMode)
{
    wire();
    QSignalSpy changes(&appMode, &AppModeManager::currentModeChanged);
    controller.setAppMode(AppMode::clock);
    EXPECT_EQ(appMode.currentMode(), AppMode::clock);
    EXPECT_EQ(reopenedDefaults().stringForKey(QStringLiteral("appMode")), QStringLiteral("clock"));
    controller.setAppMode(AppMode::pomodoro);
    EXPECT_EQ(reopenedDefaults().stringForKey(QStringLiteral("appMode")), QStringLiteral("pomodoro"));
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(MainWindowControllerTest, ToggleWindowFlagFlipsOneFlagOnceThenRestylesTheWindow)
{
    wire();
    FakeHostWindow window;
    windowManager.setWindow(&window);
    // Finishes the work queued by attaching the window, so that the frame seen next is the
    // starting point. The spies come after it and count the toggles alone.
    scheduler.runPending();
    ASSERT_FALSE(window.isFrameless());
    QSignalSpy compactChanges(&windowManager, &WindowManager::isCompactChanged);
    QSignalSpy pinChanges(&windowManager, &WindowManager::isAlwaysOnTopChanged);

    controller.toggleWindowFlag(Flag::compact);
    // The flag changes in the call, but the window is restyled from the scheduler, so its frame
    // and minimum size are checked after the pending work has run.
    scheduler.runPending();
    EXPECT_TRUE(windowManager.isCompact());
    EXPECT_FALSE(windowManager.isAlwaysOnTop());
    EXPECT_EQ(compactChanges.count(), 1);
    EXPECT_EQ(pinChanges.count(), 0);
    EXPECT_TRUE(window.isFrameless());
    EXPECT_EQ(window.minimumSize(), WindowManager::compactMinimumSize);

    controller.toggleWindowFlag(Flag::compact);
    scheduler.runPending();
    controller.toggleWindowFlag(Flag::alwaysOnTop);
    scheduler.runPending();
    EXPECT_FALSE(windowManager.isCompact());
    EXPECT_TRUE(windowManager.isAlwaysOnTop());
    EXPECT_EQ(compactChanges.count(), 2);
    EXPECT_EQ(pinChanges.count(), 1);
    EXPECT_FALSE(window.isFrameless());
    EXPECT_TRUE(window.staysOnTop());
}

// The returned action says which identifier was recognised, not that anything was done, so it is
// the same with no managers set. The other calls just have to return without touching a null
// manager.
TEST(MainWindowControllerAlone, WithoutManagersEveryOperationDoesNothing)
{
    MainWindowController controller;
    EXPECT_EQ(controller.handleNotificationAction(QStringLiteral("start_next_session")), Action::startNextSession);
    EXPECT_EQ(controller.handleNotificationAction(QStringLiteral("start_focus_session")), Action::startFocusSession);
    EXPECT_EQ(controller.handleNotificationAction(QStringLiteral("view_achievements")), Action::openSettings);
    controller.setAppMode(AppMode::clock);
    controller.toggleWindowFlag(Flag::alwaysOnTop);
    EXPECT_EQ(controller.timerManager(), nullptr);
}

// The controller does not own the timer and must notice its destruction by itself: nobody calls
// setTimerManager(nullptr) here. Both start calls must then pass over the missing timer.
TEST_F(MainWindowControllerTest, AManagerThatGoesAwayIsForgotten)
{
    wire();
    timer.reset();
    EXPECT_EQ(controller.timerManager(), nullptr);
    controller.startNextSession();
    controller.startFocusSession();
    EXPECT_EQ(appMode.currentMode(), AppMode::pomodoro);
}

} // namespace

/*
 * Checks the rules behind the settings window: the sidebar's width, where the back action leads,
 * and a delayed check that reloads an empty achievements list. Navigation is observed through the
 * manager's current page and the log. The delayed check is driven by advancing the fixture's time
 * by hand, so a test can look just before and just after the moment it falls due. The achievement
 * tests empty the model or the database table separately to choose what a reload will find.
 */
#include "DatabaseFixture.h"
#include "SettingsShellRules.h"
#include "shell/AppNavigationManager.h"
#include "engine/AppModeManager.h"
#include "engine/StatsManager.h"

#include <cmath>
#include <limits>
#include <memory>

using namespace vorela;
using vorela::testing::DatabaseFixture;
using vorela::testing::Fixture;

namespace {

// Matched against whole log lines, so it has to equal the logged text exactly.
const QString kStillEmpty = QStringLiteral("⚠️ Achievements still empty after initialization - triggering reload");

TEST(SettingsShellRulesTest, TheSidebarTakesAShareOfTheScreenButNeverLessThan280)
{
    struct Case {
        double screenWidth;
        double expected;
    };
    // The width is 0.28 of the screen's with a floor of 280; the two meet at 1000, and 1001 gives
    // 280.28. NaN compares false with everything, so the floor must be what remains when the
    // comparison fails.
    const Case cases[] = {
        {0, 280},
        {900, 280},
        {1000, 280},
        {1001, 280.28},
        {1200, 336},
        {1400, 392},
        {-500, 280},
        {std::numeric_limits<double>::quiet_NaN(), 280},
        {-std::numeric_limits<double>::infinity(), 280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        EXPECT_DOUBLE_EQ(SettingsShellRules::sidebarWidth(c.screenWidth), c.expected);
    }
}

class SettingsBackTest : public Fixture {
protected:
    AppNavigationManager navigation;
    AppModeManager appMode;
};

TEST_F(SettingsBackTest, BackGoesToThePageOfTheAppModeAnimated)
{
    struct Case {
        AppMode mode;
        AppPage page;
    };
    for (const Case& c : {Case{AppMode::clock, AppPage::clock}, Case{AppMode::pomodoro, AppPage::focus}}) {
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(SettingsShellRules::backPage(c.mode), c.page);
        // Each round starts on the settings page without animation, so the page and the animated
        // flag checked below can only come from navigateBack.
        navigation.navigate(AppPage::settings, false);
        appMode.setCurrentMode(c.mode);
        SettingsShellRules::navigateBack(&navigation, &appMode);
        EXPECT_EQ(navigation.currentPage(), c.page);
        EXPECT_TRUE(navigation.transitionAnimated());
        EXPECT_TRUE(log.contains(QStringLiteral("🧭 Navigated to: ") +
                                 (c.page == AppPage::clock ? QStringLiteral("Clock") : QStringLiteral("Focus"))));
    }
}

TEST_F(SettingsBackTest, BackWithoutItsManagersDoesNothing)
{
    navigation.navigate(AppPage::settings, false);
    // Each call lacks one of the two managers; either gap must leave the page alone.
    SettingsShellRules::navigateBack(&navigation, nullptr);
    SettingsShellRules::navigateBack(nullptr, &appMode);
    EXPECT_EQ(navigation.currentPage(), AppPage::settings);
}

class AchievementsCheckTest : public DatabaseFixture {
protected:
    AchievementsCheckTest()
        : stats(std::make_unique<StatsManager>(database))
    {
        // Lets the work started by construction finish and then drops its log lines, so the tests
        // see only what the check itself writes.
        settle();
        log.clear();
    }

    // Refers into the manager, so it must not be used after stats has been reset.
    AchievementListModel& achievements() { return *stats->achievements(); }

    // Held by pointer so that a test can destroy the manager while a check is still pending.
    std::unique_ptr<StatsManager> stats;
};

TEST_F(AchievementsCheckTest, AnEmptyListIsReportedOnceAndReloadedATenthOfASecondLater)
{
    ASSERT_EQ(achievements().count(), 8);
    // Empties the model only. The eight rows stay in the database, which is why the reload can
    // bring them back.
    achievements().setList({});

    SettingsShellRules::scheduleAchievementsCheck(stats.get());
    // 0.09 is still short of the delay; the 0.01 added further down completes the tenth of a
    // second.
    scheduler.advance(0.09);
    EXPECT_EQ(log.count(kStillEmpty), 0);
    EXPECT_EQ(achievements().count(), 0);

    scheduler.advance(0.01);
    // The whole log is compared, which fixes the order too: first the report, then the reload.
    EXPECT_EQ(log.lines(), QStringList({kStillEmpty, QStringLiteral("🏆 Loaded 8 achievements from database")}));
    EXPECT_EQ(achievements().count(), 8);

    advance(5);
    EXPECT_EQ(log.count(kStillEmpty), 1);
}

TEST_F(AchievementsCheckTest, ALoadedListIsLeftAlone)
{
    SettingsShellRules::scheduleAchievementsCheck(stats.get());
    advance(1);
    EXPECT_EQ(log.lines(), QStringList());
    EXPECT_EQ(achievements().count(), 8);
}

TEST_F(AchievementsCheckTest, AReloadThatFindsNothingIsNotRetried)
{
    // With the table and the model both empty, the reload succeeds but finds nothing. The log must
    // then hold one report and one load, not a loop of them.
    execute(QStringLiteral("DELETE FROM achievements"));
    achievements().setList({});

    SettingsShellRules::scheduleAchievementsCheck(stats.get());
    advance(1);
    EXPECT_EQ(log.lines(), QStringList({kStillEmpty, QStringLiteral("🏆 Loaded 0 achievements from database")}));
    EXPECT_EQ(achievements().count(), 0);
}

TEST_F(AchievementsCheckTest, TheCheckGoesWithTheStatisticsManager)
{
    achievements().setList({});
    SettingsShellRules::scheduleAchievementsCheck(stats.get());
    // The check is pending when its manager goes. It must be dropped along with it, or the advance
    // below would reach a destroyed object.
    stats.reset();
    advance(1);
    EXPECT_EQ(log.count(kStillEmpty), 0);
}

TEST_F(AchievementsCheckTest, NoStatisticsManagerSchedulesNothing)
{
    // Compared with the count beforehand, so work already waiting in the fixture's scheduler
    // doesn't matter.
    const int pending = scheduler.pendingCount();
    SettingsShellRules::scheduleAchievementsCheck(nullptr);
    EXPECT_EQ(scheduler.pendingCount(), pending);
}

} // namespace

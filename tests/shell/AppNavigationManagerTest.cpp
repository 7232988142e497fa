/*
 * Checks page navigation from three sides: direct calls to navigate(), the scheduled task that
 * ends a transition, and the property and meta-object access that views use. A move through
 * navigate() updates page, direction, previous page, history and log together, while a write to
 * the currentPage property changes the page alone. Time passes only as a test advances the
 * fixture's scheduler, and the fixture's log shows whether a call did any work.
 */
#include "shell/AppNavigationManager.h"
#include "platform/Scheduler.h"

#include "Fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vorela;
using Direction = AppNavigationManager::TransitionDirection;

namespace {

class AppNavigationManagerTest : public vorela::testing::Fixture {
protected:
    AppNavigationManager navigation;
};

TEST_F(AppNavigationManagerTest, StartsOnTheClockPage)
{
    EXPECT_EQ(navigation.currentPage(), AppPage::clock);
    EXPECT_FALSE(navigation.previousPage().has_value());
    EXPECT_EQ(navigation.navigationHistory(), QList<AppPage>{AppPage::clock});
    EXPECT_FALSE(navigation.isTransitioning());
    EXPECT_EQ(navigation.transitionDirection(), Direction::forward);
}

TEST_F(AppNavigationManagerTest, NavigatingToTheCurrentPageDoesNothing)
{
    QSignalSpy changes(&navigation, &AppNavigationManager::currentPageChanged);
    // A repeat stops before any state changes: no signal, no log line and no pending task, even
    // with animation asked for.
    navigation.navigate(AppPage::clock, true);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(navigation.isTransitioning());
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(AppNavigationManagerTest, EachChangeRecordsDirectionPreviousPageHistoryAndLogs)
{
    struct Step {
        AppPage to;
        Direction direction;
        AppPage previous;
        const char* logged;
    };
    // Direction follows the page order clock, focus, settings, and depends on the page being left
    // as well as on the target: focus is backward from settings but forward from clock.
    const Step steps[] = {
        {AppPage::settings, Direction::forward, AppPage::clock, "🧭 Navigated to: Settings"},
        {AppPage::focus, Direction::backward, AppPage::settings, "🧭 Navigated to: Focus"},
        {AppPage::clock, Direction::backward, AppPage::focus, "🧭 Navigated to: Clock"},
        {AppPage::focus, Direction::forward, AppPage::clock, "🧭 Navigated to: Focus"},
    };
    QList<AppPage> history{AppPage::clock};
    for (const Step& step : steps) {
        // Cleared each round, so that the whole-list comparison below proves exactly one log line
        // per move.
        log.clear();
        navigation.navigate(step.to, false);
        history.append(step.to);
        EXPECT_EQ(navigation.currentPage(), step.to);
        EXPECT_EQ(navigation.transitionDirection(), step.direction);
        EXPECT_EQ(navigation.previousPage(), step.previous);
        EXPECT_EQ(navigation.navigationHistory(), history);
        EXPECT_EQ(log.lines(), QStringList{QString::fromUtf8(step.logged)});
    }
    EXPECT_EQ(navigation.property("navigationHistory").value<QList<AppPage>>(), history);
}

TEST_F(AppNavigationManagerTest, TransitionFlagClearsSixTenthsOfASecondAfterTheFirstChange)
{
    navigation.navigate(AppPage::settings, true);
    EXPECT_TRUE(navigation.isTransitioning());
    EXPECT_TRUE(navigation.transitionAnimated());
    scheduler.advance(0.3);
    navigation.navigate(AppPage::focus, true);
    // That makes 0.3 + 0.29 = 0.59 s since the first change, just short of the 0.6 s limit; the
    // next advance brings it to 0.61 s.
    scheduler.advance(0.29);
    EXPECT_TRUE(navigation.isTransitioning());
    // The first change's task clears the flag, although the second is only 0.3 s old.
    scheduler.advance(0.02);
    EXPECT_FALSE(navigation.isTransitioning());
    navigation.navigate(AppPage::clock, false);
    EXPECT_FALSE(navigation.transitionAnimated());
}

TEST_F(AppNavigationManagerTest, HistoryKeepsTheLastTenPages)
{
    QList<AppPage> visited{AppPage::clock};
    for (int i = 0; i < 11; ++i) {
        // Settings comes first because the manager starts on clock; a repeat of the current page
        // would be ignored and add no entry.
        const AppPage page = i % 2 == 0 ? AppPage::settings : AppPage::clock;
        navigation.navigate(page, true);
        visited.append(page);
    }
    // The start page and 11 moves make 12 entries; dropping the two oldest leaves ten.
    EXPECT_EQ(navigation.navigationHistory(), visited.mid(2));
}

TEST_F(AppNavigationManagerTest, BindingWriteAssignsWithoutNavigating)
{
    QSignalSpy changes(&navigation, &AppNavigationManager::currentPageChanged);
    navigation.setProperty("currentPage", QVariant::fromValue(AppPage::settings));
    EXPECT_EQ(navigation.currentPage(), AppPage::settings);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(navigation.navigationHistory(), QList<AppPage>{AppPage::clock});
    EXPECT_FALSE(navigation.previousPage().has_value());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(AppNavigationManagerTest, ViewsNavigateByTypedPage)
{
    EXPECT_FALSE(navigation.property("hasPreviousPage").toBool());
    // Clock is also what the property gives after a real move away from clock, so a view needs
    // hasPreviousPage to tell the two apart.
    EXPECT_EQ(navigation.property("previousPage").value<AppPage>(), AppPage::clock); // none yet
    // The method is looked up by name and argument types at run time, so a mismatch would still
    // compile and show up only in the checks below. Sender and receiver share a thread, so the
    // call has finished when it returns.
    QMetaObject::invokeMethod(&navigation, "navigate", Q_ARG(vorela::AppPage, AppPage::focus), Q_ARG(bool, true));
    EXPECT_EQ(navigation.property("currentPage").value<AppPage>(), AppPage::focus);
    EXPECT_EQ(navigation.property("previousPage").value<AppPage>(), AppPage::clock);
    EXPECT_TRUE(navigation.property("hasPreviousPage").toBool());
    EXPECT_EQ(navigation.property("transitionDirection").value<Direction>(), Direction::forward);
    // A number that is no page goes nowhere.
    navigation.navigate(static_cast<AppPage>(3), true);
    // The property write is a second way in and needs its own range check, here tried below the
    // range.
    navigation.setProperty("currentPage", QVariant::fromValue(static_cast<AppPage>(-1)));
    EXPECT_EQ(navigation.currentPage(), AppPage::focus);
}

} // namespace

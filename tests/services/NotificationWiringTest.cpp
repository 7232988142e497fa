// The notification service with a real statistics manager on a temporary database: the
// milestone check reads its achievements, and its settings manager's "System Notifications"
// switch decides whether desktop notifications are posted.
#include "NotificationTestSupport.h"

#include "engine/SettingsManager.h"
#include "engine/StatsManager.h"
#include "storage/AchievementRepository.h"
#include "storage/DatabaseManager.h"

#include <QCoreApplication>

using namespace vorela;

namespace {

// Members are built in order, database before stats, because the statistics manager is constructed
// on the open database and is destroyed before it. Each test makes its own service as a local, so
// the service goes before both.
class NotificationWiringTest : public vorela::testing::NotificationFixture {
protected:
    NotificationWiringTest()
        : database(env.file(QStringLiteral("vorela_timer.sqlite")))
        , stats(database)
    {
    }

    // Stores an achievement's progress and has the statistics manager read the list again.
    void setProgress(const QString& title, double progress)
    {
        // Each achievement is a copy, so changing its progress leaves the manager's list alone;
        // only the saved row changes. A title that matches nothing saves nothing, and the test
        // would then run on the old progress.
        for (Achievement achievement : stats.achievementList()) {
            if (achievement.title == title) {
                achievement.progress = progress;
                database.achievementRepository().save(achievement);
            }
        }
        // Without this reload the milestone check would still see the progress from before the
        // save.
        stats.loadAchievements();
    }

    QStringList bannerTitlesInOrder(const NotificationService& service) const
    {
        QStringList titles;
        // The service keeps its newest notification first, so walking backwards gives the order in
        // which the banners were made.
        for (auto it = service.recentNotifications().crbegin(); it != service.recentNotifications().crend(); ++it)
            titles.append(it->title);
        return titles;
    }

    DatabaseManager database;
    StatsManager stats;
};

TEST_F(NotificationWiringTest, AFocusPeriodBringsTheMilestoneBannersAfterTheSessionBanner)
{
    // An empty list would leave setProgress with nothing to change, so the test stops here instead
    // of failing later on a missing banner.
    ASSERT_FALSE(stats.achievementList().isEmpty());
    setProgress(QStringLiteral("Focus Master"), 5);
    auto service = make();
    service->setContext(&stats);

    service->sessionCompleted(TimerMode::focus, 1500, true);
    scheduler.runPending();
    EXPECT_EQ(bannerTitlesInOrder(*service),
              (QStringList{QStringLiteral("Focus Complete! 🎯"), QStringLiteral("Milestone Reached! 🎯")}));
    const NotificationBanner milestone = service->recentNotifications().first();
    EXPECT_EQ(milestone.type, NotificationBannerType::milestone);
    // The figures come from a target of 10: 5 of 10 is 50%, and 10 - 5 leaves 5 to go.
    EXPECT_EQ(milestone.message, QStringLiteral("50% progress on Focus Master. Just 5 more to unlock!"));
    EXPECT_EQ(milestone.actionText, QStringLiteral("View Progress"));
    EXPECT_EQ(milestone.actionIdentifier, QStringLiteral("view_achievements"));

    // No memory of milestones shown: the next period inside the same window shows it again.
    service->sessionCompleted(TimerMode::focus, 1500, true);
    scheduler.runPending();
    // Two periods with a session banner and a milestone banner each make 2 × 2 = 4.
    EXPECT_EQ(service->recentNotifications().size(), 4);
}

TEST_F(NotificationWiringTest, OnlyFocusPeriodsAndTheMilestoneSwitchBringMilestones)
{
    // 8 of 10 is enough for a milestone, so its absence below comes from the kind of period or
    // from the switch, not from the progress.
    setProgress(QStringLiteral("Focus Master"), 8);
    auto service = make();
    service->setContext(&stats);

    service->sessionCompleted(TimerMode::shortBreak, 300, true);
    service->setEnableMilestoneNotifications(false);
    service->sessionCompleted(TimerMode::focus, 1500, true);
    scheduler.runPending();
    // One session banner for the break and one for the focus period. A milestone from either would
    // make it 3.
    EXPECT_EQ(service->recentNotifications().size(), 2);

    service->setEnableMilestoneNotifications(true);
    service->setEnableInAppBanners(false); // the check runs without the session banner
    service->sessionCompleted(TimerMode::focus, 1500, true);
    scheduler.runPending();
    // With in-app banners off, the third period adds only its milestone: 2 + 1 = 3, and that
    // milestone is now the first entry.
    ASSERT_EQ(service->recentNotifications().size(), 3);
    EXPECT_EQ(service->recentNotifications().first().message,
              QStringLiteral("80% progress on Focus Master. Just 2 more to unlock!"));
}

TEST_F(NotificationWiringTest, TheSystemNotificationsSwitchDecidesWhetherAnythingIsPosted)
{
    auto service = make();
    service->setContext(&stats);
    SettingsManager* settings = stats.settingsManager();
    ASSERT_NE(settings, nullptr);

    // The switch is flipped after setContext, first off and then on. A value copied once in
    // setContext would fail one half of the test, whichever value it was.
    settings->setShowNotifications(false);
    service->sessionCompleted(TimerMode::focus, 1500, true);
    service->achievementUnlocked(firstFocus());
    scheduler.runPending();
    EXPECT_TRUE(center.added().isEmpty());
    // The switch holds back only desktop posts; both in-app entries are still recorded.
    EXPECT_EQ(service->recentNotifications().size(), 2);

    settings->setShowNotifications(true);
    service->sessionCompleted(TimerMode::focus, 1500, true);
    service->achievementUnlocked(firstFocus());
    scheduler.runPending();
    // Two, not four: what was held back while the switch was off is not posted once it is on
    // again.
    ASSERT_EQ(center.added().size(), 2);
    EXPECT_EQ(center.added().at(0).categoryIdentifier, QStringLiteral("TIMER_COMPLETE"));
    EXPECT_EQ(center.added().at(1).categoryIdentifier, QStringLiteral("ACHIEVEMENT_UNLOCKED"));
}

TEST_F(NotificationWiringTest, AnUnlockFoundByTheStatisticsManagerReachesTheOneService)
{
    auto service = make();
    service->setContext(&stats);
    stats.setNotificationService(service.get());

    const QString id = stats.startSession(TimerMode::focus);
    stats.recordSession(id, 1500, true, TimerMode::focus);
    // Work in one queue can hand work to the other, so both are drained in turn until neither has
    // any left. The limit of 10 rounds keeps a task that keeps rescheduling itself from hanging
    // the test.
    for (int round = 0; round < 10 && (queue.pendingCount() > 0 || scheduler.pendingCount() > 0); ++round) {
        queue.runAll();
        QCoreApplication::processEvents();
        scheduler.runPending();
    }
    // The test never calls the service's own event methods, so this banner can only have come
    // through the statistics manager.
    ASSERT_TRUE(service->currentBanner());
    EXPECT_EQ(service->currentBanner()->type, NotificationBannerType::achievementUnlocked);
    EXPECT_EQ(service->currentBanner()->title, QStringLiteral("Achievement Unlocked! 🏆"));
    ASSERT_FALSE(center.added().isEmpty());
    EXPECT_TRUE(center.added().first().identifier.startsWith(QStringLiteral("achievement_")));
}

} // namespace

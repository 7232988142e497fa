/*
 * Checks what a NotificationService does with finished periods, unlocked achievements and its five
 * stored switches: which requests reach the notification centre, which banners appear, what is
 * logged and what is saved. Tests set up the centre and the defaults, build the service, report an
 * event and then run the scheduler, because the permission answer and the banner come on a later
 * turn. Desktop requests and in-app banners are separate results of one event, and several tests
 * block one to show that the other goes on. The last test supplies the preference and the
 * achievements through a context object instead of the store.
 */
#include "NotificationTestSupport.h"

#include "model/Json.h"

#include <QCoreApplication>

#include <ostream>
#include <thread>

using namespace vorela;
using vorela::testing::NotificationFixture;

namespace {

using Status = NotificationAuthorizationStatus;

class NotificationServiceTest : public NotificationFixture {};

// --- permission ---

TEST_F(NotificationServiceTest, PermissionIsReadOnceAndOnlyAuthorizedGrantsIt)
{
    // Provisional permission counts as not granted, the same as a denial or no answer yet.
    const std::pair<Status, bool> cases[] = {
        {Status::notDetermined, false}, {Status::denied, false}, {Status::provisional, false}, {Status::authorized, true}};
    for (const auto& [status, granted] : cases) {
        center.setStatus(status);
        // Built anew for each status, because a service asks for it once and keeps the answer.
        NotificationService service(center);
        EXPECT_FALSE(service.permissionGranted());
        EXPECT_EQ(service.permissionStatus(), Status::notDetermined); // until the answer comes
        scheduler.runPending();
        EXPECT_EQ(service.permissionStatus(), status);
        EXPECT_EQ(service.permissionGranted(), granted) << toString(status).toStdString();
    }
    // Four services make four queries, so neither the getters nor the scheduler run asks again.
    EXPECT_EQ(center.statusQueries(), 4);
}

TEST_F(NotificationServiceTest, WithoutPermissionThePeriodIsRefusedButTheBannerShows)
{
    // Blocks only the desktop request. The banner needs no permission and is expected below as
    // usual.
    center.setStatus(Status::denied);
    auto service = make();
    service->sessionCompleted(TimerMode::focus, 1500, true);
    scheduler.runPending();
    EXPECT_TRUE(log.contains(QStringLiteral("📢 Cannot schedule notification: Permission not granted")));
    EXPECT_TRUE(center.added().isEmpty());
    ASSERT_TRUE(service->currentBanner());
    EXPECT_EQ(service->currentBanner()->title, QStringLiteral("Focus Complete! 🎯"));

    // Removes the refusal just checked, so it does not count against the silence expected next. A
    // refused period leaves a log line, a refused achievement leaves none.
    log.clear();
    service->achievementUnlocked(firstFocus());
    scheduler.runPending();
    EXPECT_TRUE(center.added().isEmpty());
    EXPECT_TRUE(log.startingWith(QStringLiteral("📢")).isEmpty()); // refused without a word
}

// --- the session-complete notification and banner ---

TEST_F(NotificationServiceTest, AFinishedFocusPeriodPostsOneRequest)
{
    auto service = make();
    service->sessionCompleted(TimerMode::focus, 1500, true);
    scheduler.runPending();

    ASSERT_EQ(center.added().size(), 1);
    const NotificationRequest request = center.added().first();
    ASSERT_TRUE(request.identifier.startsWith(QStringLiteral("timer_")));
    // Drops the six characters of "timer_" and leaves the bare UUID, which must be in upper case.
    const QString uuid = request.identifier.mid(6);
    ASSERT_TRUE(parseUuid(uuid));
    EXPECT_EQ(uuid, uuid.toUpper());
    EXPECT_EQ(request.categoryIdentifier, QStringLiteral("TIMER_COMPLETE"));
    // The desktop title says "Focus Session Complete!", while the banner for the same event says
    // "Focus Complete!". They are separate texts and have to be changed separately.
    EXPECT_EQ(request.title, QStringLiteral("Focus Session Complete! 🎯"));
    EXPECT_EQ(request.body, QStringLiteral("You focused for 25 minutes. Time for a well-deserved break!"));
    EXPECT_DOUBLE_EQ(request.delay, 0.1);
    EXPECT_TRUE(request.defaultSound);
    EXPECT_TRUE(log.contains(QStringLiteral("📢 Timer notification scheduled: Focus Session Complete! 🎯")));
}

// One message serves both the banner and the body of the desktop request, but each has its own
// title, hence two title fields.
struct SessionCase {
    TimerMode mode;
    // In seconds, so 1500 stands for 25 minutes.
    qint64 duration;
    // No value and an empty string are different inputs here, and both must give the title without
    // a name.
    std::optional<QString> userName;
    QString bannerTitle;
    QString message;
    QString actionText;
    QString notificationTitle;
};

// An empty name is spelled out as "emptyName", since it would otherwise vanish from the printed
// case and look like a missing part.
void PrintTo(const SessionCase& c, std::ostream* out)
{
    *out << storedName(c.mode).toStdString() << "_" << c.duration << "s_"
         << (c.userName ? (c.userName->isEmpty() ? std::string("emptyName") : c.userName->toStdString()) : "noName");
}

// The fixture already brings in the GoogleTest base class, so only the parameter interface is
// added. Deriving from TestWithParam as well would bring that base in twice.
class SessionCompletedTest : public NotificationFixture, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(SessionCompletedTest, BannerAndNotificationTexts)
{
    const SessionCase& c = GetParam();
    auto service = make();
    // Set before the event, because the name goes into the banner title when the period is
    // reported.
    service->setUserName(c.userName);
    service->sessionCompleted(c.mode, c.duration, true);
    scheduler.runPending();

    // Asserted, because the next line dereferences the current banner.
    ASSERT_TRUE(service->showingBanner());
    const NotificationBanner banner = *service->currentBanner();
    EXPECT_EQ(banner.type, NotificationBannerType::sessionComplete);
    EXPECT_EQ(banner.title, c.bannerTitle);
    EXPECT_EQ(banner.message, c.message);
    EXPECT_EQ(banner.actionText, c.actionText);
    EXPECT_EQ(banner.actionIdentifier, QStringLiteral("start_next_session"));
    EXPECT_FALSE(banner.isRead);
    // Exact equality is possible because the service stamps the banner from the fixture's clock
    // and not from real time.
    EXPECT_EQ(banner.timestamp, clock.now());

    ASSERT_EQ(center.added().size(), 1);
    EXPECT_EQ(center.added().first().title, c.notificationTitle);
    EXPECT_EQ(center.added().first().body, c.message);
}

// Defined above the table that uses them: objects in one source file are initialised in the order
// of their definitions.
const QString kFocus25 = QStringLiteral("You focused for 25 minutes. Time for a well-deserved break!");
const QString kShortBody = QStringLiteral("Short break complete. Ready to dive back into focused work?");
const QString kLongBody = QStringLiteral("Long break complete. You're refreshed and ready for more productivity!");
const QString kFocusNote = QStringLiteral("Focus Session Complete! 🎯");
const QString kBreakNote = QStringLiteral("Break Complete! ⚡");

// Minutes are cut, not rounded: 1559 seconds are 25 minutes with 59 seconds left over, and 59
// seconds give 0. Only the count 1 takes the singular, so 119 seconds read "1 minute" while 0 and
// 2 read "minutes". A name changes the banner title, with its own wording for each mode, and
// leaves the desktop title as it is.
INSTANTIATE_TEST_SUITE_P(
    Texts, SessionCompletedTest,
    ::testing::Values(
        SessionCase{TimerMode::focus, 1500, std::nullopt, "Focus Complete! 🎯", kFocus25, "Start Break", kFocusNote},
        SessionCase{TimerMode::focus, 1559, QStringLiteral("Sam"), "Sam, great focus session! 🎯", kFocus25,
                    "Start Break", kFocusNote},
        SessionCase{TimerMode::focus, 1500, QString(), "Focus Complete! 🎯", kFocus25, "Start Break", kFocusNote},
        SessionCase{TimerMode::focus, 59, std::nullopt, "Focus Complete! 🎯",
                    "You focused for 0 minutes. Time for a well-deserved break!", "Start Break", kFocusNote},
        SessionCase{TimerMode::focus, 119, std::nullopt, "Focus Complete! 🎯",
                    "You focused for 1 minute. Time for a well-deserved break!", "Start Break", kFocusNote},
        SessionCase{TimerMode::focus, 120, std::nullopt, "Focus Complete! 🎯",
                    "You focused for 2 minutes. Time for a well-deserved break!", "Start Break", kFocusNote},
        SessionCase{TimerMode::shortBreak, 300, std::nullopt, "Break Complete! ⚡", kShortBody, "Start Focus", kBreakNote},
        SessionCase{TimerMode::shortBreak, 300, QStringLiteral("Sam"), "Sam, refreshed and ready! ⚡", kShortBody,
                    "Start Focus", kBreakNote},
        SessionCase{TimerMode::longBreak, 900, QStringLiteral("Sam"), "Sam, well-deserved break! 🌟", kLongBody,
                    "Start Focus", kBreakNote},
        SessionCase{TimerMode::longBreak, 900, std::nullopt, "Break Complete! ⚡", kLongBody, "Start Focus", kBreakNote}));

TEST_F(NotificationServiceTest, AnUnfinishedPeriodDoesNothingAtAll)
{
    auto service = make();
    // The last argument says whether the period ran to its end, and false has to stop everything.
    service->sessionCompleted(TimerMode::focus, 1500, false);
    // Long enough for delayed work to come due. A banner would have come and gone in that time, so
    // the empty history below is what shows that none was posted.
    scheduler.advance(10);
    EXPECT_FALSE(service->showingBanner());
    EXPECT_TRUE(service->recentNotifications().isEmpty());
    EXPECT_TRUE(center.added().isEmpty());
    // Not even an empty list is written, so no save took place.
    EXPECT_FALSE(defaults.contains(QStringLiteral("recent_notifications")));
}

TEST_F(NotificationServiceTest, WithBannersOffThePeriodStillPostsTheNotification)
{
    auto service = make();
    service->setEnableInAppBanners(false);
    service->sessionCompleted(TimerMode::shortBreak, 300, true);
    scheduler.runPending();
    EXPECT_FALSE(service->showingBanner());
    // With banners off the event leaves no history entry either, so the switch acts before the
    // banner is recorded and not just on its display.
    EXPECT_TRUE(service->recentNotifications().isEmpty());
    EXPECT_EQ(center.added().size(), 1);
}

TEST_F(NotificationServiceTest, WithSystemNotificationsSwitchedOffNothingIsPosted)
{
    defaults.setBool(QStringLiteral("showNotifications"), false);
    auto service = make();
    service->sessionCompleted(TimerMode::focus, 1500, true);
    service->achievementUnlocked(firstFocus());
    scheduler.runPending();
    EXPECT_TRUE(center.added().isEmpty());
    EXPECT_EQ(service->recentNotifications().size(), 2); // the banners are not affected
    // Being switched off is the user's choice and not a missing permission, so the refusal line
    // must not appear.
    EXPECT_FALSE(log.contains(QStringLiteral("📢 Cannot schedule notification: Permission not granted")));
}

TEST_F(NotificationServiceTest, ARejectedRequestIsLogged)
{
    // The centre answers added requests with this error. Both kinds of request must pass its text
    // on to the log, each behind its own prefix.
    center.setAddError(QStringLiteral("Notifications are switched off on this desktop"));
    auto service = make();
    service->sessionCompleted(TimerMode::focus, 1500, true);
    service->achievementUnlocked(firstFocus());
    scheduler.runPending();
    EXPECT_TRUE(log.contains(
        QStringLiteral("📢 Error scheduling timer notification: Notifications are switched off on this desktop")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("📢 Error scheduling achievement notification: Notifications are switched off on this desktop")));
}

// --- achievements ---

TEST_F(NotificationServiceTest, AnUnlockedAchievementPostsABannerANotificationAndARecord)
{
    auto service = make();
    const Achievement achievement = firstFocus();
    service->achievementUnlocked(achievement);
    scheduler.runPending();

    ASSERT_EQ(center.added().size(), 1);
    const NotificationRequest request = center.added().first();
    // Built from the achievement's own id, where a period gets a "timer_" prefix and a UUID.
    // Reporting the same achievement again therefore gives the same identifier.
    EXPECT_EQ(request.identifier, QStringLiteral("achievement_") + uuidString(achievement.id));
    EXPECT_EQ(request.title, QStringLiteral("🎉 Achievement Unlocked!"));
    // The icon, the title and the description are joined into one line, which the banner uses
    // unchanged as its message. The two titles differ.
    EXPECT_EQ(request.body, QStringLiteral("🎯 First Focus: Complete your first focus session"));
    EXPECT_EQ(request.categoryIdentifier, QStringLiteral("ACHIEVEMENT_UNLOCKED"));
    EXPECT_DOUBLE_EQ(request.delay, 0.1);
    EXPECT_TRUE(log.contains(QStringLiteral("📢 Achievement notification scheduled: First Focus")));

    const NotificationBanner banner = *service->currentBanner();
    EXPECT_EQ(banner.type, NotificationBannerType::achievementUnlocked);
    EXPECT_EQ(banner.title, QStringLiteral("Achievement Unlocked! 🏆"));
    EXPECT_EQ(banner.message, QStringLiteral("🎯 First Focus: Complete your first focus session"));
    EXPECT_EQ(banner.actionText, QStringLiteral("View Achievements"));
    EXPECT_EQ(banner.actionIdentifier, QStringLiteral("view_achievements"));

    // The last unlock is also kept in the defaults as an id and a time. The time is in seconds
    // since the epoch with the milliseconds as a fraction, so 1500 ms would be stored as 1.5.
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("recent_achievement_unlock")), uuidString(achievement.id));
    EXPECT_DOUBLE_EQ(defaults.doubleForKey(QStringLiteral("recent_achievement_time")),
                     double(clock.now().toMSecsSinceEpoch()) / 1000.0);
}

TEST_F(NotificationServiceTest, CelebrationsOffLeaveOnlyTheNotificationAndTheRecord)
{
    auto service = make();
    service->setUserName(QStringLiteral("Sam"));
    // Takes away the banner alone. The desktop request and the stored record do not depend on this
    // switch.
    service->setEnableAchievementCelebrations(false);
    service->achievementUnlocked(firstFocus());
    scheduler.runPending();
    EXPECT_FALSE(service->showingBanner());
    EXPECT_EQ(center.added().size(), 1);
    EXPECT_TRUE(defaults.contains(QStringLiteral("recent_achievement_unlock")));

    // The change counts from the next event on, with the same service and without saving. The name
    // set earlier now shows up in the title.
    service->setEnableAchievementCelebrations(true);
    service->achievementUnlocked(firstFocus());
    scheduler.runPending();
    EXPECT_EQ(service->currentBanner()->title, QStringLiteral("Sam, you've unlocked an achievement! 🏆"));
}

TEST_F(NotificationServiceTest, AnUnlockFromABackgroundThreadIsHandledOnTheMainThread)
{
    auto service = make();
    std::thread worker([&] { service->achievementUnlocked(firstFocus()); });
    // Joining first means the worker has finished its call before the checks, so they do not race
    // with it and anything it had done directly would be visible.
    worker.join();
    // Nothing has touched the banner state or the centre from the worker.
    EXPECT_TRUE(center.added().isEmpty());
    EXPECT_TRUE(service->recentNotifications().isEmpty());
    EXPECT_FALSE(defaults.contains(QStringLiteral("recent_achievement_unlock")));

    // The order matters: the event loop first delivers the worker's call on the main thread, and
    // only then does the scheduler have the work which that call queued.
    QCoreApplication::processEvents();
    scheduler.runPending();
    EXPECT_EQ(center.added().size(), 1);
    ASSERT_TRUE(service->currentBanner());
    EXPECT_EQ(service->currentBanner()->type, NotificationBannerType::achievementUnlocked);
}

// --- the five preferences ---

TEST_F(NotificationServiceTest, StoredFlagsCountOnlyWhenTheyAreFlags)
{
    struct Case {
        const char* what;
        std::function<void(UserDefaults&, const QString&)> store;
        bool expected;
    };
    // Only a stored boolean counts. The text "false" and the number 0 are not converted and leave
    // the default, which is on for these switches.
    const Case cases[] = {
        {"absent", [](UserDefaults&, const QString&) {}, true},
        {"false", [](UserDefaults& d, const QString& k) { d.setBool(k, false); }, false},
        {"true", [](UserDefaults& d, const QString& k) { d.setBool(k, true); }, true},
        {"the text false", [](UserDefaults& d, const QString& k) { d.setString(k, QStringLiteral("false")); }, true},
        {"the number 0", [](UserDefaults& d, const QString& k) { d.setInteger(k, 0); }, true},
    };
    for (const Case& c : cases) {
        // Clears what the case before left behind. The "absent" case stores nothing and depends on
        // the keys being gone.
        for (const QString& key : flagKeys())
            defaults.removeObject(key);
        for (const QString& key : flagKeys())
            c.store(defaults, key);
        // Built after the values are stored, because the getters are read straight away with no
        // reload in between.
        NotificationService service(center);
        const QList<bool> flags{service.enableInAppBanners(), service.enableMilestoneNotifications(),
                                service.enableAchievementCelebrations(), service.enableStreakReminders(),
                                service.enableEncouragementMessages()};
        // The five keys get the same value, so the five getters must agree. The list is the
        // expected flag repeated five times.
        EXPECT_EQ(flags, QList<bool>(5, c.expected)) << c.what;
    }
}

TEST_F(NotificationServiceTest, SavedFlagsSurviveARestart)
{
    {
        auto service = make();
        // What the notification page does after each switch: set the flag, then save.
        service->setEnableInAppBanners(false);
        service->saveSettings();
        service->setEnableStreakReminders(false);
        service->saveSettings();
    }
    defaults.reload();
    // Compared as a stored value and not through a boolean getter, because only a real flag is
    // accepted at the next load.
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("notification_banners")), UserDefaults::Value(false));
    // This switch was never touched, yet it is in the store: saving writes unchanged flags too,
    // with their current value.
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("notification_milestones")), UserDefaults::Value(true));
    auto restarted = make();
    EXPECT_FALSE(restarted->enableInAppBanners());
    EXPECT_TRUE(restarted->enableMilestoneNotifications());
    EXPECT_TRUE(restarted->enableAchievementCelebrations());
    EXPECT_FALSE(restarted->enableStreakReminders());
    EXPECT_TRUE(restarted->enableEncouragementMessages());

    // Goes beyond the getters: the restored switch must also hold back the banner of a new event.
    restarted->sessionCompleted(TimerMode::focus, 1500, true);
    scheduler.runPending();
    EXPECT_FALSE(restarted->showingBanner());
}

TEST_F(NotificationServiceTest, SettingAFlagWithoutSavingLastsOnlyForTheRun)
{
    {
        auto service = make();
        // The service goes out of scope right after this, so the check below also shows that its
        // destructor does not save.
        service->setEnableMilestoneNotifications(false);
    }
    EXPECT_FALSE(defaults.contains(QStringLiteral("notification_milestones")));
}

// --- clearing ---

TEST_F(NotificationServiceTest, ClearingEmptiesEverythingAndWithdrawsTheNotifications)
{
    auto service = make();
    for (int i = 0; i < 3; ++i)
        service->sessionCompleted(TimerMode::focus, 1500, true);
    scheduler.runPending();
    // Three finished periods give one banner on show and two waiting, so there is something to
    // clear in both places.
    ASSERT_EQ(service->activeBanners().size(), 2);

    service->clearAllNotifications();
    EXPECT_FALSE(service->showingBanner());
    EXPECT_FALSE(service->currentBanner());
    EXPECT_TRUE(service->activeBanners().isEmpty());
    EXPECT_TRUE(service->recentNotifications().isEmpty());
    // The key stays and holds an empty list, so the old entries cannot come back at the next
    // start.
    EXPECT_EQ(defaults.dataForKey(QStringLiteral("recent_notifications")), QByteArray("[]"));
    // Pending and delivered notifications are withdrawn by separate calls to the centre, and
    // clearing must make each of them once.
    EXPECT_EQ(center.removePendingCalls(), 1);
    EXPECT_EQ(center.removeDeliveredCalls(), 1);
    EXPECT_EQ(log.lines().last(), QStringLiteral("📢 All notifications cancelled"));

    scheduler.advance(20); // the old banners' timers find nothing to do
    EXPECT_FALSE(service->showingBanner());
}

} // namespace

namespace {

// The service reads the preference and the achievements through its context, whoever gives it.
class FixedContext final : public vorela::NotificationContext {
public:
    // Answers from a plain public field, so a test can change the reply after the service has been
    // given the context.
    bool showNotifications() const override { return notificationsOn; }
    QList<Achievement> achievementList() const override { return achievements; }
    bool notificationsOn = true;
    QList<Achievement> achievements;
};

TEST_F(NotificationServiceTest, TheContextDecidesAboutDesktopNotificationsAndMilestones)
{
    Achievement master = firstFocus();
    master.title = QStringLiteral("Focus Master");
    master.unlocked = false;
    // Five of ten is exactly the 50% step, and the achievement is still locked, so one milestone
    // banner is due.
    master.progress = 5;
    master.target = 10;
    // The service is handed only the address of this object. Declared first, it is destroyed last
    // and outlives the service.
    FixedContext context;
    context.notificationsOn = false;
    context.achievements = {master};
    defaults.setBool(QStringLiteral("showNotifications"), true); // the context holds, not the store
    auto service = make();
    service->setContext(&context);

    service->sessionCompleted(TimerMode::focus, 1500, true);
    scheduler.runPending();
    EXPECT_TRUE(center.added().isEmpty());
    // The session's banner and the milestone's. The milestone comes second and is therefore first
    // in the list, while the desktop request is held back by the context.
    ASSERT_EQ(service->recentNotifications().size(), 2);
    EXPECT_EQ(service->recentNotifications().first().message,
              QStringLiteral("50% progress on Focus Master. Just 5 more to unlock!"));

    // Changed without calling setContext() again: the service asks the context anew for the next
    // event, so this period does post its request.
    context.notificationsOn = true;
    service->sessionCompleted(TimerMode::shortBreak, 300, true);
    scheduler.runPending();
    EXPECT_EQ(center.added().size(), 1);
}

} // namespace

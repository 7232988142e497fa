/*
 * Turns finished periods and unlocked achievements into two independent outputs: requests to the
 * desktop notifier and banners inside the application. Both report operations first move
 * themselves to the object's own thread, so the banner state needs no lock. A banner goes from
 * showBanner through presentBanner, which records it in the history and then either shows it or
 * queues it; a timer or the user dismisses it, and after a short pause showNextQueuedBanner takes
 * the next one. The five switches, the history and the latest unlock are kept in UserDefaults. The
 * history is written whenever it changes after loading, the switches only when saveSettings runs.
 */
#include "NotificationService.h"

#include "model/Json.h"
#include "model/StoredPreference.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QThread>

#include <cmath>
#include <limits>

namespace vorela {

namespace {
// Names under which values lie in UserDefaults. Changing one of these texts leaves the values
// users already have unread, and the switches then fall back to their defaults.
const QString kBannersKey = QStringLiteral("notification_banners");
const QString kMilestonesKey = QStringLiteral("notification_milestones");
const QString kAchievementsKey = QStringLiteral("notification_achievements");
const QString kStreaksKey = QStringLiteral("notification_streaks");
const QString kEncouragementKey = QStringLiteral("notification_encouragement");
const QString kRecentKey = QStringLiteral("recent_notifications");
const QString kRecentUnlockKey = QStringLiteral("recent_achievement_unlock");
const QString kRecentUnlockTimeKey = QStringLiteral("recent_achievement_time");
// These two are not storage keys: they travel inside a banner as the identifier of its action.
const QString kStartNextSession = QStringLiteral("start_next_session");
const QString kViewAchievements = QStringLiteral("view_achievements");

// Drops the fraction; none when the value has no integer (not finite, or beyond 64 bits).
std::optional<qint64> truncated(double value)
{
    // Needed for NaN above all: it compares false in both range checks below and would reach the
    // cast, which is undefined for it.
    if (!std::isfinite(value))
        return std::nullopt;
    // Rounds toward zero, so 4.7 gives 4 and -4.7 gives -4.
    const double whole = std::trunc(value);
    // 2^63 is exactly representable; everything below it converts.
    if (whole >= 9223372036854775808.0 || whole < -9223372036854775808.0)
        return std::nullopt;
    return static_cast<qint64>(whole);
}

QString achievementMessage(const Achievement& achievement)
{
    return achievement.icon + QLatin1Char(' ') + achievement.title + QStringLiteral(": ") + achievement.description;
}
} // namespace

NotificationService::NotificationService(QObject* parent)
    : NotificationService(SystemNotifier::current(), parent)
{
}

// Until the notifier answers the status request, permission counts as not granted and desktop
// notifications are dropped. Settings and history are loaded here, so both are in place before the
// first report can arrive.
NotificationService::NotificationService(SystemNotifier& center, QObject* parent)
    : QObject(parent)
    , m_center(center)
{
    // Only the full authorization grants permission; a provisional one counts as not granted. The
    // status is announced before the flag is updated, so a direct listener to
    // permissionStatusChanged still reads the previous permissionGranted.
    m_center.authorizationStatus(this, [this](NotificationAuthorizationStatus status) {
        m_permissionStatus = status;
        emit permissionStatusChanged();
        m_permissionGranted = status == NotificationAuthorizationStatus::authorized;
        emit permissionGrantedChanged();
    });
    loadSettings();
    loadRecentNotifications();
}

NotificationService::~NotificationService() = default;

// The object's thread is the one it lives in by Qt's rules, so this follows the object if it is
// moved.
bool NotificationService::onOwnThread() const
{
    return QThread::currentThread() == thread();
}

// --- the protocol ---

void NotificationService::sessionCompleted(TimerMode mode, qint64 duration, bool completed)
{
    // Off the object's thread the call queues itself with copies of its arguments and returns at
    // once. The second run happens on the right thread and passes this test. With this as the
    // context object, Qt drops the queued call if the service is destroyed first.
    if (!onOwnThread()) {
        QMetaObject::invokeMethod(
            this, [this, mode, duration, completed] { sessionCompleted(mode, duration, completed); },
            Qt::QueuedConnection);
        return;
    }
    // A period that was broken off leaves no trace here: no banner, no desktop notification, no
    // milestone check.
    if (!completed)
        return;
    const QString title = sessionCompleteTitle(mode);
    const QString message = sessionCompleteMessage(mode, duration);
    if (m_enableInAppBanners) {
        showBanner(NotificationBanner::make(NotificationBannerType::sessionComplete, title, message,
                                            Clock::current().now(), false,
                                            mode == TimerMode::focus ? QStringLiteral("Start Break")
                                                                     : QStringLiteral("Start Focus"),
                                            kStartNextSession));
    }
    // Sent whether or not in-app banners are enabled; permission and the system preference decide
    // instead. This title never carries the user's name, and both kinds of break share one text.
    scheduleTimerNotification(mode == TimerMode::focus ? QStringLiteral("Focus Session Complete! 🎯")
                                                       : QStringLiteral("Break Complete! ⚡"),
                              message, kNotificationDelaySeconds);
    // Runs after the completion banner has been posted, so that milestone banners are requested
    // behind it.
    if (mode == TimerMode::focus)
        checkMilestones();
}

void NotificationService::achievementUnlocked(const Achievement& achievement)
{
    // The statistics manager finds unlocks in its background work; everything here happens on
    // the main thread, where the banner state and the notification centre live.
    if (!onOwnThread()) {
        // The achievement is captured by value because the caller's reference may be gone by the
        // time the queued call runs.
        QMetaObject::invokeMethod(
            this, [this, achievement] { achievementUnlocked(achievement); }, Qt::QueuedConnection);
        return;
    }
    if (m_enableAchievementCelebrations) {
        showBanner(NotificationBanner::make(NotificationBannerType::achievementUnlocked, achievementTitle(),
                                            achievementMessage(achievement), Clock::current().now(), false,
                                            QStringLiteral("View Achievements"), kViewAchievements));
    }
    // The celebration switch governs the banner only. The desktop notification and the stored
    // record of the unlock follow even when it is off.
    scheduleAchievementNotification(achievement);
    recordAchievementUnlock(achievement);
}

// --- system notifications ---

bool NotificationService::systemNotificationsEnabled() const
{
    // Asked anew for each notification, so a changed preference takes effect with the next one.
    if (m_context)
        return m_context->showNotifications();
    // Not wired yet: the stored preference, which the settings manager would read.
    return storedFlag(QStringLiteral("showNotifications"), true);
}

void NotificationService::scheduleTimerNotification(const QString& title, const QString& body, double timeInterval)
{
    if (!m_permissionGranted) {
        Log::line(QStringLiteral("📢 Cannot schedule notification: Permission not granted"));
        return;
    }
    if (!systemNotificationsEnabled())
        return;
    NotificationRequest request;
    // A fresh id for every request keeps two timer notifications from sharing an identifier.
    request.identifier = QStringLiteral("timer_") + uuidString(QUuid::createUuid());
    request.title = title;
    request.body = body;
    request.categoryIdentifier = QStringLiteral("TIMER_COMPLETE");
    request.defaultSound = true;
    request.delay = timeInterval;
    // The result may arrive after this method has returned, hence the title captured by value. It
    // is only logged; a failed request is not repeated.
    m_center.add(request, this, [title](std::optional<QString> error) {
        if (error)
            Log::line(QStringLiteral("📢 Error scheduling timer notification: ") + *error);
        else
            Log::line(QStringLiteral("📢 Timer notification scheduled: ") + title);
    });
}

void NotificationService::scheduleAchievementNotification(const Achievement& achievement)
{
    if (!m_permissionGranted || !systemNotificationsEnabled())
        return;
    NotificationRequest request;
    // Built from the achievement's own id, so reporting the same achievement again yields the same
    // identifier, unlike the timer requests.
    request.identifier = QStringLiteral("achievement_") + uuidString(achievement.id);
    request.title = QStringLiteral("🎉 Achievement Unlocked!");
    request.body = achievementMessage(achievement);
    request.categoryIdentifier = QStringLiteral("ACHIEVEMENT_UNLOCKED");
    request.defaultSound = true;
    request.delay = kNotificationDelaySeconds;
    m_center.add(request, this, [title = achievement.title](std::optional<QString> error) {
        if (error)
            Log::line(QStringLiteral("📢 Error scheduling achievement notification: ") + *error);
        else
            Log::line(QStringLiteral("📢 Achievement notification scheduled: ") + title);
    });
}

QString NotificationService::sessionCompleteMessage(TimerMode mode, qint64 duration)
{
    switch (mode) {
    case TimerMode::focus:
        // Whole minutes, with the remainder dropped: 1500 seconds count as 25, 90 as 1, and
        // anything under 60 as 0.
        return QStringLiteral("You focused for %1. Time for a well-deserved break!")
            .arg(countWithUnit(duration / 60, QStringLiteral("minute"), QStringLiteral("minutes")));
    case TimerMode::shortBreak:
        return QStringLiteral("Short break complete. Ready to dive back into focused work?");
    case TimerMode::longBreak:
        return QStringLiteral("Long break complete. You're refreshed and ready for more productivity!");
    }
    // Reached only by a value outside the three modes.
    return {};
}

// A switch that was never stored counts as on. Going through the setters announces every value,
// and changes not yet saved are overwritten by the stored ones.
void NotificationService::loadSettings()
{
    setEnableInAppBanners(storedFlag(kBannersKey, true));
    setEnableMilestoneNotifications(storedFlag(kMilestonesKey, true));
    setEnableAchievementCelebrations(storedFlag(kAchievementsKey, true));
    setEnableStreakReminders(storedFlag(kStreaksKey, true));
    setEnableEncouragementMessages(storedFlag(kEncouragementKey, true));
}

// The setters change memory only; without this call a changed switch is lost when the application
// ends.
void NotificationService::saveSettings()
{
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setBool(kBannersKey, m_enableInAppBanners);
    defaults.setBool(kMilestonesKey, m_enableMilestoneNotifications);
    defaults.setBool(kAchievementsKey, m_enableAchievementCelebrations);
    defaults.setBool(kStreaksKey, m_enableStreakReminders);
    defaults.setBool(kEncouragementKey, m_enableEncouragementMessages);
}

// Empties the state directly and does not go through dismissBanner, which would start a pause and
// bring up the next banner. A pause already running is left to expire: it then finds an empty
// queue and merely ends. The five-second timer of a banner removed here finds nothing shown and
// does nothing.
void NotificationService::clearAllNotifications()
{
    m_recentNotifications.clear();
    emit recentNotificationsChanged();
    m_activeBanners.clear();
    emit activeBannersChanged();
    setCurrentBanner(std::nullopt);
    setShowingBanner(false);
    saveRecentNotifications();
    m_center.removeAllPendingRequests();
    m_center.removeAllDeliveredNotifications();
    Log::line(QStringLiteral("📢 All notifications cancelled"));
}

// --- banners ---

std::optional<QString> NotificationService::personalName() const
{
    // An empty name counts as none, otherwise a title would begin with a bare comma.
    if (m_userName && !m_userName->isEmpty())
        return m_userName;
    return std::nullopt;
}

QString NotificationService::sessionCompleteTitle(TimerMode mode) const
{
    const std::optional<QString> name = personalName();
    switch (mode) {
    case TimerMode::focus:
        return name ? *name + QStringLiteral(", great focus session! 🎯") : QStringLiteral("Focus Complete! 🎯");
    case TimerMode::shortBreak:
        return name ? *name + QStringLiteral(", refreshed and ready! ⚡") : QStringLiteral("Break Complete! ⚡");
    case TimerMode::longBreak:
        return name ? *name + QStringLiteral(", well-deserved break! 🌟") : QStringLiteral("Break Complete! ⚡");
    }
    return {};
}

QString NotificationService::achievementTitle() const
{
    const std::optional<QString> name = personalName();
    return name ? *name + QStringLiteral(", you've unlocked an achievement! 🏆")
                : QStringLiteral("Achievement Unlocked! 🏆");
}

// Each window starts at target times fraction and is one unit wide, so progress in whole steps of
// one lands in it once. With target 100 and progress 25, the window 10 to 11 fails and 25 to 26
// matches, giving 0.25. With target 25 the first window runs from 6.25 up to but not including
// 7.25, so progress 7 matches. A jump from 24 to 27 of 100 passes the mark unnoticed.
std::optional<double> NotificationService::milestoneFraction(const Achievement& achievement)
{
    if (achievement.unlocked)
        return std::nullopt;
    static const QList<double> kSmall{0.5, 0.8};
    static const QList<double> kMedium{0.25, 0.5, 0.75, 0.9};
    static const QList<double> kLarge{0.1, 0.25, 0.5, 0.75, 0.9};
    const double target = achievement.target;
    // A target that is not a number compares false everywhere and so takes the last row.
    const QList<double>& fractions = target <= 10 ? kSmall : target <= 50 ? kMedium : kLarge;
    // The rows ascend, so where windows overlap on small targets the lowest fraction wins: target
    // 1 with progress 1 fits both 0.5 and 0.8 and gives 0.5.
    for (double fraction : fractions) {
        const double low = target * fraction;
        if (low <= achievement.progress && achievement.progress < low + 1)
            return fraction;
    }
    return std::nullopt;
}

std::optional<QString> NotificationService::milestoneMessage(const Achievement& achievement, double fraction)
{
    // The fraction of what remains is dropped: target 10 with progress 7.5 reports 2 more.
    const std::optional<qint64> remaining = truncated(achievement.target - achievement.progress);
    const std::optional<qint64> percent = truncated(fraction * 100);
    if (!remaining || !percent)
        return std::nullopt;
    // Put together piece by piece: a title with "%1" in it must not take part in a substitution.
    return QString::number(*percent) + QStringLiteral("% progress on ") + achievement.title + QStringLiteral(". Just ")
        + QString::number(*remaining) + QStringLiteral(" more to unlock!");
}

// Several achievements may match after one focus period, and each gets its own banner. Only the
// milestone switch is consulted, not the one for in-app banners.
void NotificationService::checkMilestones()
{
    if (!m_context || !m_enableMilestoneNotifications)
        return;
    const QList<Achievement> achievements = m_context->achievementList();
    for (const Achievement& achievement : achievements) {
        if (const std::optional<double> fraction = milestoneFraction(achievement))
            showMilestoneBanner(achievement, *fraction);
    }
}

void NotificationService::showMilestoneBanner(const Achievement& achievement, double fraction)
{
    const std::optional<QString> message = milestoneMessage(achievement, fraction);
    if (!message)
        return;
    showBanner(NotificationBanner::make(NotificationBannerType::milestone, QStringLiteral("Milestone Reached! 🎯"),
                                        *message, Clock::current().now(), false, QStringLiteral("View Progress"),
                                        kViewAchievements));
}

// Even on the right thread the banner is posted, not presented directly, so callers finish their
// own work before any banner state changes or signals fire. Code that calls this must not expect
// currentBanner to be set on return.
void NotificationService::showBanner(const NotificationBanner& banner)
{
    if (onOwnThread()) {
        Scheduler::current().post(this, [this, banner] { presentBanner(banner); });
        return;
    }
    QMetaObject::invokeMethod(this, [this, banner] { presentBanner(banner); }, Qt::QueuedConnection);
}

// The history takes every banner on arrival, shown or waiting, newest first, so cutting the tail
// at the limit drops the oldest. The waiting queue has no such limit.
void NotificationService::presentBanner(const NotificationBanner& banner)
{
    m_recentNotifications.prepend(banner);
    if (m_recentNotifications.size() > kMaxRecentNotifications)
        m_recentNotifications.resize(kMaxRecentNotifications);
    emit recentNotificationsChanged();

    // A banner arriving in the pause after a dismissal waits too, so waiting banners keep
    // their order and each gets its full time.
    if (m_showingBanner || m_inGap) {
        m_activeBanners.append(banner);
        emit activeBannersChanged();
    } else {
        show(banner, false);
    }
    saveRecentNotifications();
}

void NotificationService::show(const NotificationBanner& banner, bool queued)
{
    // Set before setCurrentBanner because currentBannerChanged announces both properties; in the
    // other order a view would read the old value.
    m_currentBannerQueued = queued;
    setCurrentBanner(banner);
    setShowingBanner(true);
    // The id ties the timer to this one banner. If a banner is dismissed by hand after 2 seconds,
    // the next appears at 2.5; the first timer fires at 5, sees another id and leaves it alone
    // until its own time is up at 7.5.
    Scheduler::current().postAfter(kBannerSeconds, this, [this, id = banner.id] {
        if (m_showingBanner && m_currentBanner && m_currentBanner->id == id)
            dismissBanner();
    });
}

void NotificationService::dismissBanner(const QString& bannerId)
{
    if (!m_showingBanner || !m_currentBanner)
        return;
    // An empty id means whichever banner is shown. Text that is no valid id is treated as a
    // mismatch, not as empty.
    if (!bannerId.isEmpty()) {
        const std::optional<QUuid> id = parseUuid(bannerId);
        if (!id || *id != m_currentBanner->id)
            return;
    }
    // The flag falls before the banner is cleared, so a view can start hiding before the texts
    // vanish.
    setShowingBanner(false);
    m_currentBannerQueued = false;
    setCurrentBanner(std::nullopt);
    // The pause starts even when nothing waits; a banner arriving during it is queued and picked
    // up when it ends.
    m_inGap = true;
    // Keeps at most one pause timer pending, since an older one would end the new pause early.
    m_gapTask.cancel();
    m_gapTask = Scheduler::current().postAfter(kBannerGapSeconds, this, [this] { showNextQueuedBanner(); });
}

void NotificationService::showNextQueuedBanner()
{
    // Must come before the early return: if the flag stayed set with an empty queue, every later
    // banner would be queued and none shown.
    m_inGap = false;
    if (m_showingBanner || m_activeBanners.isEmpty())
        return;
    // Taken from the front, so the banner that has waited longest comes first.
    const NotificationBanner next = m_activeBanners.takeFirst();
    emit activeBannersChanged();
    show(next, true);
}

// Marks the entry in the history only; the shown and waiting banners are separate copies. An
// unknown id changes nothing, sends no signal and writes nothing.
void NotificationService::markAsRead(const QUuid& bannerId)
{
    for (NotificationBanner& banner : m_recentNotifications) {
        if (banner.id == bannerId) {
            banner.isRead = true;
            emit recentNotificationsChanged();
            saveRecentNotifications();
            return;
        }
    }
}

void NotificationService::markAsRead(const QString& bannerId)
{
    if (const std::optional<QUuid> id = parseUuid(bannerId))
        markAsRead(*id);
}

void NotificationService::loadRecentNotifications()
{
    const std::optional<UserDefaults::Value> stored = UserDefaults::standard().objectForKey(kRecentKey);
    // Nothing stored is the normal first run, so it is not logged as an error.
    if (!stored)
        return;
    QString error;
    std::optional<QList<NotificationBanner>> banners;
    // A value of the wrong type ends the same way as bytes that cannot be decoded: the error is
    // logged and the history starts empty.
    if (const QByteArray* bytes = std::get_if<QByteArray>(&*stored))
        banners = decodeJsonArray<NotificationBanner>(*bytes, &error);
    else
        error = QStringLiteral("the stored value is not data");
    if (!banners) {
        // The stored value stays until the next save replaces it with a valid list.
        Log::line(QStringLiteral("📢 Error loading recent notifications: ") + error);
        return;
    }
    // The comparison is strict, so a banner exactly seven days old is dropped. Age is checked here
    // alone, and the shortened list reaches storage only with the next save.
    const QDateTime cutoff = Clock::current().now().addSecs(-qint64(kHistorySeconds));
    QList<NotificationBanner> kept;
    for (const NotificationBanner& banner : *banners) {
        if (banner.timestamp > cutoff)
            kept.append(banner);
    }
    if (kept.size() > kMaxRecentNotifications)
        kept.resize(kMaxRecentNotifications);
    m_recentNotifications = std::move(kept);
    emit recentNotificationsChanged();
}

// If encoding fails, the list stored earlier stays as it was.
void NotificationService::saveRecentNotifications()
{
    if (const std::optional<QByteArray> bytes = encodeJsonArray(m_recentNotifications))
        UserDefaults::standard().setData(kRecentKey, *bytes);
}

// One pair of keys serves all achievements, so each unlock replaces the one before.
void NotificationService::recordAchievementUnlock(const Achievement& achievement)
{
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setString(kRecentUnlockKey, uuidString(achievement.id));
    // Stored as seconds since the Unix epoch with milliseconds as the fraction: 1500 ms becomes
    // 1.5.
    defaults.setDouble(kRecentUnlockTimeKey, double(Clock::current().now().toMSecsSinceEpoch()) / 1000.0);
}

// --- published state ---

void NotificationService::setShowingBanner(bool value)
{
    // The value is stored before the signal so that listeners read the new one. Like the other
    // setters here, it signals even when the value did not change.
    m_showingBanner = value;
    emit showingBannerChanged();
}

void NotificationService::setCurrentBanner(std::optional<NotificationBanner> banner)
{
    m_currentBanner = std::move(banner);
    emit currentBannerChanged();
}

// The property needs a banner even when none is shown, so an empty one stands in, built once on
// first use.
NotificationBanner NotificationService::shownBanner() const
{
    if (m_currentBanner)
        return *m_currentBanner;
    // The null id: a dismissal that a view holds on to can never match a banner.
    static const NotificationBanner none = [] {
        NotificationBanner banner;
        banner.id = QUuid();
        return banner;
    }();
    return none;
}

QVariantList NotificationService::recentNotificationsValue() const
{
    return toVariantList(m_recentNotifications);
}

QVariantList NotificationService::activeBannersValue() const
{
    return toVariantList(m_activeBanners);
}

void NotificationService::setEnableInAppBanners(bool value)
{
    m_enableInAppBanners = value;
    emit enableInAppBannersChanged();
}

void NotificationService::setEnableMilestoneNotifications(bool value)
{
    m_enableMilestoneNotifications = value;
    emit enableMilestoneNotificationsChanged();
}

void NotificationService::setEnableAchievementCelebrations(bool value)
{
    m_enableAchievementCelebrations = value;
    emit enableAchievementCelebrationsChanged();
}

void NotificationService::setEnableStreakReminders(bool value)
{
    m_enableStreakReminders = value;
    emit enableStreakRemindersChanged();
}

void NotificationService::setEnableEncouragementMessages(bool value)
{
    m_enableEncouragementMessages = value;
    emit enableEncouragementMessagesChanged();
}

} // namespace vorela

#pragma once

#include "model/Enums.h"
#include "model/Records.h"
#include "platform/Scheduler.h"
#include "platform/SystemNotifier.h"
#include "services/NotificationContext.h"
#include "services/NotificationServiceProtocol.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vorela {

// Tells the user that a period ended or an achievement unlocked: desktop notifications through
// the SystemNotifier, and the in-app banners (one shown at a time, the rest queued, a history of
// the last 20 kept for seven days). The application has one instance; the timer and the
// statistics manager report to it. Its state changes on the main thread only; the two report
// operations may be called from any thread.
class NotificationService : public QObject, public NotificationServiceProtocol
{
    Q_OBJECT
    QML_ELEMENT
    // The model's enumerations stay scoped here too: their cases (focus, ...) would clash.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    QML_UNCREATABLE("NotificationService is created by the application")

    Q_PROPERTY(bool permissionGranted READ permissionGranted NOTIFY permissionGrantedChanged)
    // "notDetermined", "denied", "authorized" or "provisional".
    Q_PROPERTY(QString permissionStatus READ permissionStatusName NOTIFY permissionStatusChanged)
    Q_PROPERTY(bool showingBanner READ showingBanner NOTIFY showingBannerChanged)
    // The banner on screen (notificationService.currentBanner.title, .hasAction, ...); while
    // showingBanner is false, a banner with no texts whose id names no banner.
    Q_PROPERTY(vorela::NotificationBanner currentBanner READ shownBanner NOTIFY currentBannerChanged)
    // Whether the banner on screen came from the queue, after a dismissal, where the view
    // animates its arrival; a banner shown at once (none was showing) is just there.
    Q_PROPERTY(bool currentBannerQueued READ currentBannerQueued NOTIFY currentBannerChanged)
    Q_PROPERTY(QVariantList recentNotifications READ recentNotificationsValue NOTIFY recentNotificationsChanged)
    Q_PROPERTY(QVariantList activeBanners READ activeBannersValue NOTIFY activeBannersChanged)
    // The five preferences; the settings page sets them and then calls saveSettings().
    Q_PROPERTY(bool enableInAppBanners READ enableInAppBanners WRITE setEnableInAppBanners NOTIFY enableInAppBannersChanged)
    Q_PROPERTY(bool enableMilestoneNotifications READ enableMilestoneNotifications WRITE setEnableMilestoneNotifications
                   NOTIFY enableMilestoneNotificationsChanged)
    Q_PROPERTY(bool enableAchievementCelebrations READ enableAchievementCelebrations
                   WRITE setEnableAchievementCelebrations NOTIFY enableAchievementCelebrationsChanged)
    Q_PROPERTY(bool enableStreakReminders READ enableStreakReminders WRITE setEnableStreakReminders
                   NOTIFY enableStreakRemindersChanged)
    Q_PROPERTY(bool enableEncouragementMessages READ enableEncouragementMessages WRITE setEnableEncouragementMessages
                   NOTIFY enableEncouragementMessagesChanged)

public:
    static constexpr int kMaxRecentNotifications = 20;
    static constexpr double kBannerSeconds = 5.0; // how long a banner stays
    static constexpr double kBannerGapSeconds = 0.5; // pause before the next waiting banner
    static constexpr double kHistorySeconds = 604800; // seven days
    static constexpr double kNotificationDelaySeconds = 0.1;

    // Takes SystemNotifier::current() as its notification centre.
    explicit NotificationService(QObject* parent = nullptr);
    explicit NotificationService(SystemNotifier& center, QObject* parent = nullptr);
    ~NotificationService() override;

    // NotificationServiceProtocol; callable from any thread.
    void sessionCompleted(TimerMode mode, qint64 duration, bool completed) override;
    void achievementUnlocked(const Achievement& achievement) override;

    static QString sessionCompleteMessage(TimerMode mode, qint64 duration);
    Q_INVOKABLE void loadSettings();
    Q_INVOKABLE void saveSettings();
    Q_INVOKABLE void clearAllNotifications();

    // The first milestone fraction whose window holds the achievement's progress; none for an
    // unlocked achievement, or when no fraction matches.
    static std::optional<double> milestoneFraction(const Achievement& achievement);
    // "50% progress on Focus Master. Just 5 more to unlock!"; none when a figure is not a
    // finite number that fits an integer.
    static std::optional<QString> milestoneMessage(const Achievement& achievement, double fraction);
    void showBanner(const NotificationBanner& banner); // any thread
    // Hides the banner on screen and brings the next waiting one 0.5 s later. Given a banner's
    // id (its text form), it acts only while that banner is the one shown; with nothing shown
    // it does nothing, so a late or repeated dismissal never takes down the banner after it.
    Q_INVOKABLE void dismissBanner(const QString& bannerId = QString());
    void markAsRead(const QUuid& bannerId);
    Q_INVOKABLE void markAsRead(const QString& bannerId);

    // Published state.
    bool permissionGranted() const { return m_permissionGranted; }
    NotificationAuthorizationStatus permissionStatus() const { return m_permissionStatus; }
    QString permissionStatusName() const { return toString(m_permissionStatus); }
    bool showingBanner() const { return m_showingBanner; }
    bool currentBannerQueued() const { return m_currentBannerQueued; }
    const std::optional<NotificationBanner>& currentBanner() const { return m_currentBanner; }
    const QList<NotificationBanner>& recentNotifications() const { return m_recentNotifications; }
    const QList<NotificationBanner>& activeBanners() const { return m_activeBanners; }
    NotificationBanner shownBanner() const;
    QVariantList recentNotificationsValue() const;
    QVariantList activeBannersValue() const;

    bool enableInAppBanners() const { return m_enableInAppBanners; }
    bool enableMilestoneNotifications() const { return m_enableMilestoneNotifications; }
    bool enableAchievementCelebrations() const { return m_enableAchievementCelebrations; }
    bool enableStreakReminders() const { return m_enableStreakReminders; }
    bool enableEncouragementMessages() const { return m_enableEncouragementMessages; }
    void setEnableInAppBanners(bool value);
    void setEnableMilestoneNotifications(bool value);
    void setEnableAchievementCelebrations(bool value);
    void setEnableStreakReminders(bool value);
    void setEnableEncouragementMessages(bool value);

    // Set by the start-up wiring. The context (the statistics manager) is not owned and must
    // outlive the service; without one there are no milestones, and the stored
    // "showNotifications" preference decides about desktop notifications.
    const std::optional<QString>& userName() const { return m_userName; }
    void setUserName(std::optional<QString> name) { m_userName = std::move(name); }
    NotificationContext* context() const { return m_context; }
    void setContext(NotificationContext* context) { m_context = context; }

signals:
    void permissionGrantedChanged();
    void permissionStatusChanged();
    void showingBannerChanged();
    void currentBannerChanged();
    void recentNotificationsChanged();
    void activeBannersChanged();
    void enableInAppBannersChanged();
    void enableMilestoneNotificationsChanged();
    void enableAchievementCelebrationsChanged();
    void enableStreakRemindersChanged();
    void enableEncouragementMessagesChanged();

private:
    bool onOwnThread() const;
    void scheduleTimerNotification(const QString& title, const QString& body, double timeInterval);
    void scheduleAchievementNotification(const Achievement& achievement);
    QString sessionCompleteTitle(TimerMode mode) const;
    QString achievementTitle() const;
    void checkMilestones();
    void showMilestoneBanner(const Achievement& achievement, double fraction);
    void presentBanner(const NotificationBanner& banner);
    void showNextQueuedBanner();
    void loadRecentNotifications();
    void saveRecentNotifications();
    void recordAchievementUnlock(const Achievement& achievement);
    // The "System Notifications" preference.
    bool systemNotificationsEnabled() const;
    std::optional<QString> personalName() const;
    void show(const NotificationBanner& banner, bool queued);
    void setShowingBanner(bool value);
    void setCurrentBanner(std::optional<NotificationBanner> banner);

    SystemNotifier& m_center;

    bool m_permissionGranted = false;
    NotificationAuthorizationStatus m_permissionStatus = NotificationAuthorizationStatus::notDetermined;
    bool m_showingBanner = false;
    std::optional<NotificationBanner> m_currentBanner;
    bool m_currentBannerQueued = false;
    QList<NotificationBanner> m_recentNotifications;
    QList<NotificationBanner> m_activeBanners;
    bool m_enableInAppBanners = true;
    bool m_enableMilestoneNotifications = true;
    bool m_enableAchievementCelebrations = true;
    bool m_enableStreakReminders = true;
    bool m_enableEncouragementMessages = true;

    std::optional<QString> m_userName;
    NotificationContext* m_context = nullptr;

    // Between a dismissal and the next waiting banner: banners arriving then wait their turn.
    bool m_inGap = false;
    ScheduledTask m_gapTask;
};

} // namespace vorela

#pragma once

// The model's value records. Plain copyable values, safe to copy across threads; members are
// public and in their JSON/declaration order, so designated initialisers work:
//   FocusSession s{.id = ..., .startedAt = ..., .duration = 1500, .mode = TimerMode::focus};
// Each record has toJson() (no value when a number is not finite or a date invalid),
// static fromJson(object, &error) (strict; see model/Json.h) and toVariantMap() for QML.
// Dates are UTC instants (QDateTime); in JSON, seconds since 2001-01-01 UTC.
// The records the views show (StatsSummary, Achievement, NotificationBanner) are gadgets with
// read-only properties, registered for QML by the engine module (statsSummary, achievement,
// notificationBanner); Q_GADGET declares nothing per object, so they stay aggregates.

#include "model/Enums.h"
#include "model/Json.h"
#include "model/SessionConfiguration.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace vorela {

// One recorded timer period.
struct FocusSession {
    QString id{}; // text form of a UUID, kept as given
    QDateTime startedAt{};
    std::optional<QDateTime> endedAt{};
    qint64 duration = 0; // whole seconds
    bool completed = false;
    TimerMode mode = TimerMode::focus;
    std::optional<QString> notes{};

    std::optional<QJsonObject> toJson() const;
    static std::optional<FocusSession> fromJson(const QJsonObject& object, QString* error = nullptr);
    QVariantMap toVariantMap() const;
};

// Statistics of one period; computed, never stored.
struct StatsSummary {
    Q_GADGET
    Q_PROPERTY(qint64 totalSessions MEMBER totalSessions CONSTANT)
    Q_PROPERTY(qint64 totalFocusTime MEMBER totalFocusTime CONSTANT)
    Q_PROPERTY(qint64 completedSessions MEMBER completedSessions CONSTANT)
    Q_PROPERTY(double completionRate MEMBER completionRate CONSTANT)
    Q_PROPERTY(qint64 averageSessionLength MEMBER averageSessionLength CONSTANT)
    Q_PROPERTY(qint64 currentStreak MEMBER currentStreak CONSTANT)
    Q_PROPERTY(qint64 bestStreak MEMBER bestStreak CONSTANT)
    Q_PROPERTY(qint64 totalTasksCompleted MEMBER totalTasksCompleted CONSTANT)

public:
    qint64 totalSessions = 0;
    qint64 totalFocusTime = 0; // minutes
    qint64 completedSessions = 0;
    double completionRate = 0; // percent, 0..100
    qint64 averageSessionLength = 0; // minutes
    qint64 currentStreak = 0; // days
    qint64 bestStreak = 0; // days
    qint64 totalTasksCompleted = 0;

    std::optional<QJsonObject> toJson() const;
    static std::optional<StatsSummary> fromJson(const QJsonObject& object, QString* error = nullptr);
    QVariantMap toVariantMap() const;
};

// One day's bucket of the statistics chart.
struct ChartData {
    QUuid id = QUuid::createUuid();
    QString day{}; // label, "MMM d"
    qint64 focusMinutes = 0;
    qint64 sessions = 0;
    QDateTime date{};

    std::optional<QJsonObject> toJson() const;
    static std::optional<ChartData> fromJson(const QJsonObject& object, QString* error = nullptr);
    QVariantMap toVariantMap() const;
};

struct Achievement {
    Q_GADGET
    // The id's text form, as QML has no UUIDs.
    Q_PROPERTY(QString achievementId READ idText CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(vorela::AchievementType type MEMBER type CONSTANT)
    Q_PROPERTY(double progress MEMBER progress CONSTANT)
    Q_PROPERTY(double target MEMBER target CONSTANT)
    Q_PROPERTY(bool unlocked MEMBER unlocked CONSTANT)
    // An invalid date while there is none.
    Q_PROPERTY(QDateTime unlockedDate READ unlockedDateOrInvalid CONSTANT)

public:
    using AchievementType = vorela::AchievementType;

    QUuid id{};
    QString title{};
    QString description{};
    QString icon{}; // short text shown as the icon, an emoji in the defaults
    AchievementType type = AchievementType::totalFocusTime;
    double progress = 0; // in the unit of target
    double target = 0;
    bool unlocked = false;
    std::optional<QDateTime> unlockedDate{};

    QString idText() const;
    QDateTime unlockedDateOrInvalid() const { return unlockedDate.value_or(QDateTime()); }
    bool operator==(const Achievement&) const = default;

    std::optional<QJsonObject> toJson() const;
    static std::optional<Achievement> fromJson(const QJsonObject& object, QString* error = nullptr);
    QVariantMap toVariantMap() const;
};

// An in-app banner. Every banner value gets a fresh id when made, and reading one from JSON
// gives another fresh id (the stored "id" is written but never read back).
struct NotificationBanner {
    Q_GADGET
    // The id's text form, the one NotificationService.dismissBanner(id) takes.
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(vorela::NotificationBannerType type MEMBER type CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QDateTime timestamp MEMBER timestamp CONSTANT)
    Q_PROPERTY(bool isRead MEMBER isRead CONSTANT)
    // Empty while absent.
    Q_PROPERTY(QString actionText READ actionTextOrEmpty CONSTANT)
    Q_PROPERTY(QString actionIdentifier READ actionIdentifierOrEmpty CONSTANT)
    // Both action texts are present: the banner offers its action.
    Q_PROPERTY(bool hasAction READ hasAction CONSTANT)

public:
    QUuid id = QUuid::createUuid();
    NotificationBannerType type = NotificationBannerType::sessionComplete;
    QString title{};
    QString message{};
    QDateTime timestamp{};
    bool isRead = false;
    std::optional<QString> actionText{};
    std::optional<QString> actionIdentifier{};

    // Every member but id, which is generated.
    static NotificationBanner make(NotificationBannerType type, QString title, QString message, QDateTime timestamp,
                                   bool isRead = false, std::optional<QString> actionText = std::nullopt,
                                   std::optional<QString> actionIdentifier = std::nullopt);

    QString idText() const;
    QString actionTextOrEmpty() const { return actionText.value_or(QString()); }
    QString actionIdentifierOrEmpty() const { return actionIdentifier.value_or(QString()); }
    bool hasAction() const { return actionText.has_value() && actionIdentifier.has_value(); }

    std::optional<QJsonObject> toJson() const;
    static std::optional<NotificationBanner> fromJson(const QJsonObject& object, QString* error = nullptr);
    QVariantMap toVariantMap() const;
};

// The settings record of the settings table; nothing in the running program builds one.
// Defaults follow the preferences' own defaults.
struct AppSettings {
    SessionConfiguration sessionConfiguration{};
    bool autoStartTimer = true;
    bool soundEnabled = true;
    qint64 soundVolume = 70;
    SoundOption selectedSound = SoundOption::sparkle;
    bool notificationsEnabled = true;
    bool showNotifications = true;
    AppTheme theme = AppTheme::dark;
    bool disableAnimations = false;
    bool clearMode = false;
    bool showShareButton = true;
    bool use24HourFormat = false;
    bool showGreetings = true;
    bool showDynamicGreetings = true;
    bool showQuotes = true;
    bool enablePersonalizedQuotes = false;
    QList<QuoteCategory> selectedQuoteCategories = defaultQuoteCategories();
    qint64 quoteRefreshInterval = 5;
    StatsPeriod displayPeriod = StatsPeriod::week;
    bool showStreak = true;
    bool showAchievements = true;
    bool showTotalTime = false;
    bool showCompletionRate = false;
    bool showAverageSessionLength = false;
    bool enableNotificationsForAchievements = false;
    VisualizationType visualizationType = VisualizationType::bar;
    bool showTimerInMenuBar = true;
    bool showNotificationsInMenuBar = true;
    bool preventScreenSleep = false;
    bool showTimeInTitle = false;
    bool minimizeToTray = false;
    bool enableInAppBanners = true;
    bool enableMilestoneNotifications = true;
    bool enableAchievementCelebrations = true;
    bool enableStreakReminders = true;
    bool enableEncouragementMessages = true;

    // motivation, focus, productivity
    static QList<QuoteCategory> defaultQuoteCategories();

    std::optional<QJsonObject> toJson() const;
    static std::optional<AppSettings> fromJson(const QJsonObject& object, QString* error = nullptr);
    QVariantMap toVariantMap() const;
};

// A list of records as QML reads it: one map per record, in order.
template <typename T>
QVariantList toVariantList(const QList<T>& records)
{
    QVariantList list;
    list.reserve(records.size());
    for (const T& record : records)
        list.append(record.toVariantMap());
    return list;
}

} // namespace vorela

#pragma once

// The model's value records. Plain copyable values, safe to copy across threads; members are
// public and in their JSON/declaration order, so designated initialisers work:
//   FocusSession s{.id = ..., .startedAt = ..., .duration = 1500, .mode = TimerMode::focus};
// Each record has toJson() (no value when a number is not finite or a date invalid),
// static fromJson(object, &error) (strict; see model/Json.h) and toVariantMap() for QML.
// Dates are UTC instants (QDateTime); in JSON, seconds since 2001-01-01 UTC.

#include "model/Enums.h"
#include "model/Json.h"
#include "model/SessionConfiguration.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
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

    std::optional<QJsonObject> toJson() const;
    static std::optional<Achievement> fromJson(const QJsonObject& object, QString* error = nullptr);
    QVariantMap toVariantMap() const;
};

// An in-app banner. Every banner value gets a fresh id when made, and reading one from JSON
// gives another fresh id (the stored "id" is written but never read back).
struct NotificationBanner {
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

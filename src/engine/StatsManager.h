#pragma once

#include "engine/AchievementListModel.h"
#include "model/Enums.h"
#include "model/Records.h"
#include "services/NotificationContext.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "engine/SettingsManager.h"
#include "platform/Scheduler.h"

#include <functional>
#include <optional>

namespace vorela {

class Clock;
class DatabaseManager;
class NotificationServiceProtocol;

// Everything known about past focus periods: the sessions, summary and chart of the display
// period, the achievements, and the preferences (it owns the one SettingsManager). Database
// work of loads and recordings runs on the background queue; published state changes only on
// the main thread. It is the notification service's context.
class StatsManager : public QObject, public NotificationContext
{
    Q_OBJECT
    QML_ELEMENT
    // The model's enumerations stay scoped here too: their cases (focus, ...) would clash.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    QML_UNCREATABLE("StatsManager is created by the application")

    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QVariantList sessions READ sessionsForQml NOTIFY sessionsChanged)
    // statsManager.summary.currentStreak, .totalFocusTime, ...
    Q_PROPERTY(vorela::StatsSummary summary READ summary NOTIFY summaryChanged)
    Q_PROPERTY(QVariantList chartData READ chartDataForQml NOTIFY chartDataChanged)
    Q_PROPERTY(vorela::SettingsManager* settingsManager READ settingsManager CONSTANT)
    // A list model: statsManager.achievements.count, .get(row), roles achievementId, title, ...
    Q_PROPERTY(vorela::AchievementListModel* achievements READ achievements CONSTANT)
    Q_PROPERTY(QVariantList todaySessions READ todaySessionsForQml NOTIFY sessionsChanged)
    Q_PROPERTY(qint64 todayFocusSessionCount READ todayFocusSessionCount NOTIFY sessionsChanged)
    Q_PROPERTY(QString streakText READ streakText NOTIFY summaryChanged)

public:
    // On the process-wide database.
    explicit StatsManager(QObject* parent = nullptr);
    // On a given database, which must outlive every load and recording this manager starts.
    explicit StatsManager(DatabaseManager& database, QObject* parent = nullptr);
    ~StatsManager() override;

    bool isLoading() const { return m_isLoading; }
    const QList<FocusSession>& sessions() const { return m_sessions; }
    const StatsSummary& summary() const { return m_summary; }
    const QList<ChartData>& chartData() const { return m_chartData; }
    SettingsManager* settingsManager() const { return m_settingsManager; }
    AchievementListModel* achievements() const { return m_achievements; }
    // The same achievements as a list, in the store's order (by title).
    QList<Achievement> achievementList() const override { return m_achievements->list(); }
    // The settings manager's "System Notifications" preference.
    bool showNotifications() const override;

    // Where unlocks are reported: the application's notification service, set by the start-up
    // wiring. Not owned; without one, unlocks are only logged.
    NotificationServiceProtocol* notificationService() const { return m_notificationService; }
    void setNotificationService(NotificationServiceProtocol* service) { m_notificationService = service; }

    // Reloads sessions, summary and chart for the period in the background. When loads overlap
    // only the newest one publishes. A value that is no period is ignored.
    Q_INVOKABLE void loadStats(vorela::StatsPeriod period);

    // A new session identifier; its start time becomes the start of the recorded session.
    QString startSession(TimerMode mode);
    // Saves one finished session, updates the achievements and reloads the statistics. Called
    // on the main thread, which takes the copies; the database work runs in the background.
    // `onSaved`, when given, runs on the main thread with the save's outcome.
    void recordSession(const QString& sessionId, qint64 duration, bool completed, TimerMode mode,
                       std::function<void(bool saved)> onSaved = {});

    QList<FocusSession> todaySessions() const;
    qint64 todayFocusSessionCount() const;
    QString streakText() const;

    Q_INVOKABLE void updateSoundVolume(double volume);
    Q_INVOKABLE void updateSelectedSound(const QString& name);

    // Achievements.
    Q_INVOKABLE void loadAchievements();
    Q_INVOKABLE void printAchievementsDebugInfo() const;

    static QList<Achievement> defaultAchievements();
    // The progress an achievement of the type has after a reported value: added for focus time,
    // sessions and marathon, replaced for streak and consistency, the larger of the two for the
    // rest. A value that is not a finite number leaves the progress as it is.
    static double progressAfter(AchievementType type, double progress, double value);
    // The streak rule on a given list: consecutive calendar days ending today with at least one
    // completed focus session.
    static qint64 focusStreak(const QList<FocusSession>& sessions, const Clock& clock);

    // True once a load has been published that was asked for after every recording handed over
    // so far had finished: the list then holds every period recorded until now.
    bool isSessionListCurrent() const { return m_hasPublished && !m_listStale; }

    QVariantList sessionsForQml() const;
    QVariantList chartDataForQml() const;
    QVariantList todaySessionsForQml() const;

signals:
    void isLoadingChanged();
    void sessionsChanged();
    void summaryChanged();
    void chartDataChanged();
    // After a load's results have been published.
    void statsPublished();
    // Today is another day, or its bounds moved (local midnight; a jump of the clock or of its
    // zone): today's figures are being taken afresh, and the reload is under way.
    void todayChanged();

private:
    bool readAchievements(); // false when the read failed
    void initializeDefaultAchievements();
    void setIsLoading(bool value);
    void publishAchievementChanges(const QList<Achievement>& changed, const QList<Achievement>& unlocked);
    void watchTheDay();
    void armDayTask();
    void onDayTask();
    void refreshToday();

    DatabaseManager* m_database = nullptr;
    bool m_isLoading = false;
    QList<FocusSession> m_sessions;
    StatsSummary m_summary;
    QList<ChartData> m_chartData;
    SettingsManager* m_settingsManager = nullptr;
    AchievementListModel* m_achievements = nullptr; // owned as a child
    NotificationServiceProtocol* m_notificationService = nullptr;
    std::optional<QString> m_currentSessionId;
    std::optional<QDateTime> m_sessionStartTime;

    quint64 m_loadGeneration = 0;
    int m_recordingsInFlight = 0;
    quint64 m_staleMark = 0; // counts recordings handed over
    bool m_hasPublished = false;
    bool m_listStale = false;

    QDate m_today;
    ScheduledTask m_dayTask; // due at the next local midnight
};

} // namespace vorela

#pragma once

#include "engine/StatsManager.h" // QPointer needs the complete type
#include "model/Enums.h"
#include "model/SessionConfiguration.h"
#include "platform/Scheduler.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vorela {

class AnalyticsServiceProtocol;
class AudioServiceProtocol;
class NotificationServiceProtocol;

// The countdown engine: the period on display, the seconds left, the run state, the session
// configuration and today's count of completed focus periods, with the controls the views call.
// Collaborators are optional; a step that needs an absent one is skipped.
class TimerManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The model's enumerations stay scoped here too: their cases (focus, ...) would clash.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    QML_UNCREATABLE("TimerManager is created by the application")

    // Writing one of these from QML only assigns and notifies: it starts, stops and stores nothing.
    Q_PROPERTY(qint64 timeRemaining READ timeRemaining WRITE setTimeRemaining NOTIFY timeRemainingChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    Q_PROPERTY(bool isPaused READ isPaused WRITE setIsPaused NOTIFY isPausedChanged)
    Q_PROPERTY(vorela::TimerMode currentMode READ currentMode WRITE setCurrentMode NOTIFY currentModeChanged)
    Q_PROPERTY(qint64 totalDuration READ totalDuration WRITE setTotalDuration NOTIFY totalDurationChanged)
    Q_PROPERTY(QVariantMap sessionConfiguration READ sessionConfigurationMap WRITE setSessionConfigurationMap
                   NOTIFY sessionConfigurationChanged)
    Q_PROPERTY(qint64 sessionsCompleted READ sessionsCompleted WRITE setSessionsCompleted NOTIFY sessionsCompletedChanged)

    // "FOCUS", "SHORT BREAK", "LONG BREAK".
    Q_PROPERTY(QString currentModeLabel READ currentModeLabel NOTIFY currentModeChanged)
    Q_PROPERTY(QString formattedTime READ formattedTime NOTIFY timeRemainingChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(qint64 focusDurationSeconds READ focusDurationSeconds NOTIFY sessionConfigurationChanged)
    Q_PROPERTY(qint64 shortBreakDurationSeconds READ shortBreakDurationSeconds NOTIFY sessionConfigurationChanged)
    Q_PROPERTY(qint64 longBreakDurationSeconds READ longBreakDurationSeconds NOTIFY sessionConfigurationChanged)

public:
    static constexpr double skipDebounceInterval = 0.5;

    explicit TimerManager(QObject* parent = nullptr);
    ~TimerManager() override;

    // Published state.
    qint64 timeRemaining() const { return m_timeRemaining; }
    void setTimeRemaining(qint64 seconds);
    bool isActive() const { return m_isActive; }
    void setIsActive(bool value);
    bool isPaused() const { return m_isPaused; }
    void setIsPaused(bool value);
    TimerMode currentMode() const { return m_currentMode; }
    void setCurrentMode(TimerMode mode); // a value that is no mode is ignored
    QString currentModeLabel() const { return displayName(m_currentMode); }
    qint64 totalDuration() const { return m_totalDuration; }
    void setTotalDuration(qint64 seconds);
    const SessionConfiguration& sessionConfiguration() const { return m_sessionConfiguration; }
    void setSessionConfiguration(const SessionConfiguration& configuration);
    QVariantMap sessionConfigurationMap() const { return m_sessionConfiguration.toVariantMap(); }
    // A map that is no whole configuration (a key missing, a value of the wrong kind) is ignored.
    void setSessionConfigurationMap(const QVariantMap& map);
    qint64 sessionsCompleted() const { return m_sessionsCompleted; }
    void setSessionsCompleted(qint64 count);

    QString formattedTime() const;
    double progress() const;
    qint64 focusDurationSeconds() const;
    qint64 shortBreakDurationSeconds() const;
    qint64 longBreakDurationSeconds() const;

    // Collaborators, filled by the start-up wiring. Not owned.
    StatsManager* statsManager() const { return m_statsManager; }
    void setStatsManager(StatsManager* statsManager);
    AudioServiceProtocol* audioService() const { return m_audioService; }
    void setAudioService(AudioServiceProtocol* service) { m_audioService = service; }
    NotificationServiceProtocol* notificationService() const { return m_notificationService; }
    void setNotificationService(NotificationServiceProtocol* service) { m_notificationService = service; }
    AnalyticsServiceProtocol* analyticsService() const { return m_analyticsService; }
    void setAnalyticsService(AnalyticsServiceProtocol* service) { m_analyticsService = service; }

    // Controls.
    Q_INVOKABLE void startTimer();
    Q_INVOKABLE void pauseTimer();
    Q_INVOKABLE void resumeTimer();
    Q_INVOKABLE void toggleTimer();
    Q_INVOKABLE void resetTimer();
    Q_INVOKABLE void skipTimer();
    // A value that is no mode is ignored.
    Q_INVOKABLE void setMode(vorela::TimerMode mode);
    Q_INVOKABLE void updateDuration(vorela::TimerMode mode, qint64 minutes);

    // Today's count from the statistics, once they hold every period completed so far.
    Q_INVOKABLE void syncSessionCount();

signals:
    void timeRemainingChanged();
    void isActiveChanged();
    void isPausedChanged();
    void currentModeChanged();
    void totalDurationChanged();
    void sessionConfigurationChanged();
    void sessionsCompletedChanged();
    void progressChanged();

private:
    // The cycle.
    void startTimerInstance();
    void stopTimerInstance();
    void tick();
    void completeTimer();
    void advanceCycle();
    TimerMode determineNextMode(bool afterCompletion);
    bool shouldAutoStartNext() const;
    void startSession();
    void endSession(bool completed);
    void playCompletionSound();
    void saveConfiguration();
    void loadConfiguration();

    qint64 configuredSeconds(TimerMode mode) const;
    void onStatsPublished();

    qint64 m_timeRemaining = 0;
    bool m_isActive = false;
    bool m_isPaused = false;
    TimerMode m_currentMode = TimerMode::focus;
    qint64 m_totalDuration = 0;
    SessionConfiguration m_sessionConfiguration{};
    qint64 m_sessionsCompleted = 0;

    QPointer<StatsManager> m_statsManager;
    AudioServiceProtocol* m_audioService = nullptr;
    AnalyticsServiceProtocol* m_analyticsService = nullptr;
    NotificationServiceProtocol* m_notificationService = nullptr;
    QMetaObject::Connection m_statsConnection;
    QMetaObject::Connection m_dayConnection;

    std::optional<ScheduledTask> m_timer;
    std::optional<QString> m_currentSessionId;
    std::optional<QDateTime> m_sessionStartTime;
    bool m_isSkipping = false;
    // A sync was asked for while the statistics were still catching up.
    bool m_syncWaiting = false;
};

} // namespace vorela

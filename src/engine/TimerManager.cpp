/*
 * Runs a focus/break countdown as a state machine driven by a repeating one-second task. The
 * controls set the active and paused flags, open or close a session and create or cancel the task;
 * each tick lowers the seconds left, and the tick that finds none left closes the session,
 * notifies, plays the sound and moves to the next period. Finished focus periods go to the
 * statistics manager, whose count for today later replaces the locally raised one. Steps that
 * report on the ended period must run before the mode changes, because they read the current mode.
 * Only the configuration is stored; the run state starts afresh.
 */
#include "engine/TimerManager.h"

#include "engine/SettingsManager.h"
#include "engine/StatsManager.h"
#include "model/Json.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "services/AnalyticsServiceProtocol.h"
#include "services/AudioServiceProtocol.h"
#include "services/NotificationServiceProtocol.h"

#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorela {

namespace {

// Shared by saveConfiguration and loadConfiguration; changing it would leave configurations
// already stored under the old key unread.
const QString kConfigurationKey = QStringLiteral("sessionConfiguration");

// 2^63: the first double that no longer fits a signed 64-bit integer.
constexpr double kInt64Limit = 9223372036854775808.0;

// Whole seconds of a duration, fraction dropped; out-of-range values are clamped so that
// nothing ever converts undefinedly (a loaded configuration never holds such values).
qint64 wholeSeconds(double seconds)
{
    // NaN compares false with everything, so it would slip past both range checks below and reach
    // the cast.
    if (std::isnan(seconds))
        return 0;
    // The upper test includes the limit, since 2^63 itself does not fit, while the lower one
    // excludes it, since -2^63 is exactly the smallest qint64.
    if (seconds >= kInt64Limit)
        return std::numeric_limits<qint64>::max();
    if (seconds < -kInt64Limit)
        return std::numeric_limits<qint64>::min();
    // The cast truncates toward zero: 1499.9 becomes 1499.
    return static_cast<qint64>(seconds);
}

// Zero passes: such a period completes on its first tick. Negative, infinite and NaN lengths fail,
// as does anything from 2^63 up, so wholeSeconds never has to clamp a length accepted here.
bool canBeSetUp(double seconds)
{
    return std::isfinite(seconds) && seconds >= 0 && seconds < kInt64Limit;
}

// A configuration that cannot be turned into periods is treated like one that does not decode.
bool isUsable(const SessionConfiguration& configuration)
{
    // One bad length rejects the whole configuration, so stored and default lengths are never
    // mixed.
    return canBeSetUp(configuration.focusDuration) && canBeSetUp(configuration.shortBreakDuration)
        && canBeSetUp(configuration.longBreakDuration);
}

} // namespace

// Starts from a stopped 25-minute focus period, then lets loadConfiguration replace these figures
// with the configured focus length. The load comes last because it sets the same fields.
TimerManager::TimerManager(QObject* parent)
    : QObject(parent)
{
    setTimeRemaining(1500);
    setTotalDuration(1500);
    setIsActive(false);
    setIsPaused(false);
    setCurrentMode(TimerMode::focus);
    loadConfiguration();
}

TimerManager::~TimerManager()
{
    // The repeating task's callback captures this object, so it is cancelled before the members go
    // away.
    if (m_timer)
        m_timer->cancel();
}

// Progress is derived from the time left and the total, so both setters announce it as well. Like
// the other setters here, this one emits even when the value is unchanged.
void TimerManager::setTimeRemaining(qint64 seconds)
{
    m_timeRemaining = seconds;
    emit timeRemainingChanged();
    emit progressChanged();
}

void TimerManager::setIsActive(bool value)
{
    m_isActive = value;
    emit isActiveChanged();
}

void TimerManager::setIsPaused(bool value)
{
    m_isPaused = value;
    emit isPausedChanged();
}

void TimerManager::setCurrentMode(TimerMode mode)
{
    // Keeps the stored mode one of the enumeration's cases, which the switches and name lookups on
    // it rely on.
    if (!isCase(mode))
        return;
    m_currentMode = mode;
    emit currentModeChanged();
}

void TimerManager::setTotalDuration(qint64 seconds)
{
    m_totalDuration = seconds;
    emit totalDurationChanged();
    emit progressChanged();
}

void TimerManager::setSessionConfiguration(const SessionConfiguration& configuration)
{
    m_sessionConfiguration = configuration;
    emit sessionConfigurationChanged();
}

// Replaces the configuration in memory only: the running countdown keeps its length and nothing is
// written to the user defaults, unlike updateDuration.
void TimerManager::setSessionConfigurationMap(const QVariantMap& map)
{
    if (const std::optional<SessionConfiguration> configuration =
            SessionConfiguration::fromJson(QJsonObject::fromVariantMap(map)))
        setSessionConfiguration(*configuration);
}

void TimerManager::setSessionsCompleted(qint64 count)
{
    m_sessionsCompleted = count;
    emit sessionsCompletedChanged();
}

QString TimerManager::formattedTime() const
{
    // Minutes are not split into hours: 65 seconds give "1:05" and 5400 give "90:00".
    return QString::asprintf("%lld:%02lld", static_cast<long long>(m_timeRemaining / 60),
                             static_cast<long long>(m_timeRemaining % 60));
}

double TimerManager::progress() const
{
    // Guards the division below against a zero total, such as a period configured with no length.
    if (m_totalDuration < 1)
        return 0;
    // In doubles: the difference of two 64-bit values can overflow as an integer.
    const double total = static_cast<double>(m_totalDuration);
    // The elapsed share: with a total of 1500 and 1200 left, (1500 - 1200) / 1500 = 0.2.
    return (total - static_cast<double>(m_timeRemaining)) / total;
}

qint64 TimerManager::focusDurationSeconds() const
{
    return wholeSeconds(m_sessionConfiguration.focusDuration);
}

qint64 TimerManager::shortBreakDurationSeconds() const
{
    return wholeSeconds(m_sessionConfiguration.shortBreakDuration);
}

qint64 TimerManager::longBreakDurationSeconds() const
{
    return wholeSeconds(m_sessionConfiguration.longBreakDuration);
}

qint64 TimerManager::configuredSeconds(TimerMode mode) const
{
    switch (mode) {
    case TimerMode::focus:
        return focusDurationSeconds();
    case TimerMode::shortBreak:
        return shortBreakDurationSeconds();
    case TimerMode::longBreak:
        return longBreakDurationSeconds();
    }
    // Reached only by a value outside the enumeration; the focus length keeps the result defined.
    return focusDurationSeconds();
}

void TimerManager::setStatsManager(StatsManager* statsManager)
{
    // The old manager is disconnected first, so that its publications can no longer change the
    // count and setting the same manager twice does not double the calls.
    if (m_statsConnection)
        disconnect(m_statsConnection);
    if (m_dayConnection)
        disconnect(m_dayConnection);
    m_statsManager = statsManager;
    if (statsManager) {
        m_statsConnection = connect(statsManager, &StatsManager::statsPublished, this, &TimerManager::onStatsPublished);
        // Yesterday's count is no count for today.
        m_dayConnection = connect(statsManager, &StatsManager::todayChanged, this, &TimerManager::syncSessionCount);
    }
}

// ---- Controls -------------------------------------------------------------------------------

void TimerManager::startTimer()
{
    Log::line(QStringLiteral("🟢 StartTimer called - isActive: %1, isPaused: %2")
                  .arg(formatBool(m_isActive), formatBool(m_isPaused)));
    // A paused period is continued, not begun again: returning here keeps its session identifier
    // and start time and reports no second start to analytics.
    if (m_isPaused) {
        resumeTimer();
        return;
    }
    if (m_isActive) {
        Log::line(QStringLiteral("⚠️ Timer already active, ignoring start request"));
        return;
    }
    setIsActive(true);
    setIsPaused(false);
    startSession();
    startTimerInstance();
    if (m_analyticsService)
        m_analyticsService->trackSessionStart(m_currentMode);
    Log::line(QStringLiteral("✅ Timer started: %1").arg(displayName(m_currentMode)));
}

// Running means active and not paused; paused means the reverse of both flags. The session stays
// open, so a resume continues it and the pause counts towards its recorded duration.
void TimerManager::pauseTimer()
{
    Log::line(QStringLiteral("🟡 PauseTimer called - isActive: %1, isPaused: %2")
                  .arg(formatBool(m_isActive), formatBool(m_isPaused)));
    if (m_isActive && !m_isPaused) {
        setIsActive(false);
        setIsPaused(true);
        stopTimerInstance();
        if (m_statsManager)
            Log::line(QStringLiteral("⏸️ Session paused"));
        Log::line(QStringLiteral("✅ Timer paused"));
    } else {
        Log::line(QStringLiteral("⚠️ Timer not in pausable state"));
    }
}

void TimerManager::resumeTimer()
{
    Log::line(QStringLiteral("🔵 ResumeTimer called - isActive: %1, isPaused: %2")
                  .arg(formatBool(m_isActive), formatBool(m_isPaused)));
    if (m_isPaused) {
        setIsActive(true);
        setIsPaused(false);
        // An ordinary pause leaves its session open. None is open after a skip while paused, since
        // skipTimer closes the old one and leaves the new period without one, so it begins here.
        if (!m_currentSessionId)
            startSession();
        startTimerInstance();
        Log::line(QStringLiteral("✅ Timer resumed"));
    } else {
        Log::line(QStringLiteral("⚠️ Timer not paused, cannot resume"));
    }
}

void TimerManager::toggleTimer()
{
    Log::line(QStringLiteral("🔄 ToggleTimer called - isActive: %1, isPaused: %2")
                  .arg(formatBool(m_isActive), formatBool(m_isPaused)));
    if (m_isActive && !m_isPaused)
        pauseTimer();
    else if (m_isPaused)
        resumeTimer();
    else
        startTimer();
}

// Returns to the full length of the current mode and drops the open session unsaved. The length is
// read from the configuration again, so a change made while the countdown was running takes effect
// now.
void TimerManager::resetTimer()
{
    stopTimerInstance();
    endSession(false);
    const qint64 seconds = configuredSeconds(m_currentMode);
    setTimeRemaining(seconds);
    setIsActive(false);
    setIsPaused(false);
    setTotalDuration(seconds);
    Log::line(QStringLiteral("🔄 Timer reset"));
}

// Moves on to the next period while keeping the run state: running stays running, paused stays
// paused, stopped stops. Further calls are ignored for half a second, so a double click skips one
// period, not two.
void TimerManager::skipTimer()
{
    if (m_isSkipping) {
        Log::line(QStringLiteral("⏭️ Skip blocked - Previous skip still in progress"));
        return;
    }
    Log::line(QStringLiteral("⏭️ SkipTimer called - Current state: active=%1, paused=%2, mode=%3")
                  .arg(formatBool(m_isActive), formatBool(m_isPaused), displayName(m_currentMode)));
    m_isSkipping = true;
    // Captured before anything changes, because the flags are written again further down according
    // to what they were here.
    const bool wasRunning = m_isActive && !m_isPaused;
    const bool wasPaused = m_isPaused;

    stopTimerInstance();
    // Next mode and session end both depend on the mode being left, so they come before
    // setCurrentMode. Passing false keeps the skipped focus period out of the count.
    const TimerMode next = determineNextMode(false);
    endSession(false);

    const qint64 seconds = configuredSeconds(next);
    setTimeRemaining(seconds);
    setCurrentMode(next);
    setTotalDuration(seconds);

    if (wasRunning) {
        setIsActive(true);
        setIsPaused(false);
        startSession();
        startTimerInstance();
        Log::line(QStringLiteral("✅ Timer skipped to %1 - CONTINUING to run").arg(displayName(next)));
    } else if (wasPaused) {
        setIsActive(false);
        setIsPaused(true);
        Log::line(QStringLiteral("✅ Timer skipped to %1 - REMAINING paused").arg(displayName(next)));
    } else {
        setIsActive(false);
        setIsPaused(false);
        Log::line(QStringLiteral("✅ Timer skipped to %1 - REMAINING stopped").arg(displayName(next)));
    }

    Scheduler::current().postAfter(skipDebounceInterval, this, [this] { m_isSkipping = false; });
}

void TimerManager::setMode(TimerMode mode)
{
    if (!isCase(mode))
        return;
    Log::line(QStringLiteral("🔄 SetMode called: %1 - Current state: active=%2, paused=%3")
                  .arg(displayName(mode), formatBool(m_isActive), formatBool(m_isPaused)));
    // Only a running countdown has a task to stop here; pausing has already cancelled it. The
    // abandoned period is closed as not completed and so is not recorded.
    if (m_isActive) {
        Log::line(QStringLiteral("⚠️ Timer is active, stopping before mode change"));
        stopTimerInstance();
        endSession(false);
    }
    const qint64 seconds = configuredSeconds(mode);
    setTimeRemaining(seconds);
    setIsActive(false);
    setIsPaused(false);
    setCurrentMode(mode);
    setTotalDuration(seconds);
    if (m_analyticsService)
        m_analyticsService->trackSettingsChanged(QStringLiteral("timerMode"), storedName(mode));
    Log::line(QStringLiteral("✅ Mode changed to: %1").arg(displayName(mode)));
}

void TimerManager::updateDuration(TimerMode mode, qint64 minutes)
{
    // Lengths come from the settings screen in whole minutes; a value that is no length at all
    // (negative, or too many seconds to count) is ignored, as is a value that is no mode.
    if (!isCase(mode) || minutes < 0 || minutes > std::numeric_limits<qint64>::max() / 60)
        return;
    const qint64 seconds = minutes * 60;
    // The change is made on a copy and assigned as a whole, so listeners get one notification with
    // a consistent configuration.
    SessionConfiguration configuration = m_sessionConfiguration;
    switch (mode) {
    case TimerMode::focus:
        configuration.focusDuration = static_cast<double>(seconds);
        break;
    case TimerMode::shortBreak:
        configuration.shortBreakDuration = static_cast<double>(seconds);
        break;
    case TimerMode::longBreak:
        configuration.longBreakDuration = static_cast<double>(seconds);
        break;
    }
    setSessionConfiguration(configuration);
    // A running countdown keeps the length it started with. A stopped or paused one of this mode
    // takes the new length at once, so changing a period paused at 10:00 to 30 minutes puts it
    // back to 30:00.
    if (m_currentMode == mode && !m_isActive) {
        setTimeRemaining(seconds);
        setTotalDuration(seconds);
    }
    saveConfiguration();
    if (m_analyticsService)
        m_analyticsService->trackSettingsChanged(QStringLiteral("duration_") + storedName(mode), minutes);
}

// ---- The one-second timer -------------------------------------------------------------------

void TimerManager::startTimerInstance()
{
    // Cancelling any earlier task first ensures there is never more than one, which would count
    // down at double speed.
    stopTimerInstance();
    Log::line(QStringLiteral("🕑 Creating new timer instance"));
    // The tick runs straight from the timer: a queued hop could still land after a pause.
    m_timer = Scheduler::current().repeating(1.0, this, [this] { tick(); });
}

void TimerManager::stopTimerInstance()
{
    if (m_timer) {
        Log::line(QStringLiteral("🛑 Stopping timer instance"));
        m_timer->cancel();
        m_timer.reset();
    } else {
        Log::line(QStringLiteral("🔍 No timer to stop"));
    }
}

// Completion is checked before counting down, so zero stays on display for one interval: with 3
// seconds left, three ticks lead to 0 and the fourth completes the period.
void TimerManager::tick()
{
    if (m_timeRemaining <= 0) {
        completeTimer();
        return;
    }
    setTimeRemaining(m_timeRemaining - 1);
    if (m_timeRemaining % 10 == 0)
        Log::line(QStringLiteral("⏱️ Timer tick: %1 remaining").arg(formattedTime()));
}

// ---- Completion and cycle -------------------------------------------------------------------

void TimerManager::completeTimer()
{
    const TimerMode completedMode = m_currentMode;
    stopTimerInstance();
    endSession(true);
    // Passes the planned length, not the wall-clock duration that endSession records.
    if (m_notificationService)
        m_notificationService->sessionCompleted(m_currentMode, m_totalDuration, true);
    playCompletionSound();
    advanceCycle();
    // The delayed call takes the normal start path, so it is ignored if the user has already
    // started the period and it is still running.
    if (shouldAutoStartNext())
        Scheduler::current().postAfter(1.0, this, [this] { startTimer(); });
    Log::line(QStringLiteral("✅ Timer completed: %1").arg(displayName(completedMode)));
}

// Loads the next period in a stopped state; starting it is left to the user or to the auto-start
// in completeTimer.
void TimerManager::advanceCycle()
{
    QString word = QStringLiteral("BREAK");
    const bool focusCompleted = m_currentMode == TimerMode::focus;
    if (focusCompleted) {
        // Saturating: a value written from QML could otherwise overflow.
        if (m_sessionsCompleted < std::numeric_limits<qint64>::max())
            setSessionsCompleted(m_sessionsCompleted + 1);
        else
            setSessionsCompleted(m_sessionsCompleted);
        Log::line(QStringLiteral("📊 Session count updated immediately: %1").arg(m_sessionsCompleted));
        // The local count is raised at once for the display; this later sync replaces it with the
        // figure from the statistics, or waits if the save has not reached them yet.
        Scheduler::current().postAfter(0.5, this, [this] { syncSessionCount(); });
        word = QStringLiteral("FOCUS");
    }
    const TimerMode next = determineNextMode(focusCompleted);
    const qint64 seconds = configuredSeconds(next);
    setTimeRemaining(seconds);
    setIsActive(false);
    setIsPaused(false);
    setCurrentMode(next);
    setTotalDuration(seconds);
    Log::line(QStringLiteral("🔄 Cycle completed: %1 → %2").arg(word, displayName(next)));
}

TimerMode TimerManager::determineNextMode(bool afterCompletion)
{
    if (m_currentMode != TimerMode::focus) {
        Log::line(QStringLiteral("✅ Returning to FOCUS after break"));
        return TimerMode::focus;
    }
    // Without a statistics manager the local count decides; advanceCycle has already raised it for
    // a completed focus period, so nothing is added here.
    qint64 completed = m_sessionsCompleted;
    if (m_statsManager) {
        // The period just completed is on its way to the database and not in the list yet.
        completed = m_statsManager->todayFocusSessionCount() + (afterCompletion ? 1 : 0);
    }
    // Below 1 the remainder rule has no meaning; one focus period per long break is the least.
    const qint64 threshold = std::max<qint64>(1, m_sessionConfiguration.sessionsUntilLongBreak);
    Log::line(QStringLiteral("🔄 Determining next mode: completed=%1, threshold=%2").arg(completed).arg(threshold));
    // With a threshold of 4, three listed periods plus the one just finished give 4, and 4 % 4 = 0
    // means a long break; skipping instead leaves 3 and a short one. The test for at least 1 is
    // needed because 0 % 4 is also 0.
    if (completed >= 1 && completed % threshold == 0) {
        Log::line(QStringLiteral("✅ Time for LONG BREAK after %1 sessions").arg(completed));
        return TimerMode::longBreak;
    }
    Log::line(QStringLiteral("✅ Time for SHORT BREAK after %1 sessions").arg(completed));
    return TimerMode::shortBreak;
}

bool TimerManager::shouldAutoStartNext() const
{
    if (!m_statsManager)
        return false;
    // This general preference overrules the configuration's own auto-start flags when it is off.
    if (!m_statsManager->settingsManager()->autoStartTimer())
        return false;
    // Chosen by the period being entered, not the one that ended.
    return m_currentMode == TimerMode::focus ? m_sessionConfiguration.autoStartBreaks
                                             : m_sessionConfiguration.autoStartPomodoros;
}

// Identifiers come from the statistics manager, so without one no session is open and endSession
// returns early. An identifier still held from before is replaced.
void TimerManager::startSession()
{
    if (m_statsManager)
        m_currentSessionId = m_statsManager->startSession(m_currentMode);
    else
        m_currentSessionId.reset();
    m_sessionStartTime = Clock::current().now();
}

// Closes the open session, if there is one, and hands it to the statistics only when it is a
// completed focus period; skipped focus periods and breaks are just logged. Must run while the
// current mode is still that of the ending period.
void TimerManager::endSession(bool completed)
{
    if (!m_currentSessionId)
        return;
    const QDateTime start = m_sessionStartTime.value_or(Clock::current().now());
    // Wall-clock time since the start, pauses included; a clock set back gives 0, not less.
    const qint64 duration = std::max<qint64>(0, start.msecsTo(Clock::current().now()) / 1000);

    if (completed && m_currentMode == TimerMode::focus) {
        if (m_statsManager) {
            // Logged once the save has answered, never before.
            m_statsManager->recordSession(*m_currentSessionId, duration, true, TimerMode::focus, [](bool saved) {
                Log::line(saved ? QStringLiteral("💾 Completed focus session saved to database")
                                : QStringLiteral("❌ Completed focus session could not be saved to database"));
            });
        }
    } else if (m_currentMode == TimerMode::focus) {
        Log::line(QStringLiteral("⏭️ Focus session skipped - NOT saved to database"));
    } else {
        Log::line(QStringLiteral("🏖️ Break session ended: %1").arg(displayName(m_currentMode)));
    }
    // Clearing both makes a second call do nothing and tells resumeTimer that a new session is
    // needed.
    m_currentSessionId.reset();
    m_sessionStartTime.reset();
}

void TimerManager::playCompletionSound()
{
    if (!m_statsManager || !m_audioService)
        return;
    const SettingsManager* settings = m_statsManager->settingsManager();
    if (!settings->soundEnabled())
        return;
    // The setting is a percentage and the audio service gets a fraction: 50 becomes 0.5.
    const float volume = static_cast<float>(settings->soundVolume()) / 100.0f;
    m_audioService->playSound(settings->selectedSound(), volume);
}

void TimerManager::saveConfiguration()
{
    const std::optional<QByteArray> bytes = encodeJson(m_sessionConfiguration);
    if (!bytes) {
        // Only a duration that is not a number cannot be encoded; nothing is stored then.
        Log::line(QStringLiteral("❌ Timer configuration could not be persisted"));
        return;
    }
    UserDefaults::standard().setData(kConfigurationKey, *bytes);
    Log::line(QStringLiteral("💾 Timer configuration persisted (sessions tracked in database)"));
}

void TimerManager::loadConfiguration()
{
    // When nothing is stored, or it does not decode or is not usable, the configuration already in
    // memory stays.
    if (const std::optional<QByteArray> bytes = UserDefaults::standard().dataForKey(kConfigurationKey)) {
        if (const std::optional<SessionConfiguration> stored = decodeJson<SessionConfiguration>(*bytes);
            stored && isUsable(*stored))
            setSessionConfiguration(*stored);
    }
    // The count is not part of the stored configuration; it begins at zero until syncSessionCount
    // takes today's figure from the statistics.
    setSessionsCompleted(0);
    const qint64 seconds = focusDurationSeconds();
    setTimeRemaining(seconds);
    setIsActive(false);
    setIsPaused(false);
    setCurrentMode(TimerMode::focus);
    setTotalDuration(seconds);
    Log::line(QStringLiteral("📖 Timer configuration loaded (sessions will sync from database)"));
}

// ---- Session count --------------------------------------------------------------------------

void TimerManager::syncSessionCount()
{
    if (!m_statsManager)
        return;
    // Read the list only once it holds every period completed so far; otherwise wait for the
    // statistics manager's next publication.
    if (!m_statsManager->isSessionListCurrent()) {
        m_syncWaiting = true;
        return;
    }
    m_syncWaiting = false;
    const qint64 old = m_sessionsCompleted;
    setSessionsCompleted(m_statsManager->todayFocusSessionCount());
    if (m_sessionsCompleted != old)
        Log::line(QStringLiteral("🔄 Session count synced from database: %1 → %2").arg(old).arg(m_sessionsCompleted));
}

void TimerManager::onStatsPublished()
{
    // Publications nobody waited for leave the count alone. If the list is still behind,
    // syncSessionCount sets the flag again and the next publication gets another try.
    if (m_syncWaiting)
        syncSessionCount();
}

} // namespace vorela

#include "engine/StatsManager.h"

#include "platform/BackgroundQueue.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "services/NotificationServiceProtocol.h"
#include "storage/DatabaseManager.h"

#include <QPointer>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace vorela {

namespace {

// What the background part of a recording hands back to the main thread.
struct RecordingOutcome {
    bool saved = false;
    QList<Achievement> changed;  // stored successfully, in the order they were stored
    QList<Achievement> unlocked; // the subset that became unlocked
};

// Applies one reported value to every achievement of the type in `list`, storing each change.
// An unlock counts only once its row is stored, so a failed save neither claims nor reports it.
void applyProgress(DatabaseManager& database, QList<Achievement>& list, AchievementType type, double value,
                   RecordingOutcome& outcome)
{
    if (!std::isfinite(value))
        return;
    const qsizetype count = list.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (list[i].type != type)
            continue;
        Achievement updated = list[i];
        updated.progress = StatsManager::progressAfter(type, updated.progress, value);
        const bool unlocking = updated.progress >= updated.target && !updated.unlocked;
        if (unlocking) {
            updated.unlocked = true;
            updated.unlockedDate = Clock::current().now();
        }
        try {
            database.achievementRepository().save(updated);
        } catch (const DatabaseError& error) {
            Log::line(QStringLiteral("❌ Failed to update achievement: ") + error.description());
            Log::line(QStringLiteral("❌ Failed to update achievement: ") + updated.title);
            continue;
        }
        if (unlocking) {
            Log::line(QStringLiteral("🎉 Achievement unlocked: ") + updated.title);
            outcome.unlocked.append(updated);
        }
        list[i] = updated;
        outcome.changed.append(updated);
        Log::line(QStringLiteral("✅ Updated achievement: %1 - Progress: %2/%3")
                      .arg(updated.title, formatDouble(updated.progress), formatDouble(updated.target)));
    }
}

// The streak over the stored history (focusStreak's rule over every session of the all period,
// read from the newest day back to the first gap); no value when the history cannot be read,
// so that a failed read never resets the streak achievements.
std::optional<qint64> historyStreak(DatabaseManager& database)
{
    try {
        return database.sessionRepository().focusStreak(Clock::current());
    } catch (const DatabaseError& error) {
        Log::line(QStringLiteral("❌ Failed to read sessions for the streak: ") + error.description());
        return std::nullopt;
    }
}

RecordingOutcome runRecording(DatabaseManager& database, const QString& sessionId,
                              const std::optional<QDateTime>& start, qint64 duration, bool completed, TimerMode mode,
                              QList<Achievement> achievements)
{
    RecordingOutcome outcome;
    if (!start) {
        Log::line(QStringLiteral("❌ No start time found for session completion"));
        return outcome;
    }
    FocusSession session;
    session.id = sessionId;
    session.startedAt = *start;
    session.endedAt = Clock::current().now();
    session.duration = duration;
    session.completed = completed;
    session.mode = mode;

    outcome.saved = database.saveSession(session);
    Log::line(QStringLiteral("💾 Session saved: %1 - %2, completed: %3")
                  .arg(outcome.saved ? QStringLiteral("✅") : QStringLiteral("❌"), displayName(mode),
                       formatBool(completed)));
    if (!outcome.saved)
        return outcome;

    const bool marked = database.updateSessionCompletion(sessionId, completed);
    if (marked && completed && mode == TimerMode::focus) {
        applyProgress(database, achievements, AchievementType::totalFocusTime, static_cast<double>(duration) / 60.0,
                      outcome);
        applyProgress(database, achievements, AchievementType::sessionsCompleted, 1, outcome);
        if (const std::optional<qint64> streak = historyStreak(database))
            applyProgress(database, achievements, AchievementType::streak, static_cast<double>(*streak), outcome);
        Log::line(QStringLiteral("📊 Achievement progress updated for completed focus session"));
    }
    return outcome;
}

QString iconText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

StatsManager::StatsManager(QObject* parent)
    : StatsManager(DatabaseManager::shared(), parent)
{
}

StatsManager::StatsManager(DatabaseManager& database, QObject* parent)
    : QObject(parent)
    , m_database(&database)
    , m_achievements(new AchievementListModel(this))
{
    m_settingsManager = new SettingsManager(this);
    loadStats(m_settingsManager->displayPeriod());
    // Defaults only for a read that worked and found nothing: a failed read must not pile up rows.
    if (readAchievements() && m_achievements->count() == 0)
        initializeDefaultAchievements();
    watchTheDay();
    Log::line(QStringLiteral("📊 Stats Manager initialized"));
}

StatsManager::~StatsManager() = default;

void StatsManager::setIsLoading(bool value)
{
    m_isLoading = value;
    emit isLoadingChanged();
}

// ---- Statistics -----------------------------------------------------------------------------

void StatsManager::loadStats(StatsPeriod period)
{
    if (!isCase(period))
        return;
    setIsLoading(true);
    const quint64 generation = ++m_loadGeneration;
    // The list this load brings is current only if no recording was still under way when it
    // was asked for, and none was handed over since.
    const bool coversRecordings = m_recordingsInFlight == 0;
    const quint64 staleMark = m_staleMark;
    DatabaseManager* database = m_database;
    QPointer<StatsManager> guard(this);
    BackgroundQueue::current().async([database, period, generation, coversRecordings, staleMark, guard] {
        if (guard.isNull())
            return; // nobody left to show the figures to
        QList<FocusSession> sessions = database->getSessions(period);
        StatsSummary summary = database->summary(sessions);
        QList<ChartData> chart = database->chartData(sessions, period);
        Scheduler::current().post(nullptr, [guard, generation, coversRecordings, staleMark,
                                            sessions = std::move(sessions), summary, chart = std::move(chart)] {
            StatsManager* self = guard.data();
            // Only the newest load publishes: an older one would put another period's figures on screen.
            if (!self || generation != self->m_loadGeneration)
                return;
            self->m_sessions = sessions;
            emit self->sessionsChanged();
            self->m_summary = summary;
            emit self->summaryChanged();
            self->m_chartData = chart;
            emit self->chartDataChanged();
            self->setIsLoading(false);
            self->m_hasPublished = true;
            if (coversRecordings && staleMark == self->m_staleMark)
                self->m_listStale = false;
            Log::line(QStringLiteral("📊 Stats updated: %1 sessions, %2 day streak")
                          .arg(self->m_sessions.size())
                          .arg(self->m_summary.currentStreak));
            emit self->statsPublished();
        });
    });
}

QList<FocusSession> StatsManager::todaySessions() const
{
    const Clock& clock = Clock::current();
    const QDate today = clock.today();
    QList<FocusSession> result;
    for (const FocusSession& session : m_sessions) {
        if (clock.dateOf(session.startedAt) == today)
            result.append(session);
    }
    return result;
}

qint64 StatsManager::todayFocusSessionCount() const
{
    const QList<FocusSession> today = todaySessions();
    return std::count_if(today.begin(), today.end(), [](const FocusSession& session) {
        return session.completed && session.mode == TimerMode::focus;
    });
}

QString StatsManager::streakText() const
{
    const qint64 streak = m_summary.currentStreak;
    if (streak == 0)
        return QStringLiteral("Start your streak!");
    if (streak == 1)
        return QStringLiteral("1 day streak");
    return QStringLiteral("%1 day streak").arg(streak);
}

// ---- The day ----------------------------------------------------------------------------------

// "Today" ends at local midnight, and moves whenever the clock or its zone jumps (a resume from
// suspend included): one task waits for the next midnight and is re-armed after each of them.
void StatsManager::watchTheDay()
{
    m_today = Clock::current().today();
    Clock::current().onChange(this, [this] {
        refreshToday();
        armDayTask();
    });
    armDayTask();
}

void StatsManager::armDayTask()
{
    const Clock& clock = Clock::current();
    const QDateTime now = clock.now();
    QDateTime next;
    // A date the zone skips altogether has no start; the one after it has.
    for (int days = 1; days <= 3 && !(next.isValid() && next > now); ++days)
        next = clock.startOfDay(clock.today().addDays(days));
    m_dayTask.cancel();
    // A task for a moment that is none, or is past, would run at once and re-arm at once, for
    // ever. A jump of the clock or of its zone arms anew.
    if (!now.isValid() || !next.isValid() || next <= now) {
        Log::line(QStringLiteral("⚠️ No next midnight after %1: today ends when the clock or its zone changes")
                      .arg(now.toString(Qt::ISODate)));
        return;
    }
    m_dayTask = Scheduler::current().postAfter(double(now.msecsTo(next)) / 1000.0, this, [this] { onDayTask(); });
}

void StatsManager::onDayTask()
{
    // The timer runs on a monotonic clock and may come a moment early; then it only re-arms.
    if (Clock::current().today() != m_today)
        refreshToday();
    armDayTask();
}

void StatsManager::refreshToday()
{
    const QDate today = Clock::current().today();
    if (today != m_today)
        Log::line(QStringLiteral("📅 New day: ") + today.toString(Qt::ISODate));
    m_today = today;
    loadStats(m_settingsManager->displayPeriod());
    emit todayChanged();
}

// ---- Sessions -------------------------------------------------------------------------------

QString StatsManager::startSession(TimerMode mode)
{
    const QString identifier = uuidString(QUuid::createUuid());
    m_currentSessionId = identifier;
    m_sessionStartTime = Clock::current().now();
    Log::line(QStringLiteral("📱 Started %1 session: %2").arg(displayName(mode), identifier));
    return identifier;
}

void StatsManager::recordSession(const QString& sessionId, qint64 duration, bool completed, TimerMode mode,
                                 std::function<void(bool)> onSaved)
{
    // The copies the background works on, taken here on the main thread.
    const std::optional<QDateTime> start = m_sessionStartTime;
    const QList<Achievement> achievements = achievementList();
    ++m_recordingsInFlight;
    ++m_staleMark;
    m_listStale = true;

    DatabaseManager* database = m_database;
    QPointer<StatsManager> guard(this);
    BackgroundQueue::current().async([database, guard, sessionId, start, duration, completed, mode, achievements,
                                      onSaved = std::move(onSaved)] {
        // A manager that is gone has no start time to give: nothing is recorded for it.
        RecordingOutcome outcome = runRecording(*database, sessionId, guard.isNull() ? std::nullopt : start, duration,
                                                completed, mode, achievements);
        Scheduler::current().post(nullptr, [guard, sessionId, outcome = std::move(outcome), onSaved] {
            if (onSaved)
                onSaved(outcome.saved);
            StatsManager* self = guard.data();
            if (!self)
                return;
            --self->m_recordingsInFlight;
            if (!outcome.saved)
                return; // nothing changed: no reload, the session stays noted
            self->publishAchievementChanges(outcome.changed, outcome.unlocked);
            // A newer session may have been opened meanwhile; it is not this one to clear.
            if (self->m_currentSessionId == sessionId) {
                self->m_currentSessionId.reset();
                self->m_sessionStartTime.reset();
            }
            self->loadStats(self->m_settingsManager->displayPeriod());
        });
    });
}

// ---- Preferences forwarders -----------------------------------------------------------------

bool StatsManager::showNotifications() const
{
    return m_settingsManager->showNotifications();
}

void StatsManager::updateSoundVolume(double volume)
{
    if (std::isnan(volume))
        return; // no volume at all
    // Clamped first, so that infinities and huge values convert without overflow.
    const double clamped = std::clamp(volume, 0.0, 100.0);
    m_settingsManager->setSoundVolume(static_cast<qint64>(clamped));
}

void StatsManager::updateSelectedSound(const QString& name)
{
    if (const std::optional<SoundOption> sound = soundOptionFromStoredName(name))
        m_settingsManager->setSelectedSound(*sound);
}

// ---- Achievements ---------------------------------------------------------------------------

QList<Achievement> StatsManager::defaultAchievements()
{
    struct Definition {
        const char* title;
        const char* description;
        const char* icon;
        AchievementType type;
        double target;
    };
    static const Definition definitions[] = {
        {"First Focus", "Complete your first focus session", "\U0001F3AF", AchievementType::sessionsCompleted, 1},
        {"Focus Master", "Complete 10 focus sessions", "\U0001F3C6", AchievementType::sessionsCompleted, 10},
        {"Time Keeper", "Focus for 2 hours total", "\u23F0", AchievementType::totalFocusTime, 120},
        {"Streak Starter", "Maintain a 3-day focus streak", "\U0001F525", AchievementType::streak, 3},
        {"Perfect Week", "Focus every day for a week", "\U0001F31F", AchievementType::perfectWeek, 7},
        // Runner, zero-width joiner, male sign, variation selector 16.
        {"Marathon Focus", "Focus for 10 hours total", "\U0001F3C3\u200D\u2642\uFE0F", AchievementType::totalFocusTime,
         600},
        {"Consistency Champion", "Maintain a 30-day focus streak", "\U0001F451", AchievementType::streak, 30},
        {"Century Club", "Complete 100 focus sessions", "\U0001F4AF", AchievementType::sessionsCompleted, 100},
    };
    QList<Achievement> list;
    for (const Definition& d : definitions) {
        Achievement achievement;
        achievement.id = QUuid::createUuid();
        achievement.title = QString::fromUtf8(d.title);
        achievement.description = QString::fromUtf8(d.description);
        achievement.icon = iconText(d.icon);
        achievement.type = d.type;
        achievement.progress = 0;
        achievement.target = d.target;
        achievement.unlocked = false;
        list.append(achievement);
    }
    return list;
}

bool StatsManager::readAchievements()
{
    const std::optional<QList<Achievement>> stored = m_database->loadAchievements();
    m_achievements->setList(stored.value_or(QList<Achievement>{}));
    // A failed read has been logged by the database; it loaded nothing.
    if (stored)
        Log::line(QStringLiteral("🏆 Loaded %1 achievements from database").arg(m_achievements->count()));
    return stored.has_value();
}

void StatsManager::loadAchievements()
{
    readAchievements();
}

void StatsManager::initializeDefaultAchievements()
{
    Log::line(QStringLiteral("🔄 Initializing default achievements..."));
    for (const Achievement& achievement : defaultAchievements()) {
        try {
            m_database->achievementRepository().save(achievement);
            Log::line(QStringLiteral("✅ Created achievement: ") + achievement.title);
        } catch (const DatabaseError& error) {
            Log::line(QStringLiteral("❌ Failed to save achievement: ") + error.description());
            Log::line(QStringLiteral("❌ Failed to create achievement: ") + achievement.title);
        }
    }
    loadAchievements();
    Log::line(QStringLiteral("✅ Default achievements initialization complete"));
}

double StatsManager::progressAfter(AchievementType type, double progress, double value)
{
    if (!std::isfinite(value))
        return progress;
    switch (type) {
    case AchievementType::totalFocusTime:
    case AchievementType::sessionsCompleted:
    case AchievementType::marathon:
        return progress + value;
    case AchievementType::streak:
    case AchievementType::consistency:
        return value;
    case AchievementType::perfectWeek:
    case AchievementType::perfectMonth:
    case AchievementType::earlyBird:
    case AchievementType::nightOwl:
    case AchievementType::weekendWarrior:
        return std::max(progress, value);
    }
    return progress;
}

void StatsManager::publishAchievementChanges(const QList<Achievement>& changed, const QList<Achievement>& unlocked)
{
    if (!changed.isEmpty()) {
        QList<Achievement> list = achievementList();
        for (const Achievement& achievement : changed) {
            auto entry = std::find_if(list.begin(), list.end(),
                                      [&](const Achievement& a) { return a.id == achievement.id; });
            if (entry != list.end())
                *entry = achievement;
        }
        // Only the rows that changed are redrawn.
        m_achievements->setList(list);
    }
    if (m_notificationService) {
        for (const Achievement& achievement : unlocked)
            m_notificationService->achievementUnlocked(achievement);
    }
}

qint64 StatsManager::focusStreak(const QList<FocusSession>& sessions, const Clock& clock)
{
    QSet<QDate> days;
    for (const FocusSession& session : sessions) {
        if (session.completed && session.mode == TimerMode::focus)
            days.insert(clock.dateOf(session.startedAt));
    }
    qint64 streak = 0;
    for (QDate day = clock.today(); days.contains(day); day = day.addDays(-1))
        ++streak;
    return streak;
}

void StatsManager::printAchievementsDebugInfo() const
{
    Log::line(QStringLiteral("🏆 Achievements Debug Info:"));
    Log::line(QStringLiteral("   Total achievements: %1").arg(m_achievements->count()));
    for (const Achievement& a : m_achievements->list()) {
        Log::line(QStringLiteral("   %1 %2: %3/%4 %5")
                      .arg(a.icon, a.title, formatDouble(a.progress), formatDouble(a.target),
                           a.unlocked ? QStringLiteral("✅ UNLOCKED") : QStringLiteral("🔒 Locked")));
    }
}

// ---- QML views of the records ---------------------------------------------------------------

QVariantList StatsManager::sessionsForQml() const
{
    return toVariantList(m_sessions);
}

QVariantList StatsManager::chartDataForQml() const
{
    return toVariantList(m_chartData);
}

QVariantList StatsManager::todaySessionsForQml() const
{
    return toVariantList(todaySessions());
}

} // namespace vorela

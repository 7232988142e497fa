#pragma once

#include "LogCapture.h"
#include "TestEnvironment.h"
#include "model/Records.h"
#include "platform/BackgroundQueue.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"
#include "services/AnalyticsServiceProtocol.h"
#include "services/AudioServiceProtocol.h"
#include "services/NotificationServiceProtocol.h"
#include "storage/DatabaseManager.h"

#include <QList>
#include <QStringList>
#include <QThread>
#include <QTimeZone>
#include <QVariant>

#include <gtest/gtest.h>

#include <utility>

namespace vorela::testing {

// A fresh home, a temporary user-defaults store, a fake clock that the fake scheduler moves,
// and a background queue that runs only when the test says so.
class EngineFixture : public ::testing::Test {
protected:
    // 2026-03-10 10:00 in Berlin: a weekday well away from midnight and from the DST change.
    static QDateTime defaultNow()
    {
        return QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone("Europe/Berlin"));
    }

    EngineFixture()
        : defaults(env.file(QStringLiteral("defaults.json")))
        , clock(defaultNow().toUTC(), QTimeZone("Europe/Berlin"))
        , scheduler(&clock)
    {
    }

    // What a restart would read from the store.
    UserDefaults reopenedDefaults() const { return UserDefaults(defaults.path()); }

    // Lets virtual time pass, running background work whenever it is posted.
    void settle(double seconds = 0)
    {
        queue.runAll();
        scheduler.runPending();
        while (queue.pendingCount() > 0) {
            queue.runAll();
            scheduler.runPending();
        }
        if (seconds > 0) {
            scheduler.advance(seconds);
            settle();
        }
    }

    TestEnvironment env;
    UserDefaults defaults;
    ScopedUserDefaults scopedDefaults{defaults};
    FakeClock clock;
    ScopedClock scopedClock{clock};
    FakeScheduler scheduler;
    ScopedScheduler scopedScheduler{scheduler};
    ManualBackgroundQueue queue;
    ScopedBackgroundQueue scopedQueue{queue};
    LogCapture log;
};

// The fixture plus a real database in the temporary home.
class DatabaseFixture : public EngineFixture {
protected:
    DatabaseFixture()
        : database(env.file(QStringLiteral("vorela_timer.sqlite")))
    {
    }

    // Stores one session directly, as an earlier run would have.
    FocusSession storeSession(const QDateTime& start, qint64 duration = 1500, bool completed = true,
                              TimerMode mode = TimerMode::focus)
    {
        FocusSession session;
        session.id = uuidString(QUuid::createUuid());
        session.startedAt = start;
        session.endedAt = start.addSecs(duration);
        session.duration = duration;
        session.completed = completed;
        session.mode = mode;
        EXPECT_TRUE(database.saveSession(session));
        return session;
    }

    // A local time on a day relative to the fake clock's today.
    QDateTime localTime(int daysFromToday, int hour, int minute = 0) const
    {
        return QDateTime(clock.today().addDays(daysFromToday), QTime(hour, minute), clock.timeZone());
    }

    void execute(const QString& sql)
    {
        database.connection().performSync([&] { database.connection().execute(sql); });
    }

    DatabaseManager database;
};

class RecordingAudioService final : public AudioServiceProtocol {
public:
    void playSound(SoundOption sound, float volume) override { plays.append({sound, volume}); }
    QList<std::pair<SoundOption, float>> plays;
};

class RecordingNotificationService final : public NotificationServiceProtocol {
public:
    struct Completion {
        TimerMode mode;
        qint64 duration;
        bool completed;
    };
    void sessionCompleted(TimerMode mode, qint64 duration, bool completed) override
    {
        completions.append({mode, duration, completed});
    }
    void achievementUnlocked(const Achievement& achievement) override
    {
        unlocks.append(achievement);
        unlockThreads.append(QThread::currentThread());
    }
    QList<Completion> completions;
    QList<Achievement> unlocks;
    QList<QThread*> unlockThreads;
};

class RecordingAnalyticsService final : public AnalyticsServiceProtocol {
public:
    void trackSessionStart(TimerMode mode) override { starts.append(mode); }
    void trackSettingsChanged(const QString& setting, const QVariant& value) override
    {
        changes.append({setting, value});
    }
    QList<TimerMode> starts;
    QList<std::pair<QString, QVariant>> changes;
};

} // namespace vorela::testing

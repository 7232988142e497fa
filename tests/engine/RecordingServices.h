/*
 * Stands in for the audio, notification and analytics services by appending the arguments of each
 * call to public lists, which a test reads in call order. Nothing is played, shown or sent, and
 * the lists have no locking.
 */
#pragma once

// The engine tests' fakes of the service protocols; the fixtures are tests/support's.

#include "DatabaseFixture.h"
#include "Fixture.h"
#include "model/Records.h"
#include "services/AnalyticsServiceProtocol.h"
#include "services/AudioServiceProtocol.h"
#include "services/NotificationServiceProtocol.h"

#include <QList>
#include <QThread>
#include <QVariant>

#include <utility>

namespace vorela::testing {

class RecordingAudioService final : public AudioServiceProtocol {
public:
    void playSound(SoundOption sound, float volume) override { plays.append({sound, volume}); }
    QList<std::pair<SoundOption, float>> plays;
};

// Entry i of unlockThreads belongs to entry i of unlocks, because both lists grow in the same
// call. That lets a test prove on which thread an unlock was delivered.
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

// The value is kept as the QVariant it came in, so a test can check its type too.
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

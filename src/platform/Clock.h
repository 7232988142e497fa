#pragma once

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QTimeZone>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace vorela {

// The wall clock and the user's calendar. Everything that asks "what time is it" or does
// calendar arithmetic goes through here, so tests can fix the instant and the zone.
class Clock {
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    // The zone "local" means: the configured one, or UTC where the zone data does not know it
    // (a mistyped TZ, a machine without zone data), so that days and midnights still exist.
    // The first time UTC stands in, one line says so.
    QTimeZone timeZone() const;

    // The clock's process-wide instance: the system clock unless a test installed another.
    static Clock& current();
    static void setCurrent(Clock* clock); // nullptr restores the system clock

    // Calendar helpers, all in this clock's time zone.
    QDateTime toLocal(const QDateTime& instant) const;
    QDate dateOf(const QDateTime& instant) const;
    QDate today() const;
    QDateTime startOfDay(const QDateTime& instant) const;
    QDateTime startOfDay(QDate date) const;
    QDateTime startOfToday() const;
    // These keep the local time of day and clamp the day of the month (31 Jan + 1 month = 28/29 Feb).
    QDateTime addDays(const QDateTime& instant, int days) const;
    QDateTime addMonths(const QDateTime& instant, int months) const;
    QDateTime addYears(const QDateTime& instant, int years) const;
    bool isSameDay(const QDateTime& a, const QDateTime& b) const;

    // Reports a jump of the wall clock or a change of its zone (never the passing of time) by
    // running `handler` on `context`'s thread, for as long as `context` lives. Call it on a
    // thread with an event loop. Timers run on a monotonic clock: whoever waits for a wall-clock
    // moment re-arms here.
    void onChange(QObject* context, std::function<void()> handler);

protected:
    // The zone as set; invalid where the zone data does not hold it.
    virtual QTimeZone configuredZone() const = 0;
    // Its name as set, for the log line.
    virtual QByteArray configuredZoneId() const { return configuredZone().id(); }
    void notifyChange();
    // Called once, on the first subscription; true when watching has begun.
    virtual bool watchForChanges() { return true; }

private:
    struct Subscriber {
        QPointer<QObject> context;
        std::function<void()> handler;
    };
    std::mutex m_subscribersMutex;
    std::vector<Subscriber> m_subscribers;
    bool m_watching = false;
    mutable std::atomic<bool> m_utcStandsIn{false};
};

// The system clock. Learns of a set clock, and of a resume from suspend, from the kernel
// (Linux), and of a new zone from /etc; both cost nothing while nothing changes.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;

protected:
    QTimeZone configuredZone() const override;
    QByteArray configuredZoneId() const override;
    bool watchForChanges() override;

private:
    QByteArray m_zoneId; // main thread only
};

// Seconds from the clock's now to the start of its next whole local minute, plus a hair so that
// a timer waking then reads the new minute; 60 when that moment cannot be computed. Something
// refreshed each minute arms one such wake-up at a time, afresh from the clock, so it stays on
// the minute when the wall clock jumps or a wake-up comes late.
double secondsToNextMinute(const Clock& clock);

// A clock whose instant and zone a test sets.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime instant = QDateTime::fromSecsSinceEpoch(1767225600, QTimeZone::utc()),
                       QTimeZone zone = QTimeZone::utc());

    QDateTime now() const override;

    // These two are jumps: they notify at once, inside the call. advance() is time passing.
    void setNow(const QDateTime& instant);
    void setTimeZone(const QTimeZone& zone);
    void advance(double seconds);

protected:
    QTimeZone configuredZone() const override;

private:
    QDateTime m_now;
    QTimeZone m_zone;
};

// Installs a clock as Clock::current() for a scope.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) { Clock::setCurrent(&clock); }
    ~ScopedClock() { Clock::setCurrent(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

} // namespace vorela

#include "Clock.h"

#include <atomic>
#include <cmath>

namespace vorela {

namespace {
SystemClock& systemClock()
{
    static SystemClock* clock = new SystemClock; // never destroyed: used from background threads until exit
    return *clock;
}
std::atomic<Clock*> installed{nullptr};
} // namespace

Clock& Clock::current()
{
    Clock* c = installed.load(std::memory_order_acquire);
    return c ? *c : systemClock();
}

void Clock::setCurrent(Clock* clock)
{
    installed.store(clock, std::memory_order_release);
}

double secondsToNextMinute(const Clock& clock)
{
    // A timer may wake a hair early (millisecond rounding); the margin keeps the wake-up inside
    // the new minute, so 12:00 is never read as 11:59.
    constexpr double wakeMarginSeconds = 0.002;
    const QDateTime now = clock.toLocal(clock.now());
    const QTime time = now.time();
    const QDateTime next = now.addMSecs(-(time.second() * 1000 + time.msec())).addSecs(60);
    double delay = static_cast<double>(now.msecsTo(next)) / 1000.0;
    if (!now.isValid() || !next.isValid() || delay <= 0 || delay > 60)
        delay = 60;
    return delay + wakeMarginSeconds;
}

QDateTime Clock::toLocal(const QDateTime& instant) const
{
    return instant.toTimeZone(timeZone());
}

QDate Clock::dateOf(const QDateTime& instant) const
{
    return toLocal(instant).date();
}

QDate Clock::today() const
{
    return dateOf(now());
}

QDateTime Clock::startOfDay(const QDateTime& instant) const
{
    return startOfDay(dateOf(instant));
}

QDateTime Clock::startOfDay(QDate date) const
{
    return date.startOfDay(timeZone());
}

QDateTime Clock::startOfToday() const
{
    return startOfDay(today());
}

QDateTime Clock::addDays(const QDateTime& instant, int days) const
{
    return toLocal(instant).addDays(days);
}

QDateTime Clock::addMonths(const QDateTime& instant, int months) const
{
    return toLocal(instant).addMonths(months);
}

QDateTime Clock::addYears(const QDateTime& instant, int years) const
{
    return toLocal(instant).addYears(years);
}

bool Clock::isSameDay(const QDateTime& a, const QDateTime& b) const
{
    return dateOf(a) == dateOf(b);
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime().toTimeZone(timeZone());
}

QTimeZone SystemClock::timeZone() const
{
    return QTimeZone::systemTimeZone();
}

FakeClock::FakeClock(QDateTime instant, QTimeZone zone)
    : m_now(std::move(instant))
    , m_zone(std::move(zone))
{
}

QDateTime FakeClock::now() const
{
    return m_now.toTimeZone(m_zone);
}

QTimeZone FakeClock::timeZone() const
{
    return m_zone;
}

void FakeClock::setNow(const QDateTime& instant)
{
    m_now = instant;
}

void FakeClock::setTimeZone(const QTimeZone& zone)
{
    m_zone = zone;
}

void FakeClock::advance(double seconds)
{
    m_now = m_now.addMSecs(static_cast<qint64>(std::llround(seconds * 1000.0)));
}

} // namespace vorela

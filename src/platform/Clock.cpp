/*
 * Turns instants into local days and minutes, and tells subscribers when the wall clock or its
 * zone jumps. The calendar helpers take their zone from timeZone(), which puts UTC in place of an
 * invalid one. The first successful watchForChanges(), called from onChange(), starts the
 * watching. The system clock's kernel timer and directory watcher, like the fake clock's two
 * setters, end in notifyChange(), which runs the handlers on their contexts' threads.
 */
#include "Clock.h"

#include "Log.h"

#include <QCoreApplication>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <ctime>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>
#endif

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

// The clock is not owned and must outlive its installation. The release store pairs with the
// acquire load in current(), so a thread that sees the pointer also sees the finished object.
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
    // Goes back to the start of the minute, then on by one: 11:59:30.250 less 30250 ms is
    // 11:59:00, the next minute is 12:00:00, and the delay is 29.75 s plus the margin. Exactly on
    // a minute the delay is a full 60 s.
    const QDateTime next = now.addMSecs(-(time.second() * 1000 + time.msec())).addSecs(60);
    double delay = static_cast<double>(now.msecsTo(next)) / 1000.0;
    if (!now.isValid() || !next.isValid() || delay <= 0 || delay > 60)
        delay = 60;
    return delay + wakeMarginSeconds;
}

QTimeZone Clock::timeZone() const
{
    const QTimeZone zone = configuredZone();
    if (zone.isValid()) {
        // Reading first spares the usual path a write to a shared flag. Clearing it lets a later
        // loss of the zone be logged again.
        if (m_utcStandsIn.load(std::memory_order_relaxed))
            m_utcStandsIn.store(false, std::memory_order_relaxed);
        return zone;
    }
    // Without a zone no day has a start: every midnight would be due at once.
    if (!m_utcStandsIn.exchange(true, std::memory_order_relaxed)) {
        // exchange() returned the old value, so of several threads arriving together only one
        // logs.
        const QByteArray id = configuredZoneId();
        Log::line(id.isEmpty() ? QStringLiteral("⚠️ Time zone unknown: local times are UTC")
                               : QStringLiteral("⚠️ Time zone \"%1\" unknown: local times are UTC")
                                     .arg(QString::fromUtf8(id)));
    }
    return QTimeZone::utc();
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
    // The day's first valid moment, which is not 00:00 where a daylight saving change skips
    // midnight.
    return date.startOfDay(timeZone());
}

QDateTime Clock::startOfToday() const
{
    return startOfDay(today());
}

QDateTime Clock::addDays(const QDateTime& instant, int days) const
{
    // Converted first so that calendar days are added, not 24-hour spans: 09:00 stays 09:00 across
    // a daylight saving change, though 23 or 25 hours pass.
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

void Clock::onChange(QObject* context, std::function<void()> handler)
{
    // The lock is held while watchForChanges() runs, so an override must not call onChange() or
    // notifyChange() from inside it: the mutex is not recursive.
    std::lock_guard lock(m_subscribersMutex);
    if (!m_watching)
        m_watching = watchForChanges();
    m_subscribers.push_back({QPointer<QObject>(context), std::move(handler)});
}

void Clock::notifyChange()
{
    std::vector<Subscriber> subscribers;
    {
        // Subscribers whose context is gone are dropped here. The handlers run from a copy after
        // the lock is released, so one of them may itself call onChange().
        std::lock_guard lock(m_subscribersMutex);
        std::erase_if(m_subscribers, [](const Subscriber& s) { return s.context.isNull(); });
        subscribers = m_subscribers;
    }
    for (const Subscriber& s : subscribers) {
        // Checked again, as an earlier handler may have deleted this context. A handler runs
        // directly when its context lives on this thread and is queued otherwise.
        if (QObject* context = s.context.data())
            QMetaObject::invokeMethod(context, s.handler, Qt::AutoConnection);
    }
}

namespace {

#ifdef Q_OS_LINUX
// Arms a timer a year ahead that the kernel cancels whenever the wall clock is set (a resume
// from suspend counts): reading it then fails with ECANCELED.
bool armCancelOnSet(int fd)
{
    itimerspec spec{};
    spec.it_value.tv_sec = std::time(nullptr) + 365 * 86400;
    // The kernel honours the cancel flag only for an absolute time on a realtime clock.
    return timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
}
#endif

} // namespace

bool SystemClock::watchForChanges()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return false; // nothing to deliver on yet; the next subscription tries again
    // Parent of the notifier and the watcher and context of their handlers, so the watching ends
    // with the application object.
    auto* anchor = new QObject(app);
#ifdef Q_OS_LINUX
    const int fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd >= 0 && armCancelOnSet(fd)) {
        auto* notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, anchor);
        QObject::connect(notifier, &QSocketNotifier::activated, anchor, [this, fd] {
            std::uint64_t expirations = 0;
            // errno must be read before the timer is armed again, which may overwrite it. An
            // ordinary expiry reads normally and notifies nobody, but needs the new arming as
            // well.
            const bool wasSet = read(fd, &expirations, sizeof expirations) < 0 && errno == ECANCELED;
            armCancelOnSet(fd);
            if (wasSet)
                notifyChange();
        });
        QObject::connect(anchor, &QObject::destroyed, [fd] { close(fd); });
    } else {
        if (fd >= 0)
            close(fd);
        Log::line(QStringLiteral("⚠️ Clock changes cannot be watched: timers wait on the monotonic clock"));
    }
#endif
    // A new zone arrives as a replaced /etc/localtime (or /etc/timezone).
    m_zoneId = QTimeZone::systemTimeZoneId();
    auto* watcher = new QFileSystemWatcher(anchor);
    // The directory is watched because a watch on the file itself would end when the file is
    // replaced. Any entry added or removed in /etc triggers it, hence the comparison of zone
    // names.
    watcher->addPath(QStringLiteral("/etc"));
    QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, anchor, [this] {
        const QByteArray zone = QTimeZone::systemTimeZoneId();
        if (zone == m_zoneId)
            return;
        m_zoneId = zone;
        notifyChange();
    });
    return true;
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime().toTimeZone(timeZone());
}

QTimeZone SystemClock::configuredZone() const
{
    return QTimeZone::systemTimeZone();
}

QByteArray SystemClock::configuredZoneId() const
{
    return QTimeZone::systemTimeZoneId();
}

FakeClock::FakeClock(QDateTime instant, QTimeZone zone)
    : m_now(std::move(instant))
    , m_zone(std::move(zone))
{
}

QDateTime FakeClock::now() const
{
    // The stored instant is converted at each reading, so setTimeZone() changes the local time
    // shown but not the moment.
    return m_now.toTimeZone(timeZone());
}

QTimeZone FakeClock::configuredZone() const
{
    return m_zone;
}

void FakeClock::setNow(const QDateTime& instant)
{
    m_now = instant;
    notifyChange();
}

void FakeClock::setTimeZone(const QTimeZone& zone)
{
    m_zone = zone;
    notifyChange();
}

void FakeClock::advance(double seconds)
{
    // Rounded to whole milliseconds: 1.5 adds 1500 ms, 0.0004 adds nothing.
    m_now = m_now.addMSecs(static_cast<qint64>(std::llround(seconds * 1000.0)));
}

} // namespace vorela

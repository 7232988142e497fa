#include "storage/Statistics.h"

#include "platform/Clock.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTimeZone>

#include <algorithm>
#include <limits>
#include <vector>

namespace vorela::statistics {

namespace {

// Stored durations come from a file anyone can edit; sums must not overflow.
qint64 addSaturating(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

constexpr qint64 kMSecsPerDay = 86400000;
constexpr qint64 kJulianDayOf1970 = 2440588;

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Local midnight of a date as if the zone had no offset.
qint64 naiveMSecs(QDate date)
{
    return (date.toJulianDay() - kJulianDayOf1970) * kMSecsPerDay;
}

// Calendar questions about one zone, answered without a full time-zone conversion where the
// offset is known to hold: a five-year chart asks them for thousands of days.
class LocalCalendar {
public:
    explicit LocalCalendar(QTimeZone zone)
        : m_zone(std::move(zone))
    {
    }

    // The local date of an instant. Sessions arrive sorted, so most fall on the day looked up
    // last; its bounds are remembered.
    QDate dateOf(const QDateTime& instant)
    {
        if (!instant.isValid())
            return {};
        const qint64 msecs = instant.toMSecsSinceEpoch();
        if (m_start <= msecs && msecs < m_end)
            return m_date;
        const int offset = offsetAt(msecs);
        const QDate date = QDate::fromJulianDay(floorDiv(msecs + offset * 1000LL, kMSecsPerDay) + kJulianDayOf1970);
        const bool hadDay = m_date.isValid() && m_start <= m_end;
        // A neighbour of the remembered day shares one bound with it.
        const qint64 start = hadDay && date.addDays(-1) == m_date ? m_end : midnight(date, offset);
        const qint64 end = hadDay && date.addDays(1) == m_date ? m_start : midnight(date.addDays(1), offset);
        m_date = date;
        if (start <= msecs && msecs < end) {
            m_start = start;
            m_end = end;
        } else {
            m_start = 1;
            m_end = 0;
        }
        return date;
    }

    // An instant on the local date at that time of day. A time the day lacks moves as the zone
    // rules say, but never off the date: then the day's first moment stands in.
    QDateTime at(QDate date, QTime time)
    {
        const qint64 guess = naiveMSecs(date) + time.msecsSinceStartOfDay() - m_lastOffset * 1000LL;
        if (offsetAt(guess) == m_lastOffset)
            return QDateTime::fromMSecsSinceEpoch(guess, Qt::UTC);
        const QDateTime resolved(date, time, m_zone);
        if (resolved.isValid() && resolved.toTimeZone(m_zone).date() == date) {
            m_lastOffset = m_zone.offsetFromUtc(resolved);
            return resolved.toUTC();
        }
        return date.startOfDay(m_zone).toUTC();
    }

private:
    int offsetAt(qint64 msecs) const { return m_zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC)); }

    // UTC of the local midnight starting `date`, trying the offset at hand first.
    qint64 midnight(QDate date, int offset) const
    {
        const qint64 guess = naiveMSecs(date) - offset * 1000LL;
        if (offsetAt(guess) == offset)
            return guess;
        const QDateTime start = date.startOfDay(m_zone);
        return start.isValid() ? start.toMSecsSinceEpoch() : guess;
    }

    QTimeZone m_zone;
    QDate m_date;
    qint64 m_start = 1; // empty until the first lookup
    qint64 m_end = 0;
    int m_lastOffset = 0;
};

// Bucket identifiers carry no meaning; the system generator (a syscall per UUID) is not needed.
QUuid randomUuid()
{
    QUuid id;
    quint32 words[4];
    QRandomGenerator::global()->fillRange(words);
    id.data1 = words[0];
    id.data2 = quint16(words[1]);
    id.data3 = quint16((words[1] >> 16 & 0x0FFF) | 0x4000); // version 4
    for (int i = 0; i < 4; ++i) {
        id.data4[i] = uchar(words[2] >> (8 * i));
        id.data4[4 + i] = uchar(words[3] >> (8 * i));
    }
    id.data4[0] = uchar((id.data4[0] & 0x3F) | 0x80); // RFC 4122 variant
    return id;
}

} // namespace

StreakCounts calculateStreaks(const QList<FocusSession>& sessions, const Clock& clock)
{
    LocalCalendar local(clock.timeZone());
    std::vector<qint64> days;
    for (const FocusSession& session : sessions) {
        const QDate date = local.dateOf(session.startedAt);
        if (date.isValid() && (days.empty() || days.back() != date.toJulianDay()))
            days.push_back(date.toJulianDay());
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    if (days.empty())
        return {};

    StreakCounts streaks;
    const qint64 today = clock.today().toJulianDay();
    const auto found = std::lower_bound(days.begin(), days.end(), today);
    if (found != days.end() && *found == today) {
        streaks.current = 1;
        for (auto it = found; it != days.begin() && *(it - 1) == *it - 1; --it)
            ++streaks.current;
    }

    qint64 run = 1;
    qint64 longest = 0;
    for (std::size_t i = 1; i < days.size(); ++i) {
        if (days[i] - days[i - 1] == 1) {
            ++run;
        } else {
            longest = std::max(longest, run);
            run = 1;
        }
    }
    streaks.best = std::max(longest, run);
    return streaks;
}

StatsSummary summary(const QList<FocusSession>& sessions, const Clock& clock)
{
    StatsSummary result;
    result.totalSessions = sessions.size();
    qint64 focusSeconds = 0;
    qint64 allSeconds = 0;
    for (const FocusSession& session : sessions) {
        if (session.mode == TimerMode::focus)
            focusSeconds = addSaturating(focusSeconds, session.duration);
        allSeconds = addSaturating(allSeconds, session.duration);
        if (session.completed)
            ++result.completedSessions;
    }
    result.totalFocusTime = focusSeconds / 60;
    if (result.totalSessions > 0) {
        result.completionRate = double(result.completedSessions) / double(result.totalSessions) * 100.0;
        result.averageSessionLength = allSeconds / result.totalSessions / 60;
    }
    const StreakCounts streaks = calculateStreaks(sessions, clock);
    result.currentStreak = streaks.current;
    result.bestStreak = streaks.best;
    result.totalTasksCompleted = 0;
    return result;
}

QList<ChartData> chartData(const QList<FocusSession>& sessions, StatsPeriod period, const Clock& clock)
{
    const DateRange range = dateRange(period, clock);
    const QTimeZone zone = clock.timeZone();
    const QDateTime startLocal = range.start.toTimeZone(zone);
    const QDate first = startLocal.date();
    const QDate last = range.end.toTimeZone(zone).date();
    const QTime timeOfDay = startLocal.time();
    // Buckets step by calendar date, never by a fixed number of seconds: a daylight-saving
    // change must neither shift a bucket onto another day nor push today's past the end.
    const qint64 count = std::max<qint64>(first.daysTo(last) + 1, 1);

    std::vector<qint64> minutes(std::size_t(count), 0);
    std::vector<qint64> counts(std::size_t(count), 0);
    LocalCalendar local(zone);
    for (const FocusSession& session : sessions) {
        const QDate date = local.dateOf(session.startedAt);
        if (!date.isValid())
            continue;
        const qint64 index = first.daysTo(date);
        if (index < 0 || index >= count)
            continue;
        ++counts[std::size_t(index)];
        if (session.mode == TimerMode::focus)
            minutes[std::size_t(index)] = addSaturating(minutes[std::size_t(index)], session.duration / 60);
    }

    const QLocale locale;
    QString labels[13][32]; // by month and day: the all period repeats each label five times
    QList<ChartData> buckets;
    buckets.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const QDate date = first.addDays(i);
        QDateTime when = i == 0 ? range.start.toUTC() : local.at(date, timeOfDay);
        if (!when.isValid())
            continue; // a date the zone skipped entirely (Samoa, 30 Dec 2011) has no bucket
        if (when > range.end)
            when = range.end.toUTC();

        QString& label = labels[date.month()][date.day()];
        if (label.isNull())
            label = locale.toString(date, QStringLiteral("MMM d"));

        buckets.append(ChartData{.id = randomUuid(),
            .day = label,
            .focusMinutes = minutes[std::size_t(i)],
            .sessions = counts[std::size_t(i)],
            .date = when});
    }
    return buckets;
}

} // namespace vorela::statistics

/*
 * Records usage events in a capped list and stores that list as one JSON array under a single key
 * of a UserDefaults store. The track functions build an event and hand it to track(), which defers
 * append() to the thread the service lives in; append() adds it, trims the oldest, signals the
 * change and saves the whole list. Construction reads the array back through fromJson(), the
 * counterpart of toJson(). The list has no lock and relies on being touched from that one thread.
 */
#include "AnalyticsService.h"

#include "model/Json.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

#include <QJsonArray>
#include <QThread>

#include <array>
#include <cmath>

namespace vorela {

namespace {
using EventType = AnalyticsEvent::EventType;

// The one table behind both directions of the name lookup. The names are written into stored logs,
// so renaming one makes fromJson() refuse older events of that type. A new enumerator needs a row
// here and a larger array size.
constexpr std::array<std::pair<EventType, const char*>, 8> kTypeNames{{
    {EventType::sessionStart, "session_start"},
    {EventType::sessionComplete, "session_complete"},
    {EventType::sessionSkipped, "session_skipped"},
    {EventType::achievementUnlocked, "achievement_unlocked"},
    {EventType::settingsChanged, "settings_changed"},
    {EventType::appLaunched, "app_launched"},
    {EventType::appClosed, "app_closed"},
    {EventType::modeChanged, "mode_changed"},
}};

// Derived from the name table at compile time, so the list of types cannot drift from it and keeps
// its order.
constexpr std::array<EventType, 8> kTypes = [] {
    std::array<EventType, 8> types{};
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        types[i] = kTypeNames[i].first;
    return types;
}();
} // namespace

QString AnalyticsEvent::storedName(EventType type)
{
    for (const auto& [t, name] : kTypeNames) {
        if (t == type)
            return QString::fromLatin1(name);
    }
    return {};
}

std::optional<AnalyticsEvent::EventType> AnalyticsEvent::typeFromStoredName(QStringView text)
{
    for (const auto& [t, name] : kTypeNames) {
        if (text == QLatin1String(name))
            return t;
    }
    return std::nullopt;
}

std::span<const AnalyticsEvent::EventType> AnalyticsEvent::allTypes()
{
    // The span points at a constant with static lifetime, so callers may keep it.
    return kTypes;
}

// Hashes the stored name, not the enumerator's number, so reordering the enum does not affect the
// result. Each call costs a table search and a temporary string.
size_t qHash(AnalyticsEvent::EventType type, size_t seed) noexcept
{
    return ::qHash(AnalyticsEvent::storedName(type), seed);
}

// An invalid or non-finite timestamp gives no value, since JSON could not carry it as a number.
// saveEvents() relies on this to detect such an event.
std::optional<QJsonObject> AnalyticsEvent::toJson() const
{
    const std::optional<double> seconds = secondsSinceReferenceDate(timestamp);
    if (!seconds || !std::isfinite(*seconds))
        return std::nullopt;
    QJsonObject values;
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        values.insert(it.key(), it.value());
    return QJsonObject{
        {QStringLiteral("id"), uuidString(id)},
        {QStringLiteral("timestamp"), *seconds},
        {QStringLiteral("type"), storedName(type)},
        {QStringLiteral("data"), values},
    };
}

// Checks the members in the order id, timestamp, type, data and stops at the first bad one, so the
// error text names only that one. The partly filled event is discarded on failure, and a null
// error pointer just means the reason is not reported.
std::optional<AnalyticsEvent> AnalyticsEvent::fromJson(const QJsonObject& object, QString* error)
{
    auto fail = [error](const QString& why) -> std::optional<AnalyticsEvent> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue timestamp = object.value(QStringLiteral("timestamp"));
    const QJsonValue type = object.value(QStringLiteral("type"));
    const QJsonValue data = object.value(QStringLiteral("data"));

    AnalyticsEvent event;
    // A value that is not a text skips the parser and ends in the same failure as a malformed
    // UUID.
    const std::optional<QUuid> uuid = id.isString() ? parseUuid(id.toString()) : std::nullopt;
    if (!uuid)
        return fail(QStringLiteral("\"id\": not a UUID"));
    event.id = *uuid;
    const std::optional<double> seconds = jsonDouble(timestamp);
    const std::optional<QDateTime> moment = seconds ? dateFromSecondsSinceReferenceDate(*seconds) : std::nullopt;
    if (!moment)
        return fail(QStringLiteral("\"timestamp\": not a moment"));
    event.timestamp = *moment;
    const std::optional<EventType> kind = type.isString() ? typeFromStoredName(type.toString()) : std::nullopt;
    if (!kind)
        return fail(QStringLiteral("\"type\": not an event type"));
    event.type = *kind;
    if (!data.isObject())
        return fail(QStringLiteral("\"data\": not an object"));
    const QJsonObject values = data.toObject();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // One value that is not a text refuses the whole event, so a number such as 5 must have
        // been stored as "5".
        if (!it.value().isString())
            return fail(QStringLiteral("\"data\": \"%1\" is not a text").arg(it.key()));
        event.data.insert(it.key(), it.value().toString());
    }
    return event;
}

// Unlike toJson(), this keeps the timestamp as a QDateTime, so it also works for an event whose
// date is invalid.
QVariantMap AnalyticsEvent::toVariantMap() const
{
    QVariantMap values;
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        values.insert(it.key(), it.value());
    return QVariantMap{
        {QStringLiteral("id"), uuidString(id)},
        {QStringLiteral("timestamp"), timestamp},
        {QStringLiteral("type"), storedName(type)},
        {QStringLiteral("data"), values},
    };
}

// The standard store is looked up once, here. A later UserDefaults::setStandard() does not
// redirect a service that already exists.
AnalyticsService::AnalyticsService(QObject* parent)
    : AnalyticsService(UserDefaults::standard(), defaultEventsKey(), kDefaultMaxStoredEvents, parent)
{
}

// The store is held by reference and must outlive the service. The limit is raised to at least 1,
// because with a negative limit the trimming would ask to remove more events than the list has.
AnalyticsService::AnalyticsService(UserDefaults& userDefaults, QString eventsKey, int maxStoredEvents, QObject* parent)
    : QObject(parent)
    , m_userDefaults(userDefaults)
    , m_eventsKey(std::move(eventsKey))
    , m_maxStoredEvents(std::max(maxStoredEvents, 1))
{
    loadEvents();
}

void AnalyticsService::loadEvents()
{
    // Reading back keeps the log across runs; without it the first save of a run would wipe it.
    const std::optional<UserDefaults::Value> stored = m_userDefaults.objectForKey(m_eventsKey);
    if (!stored)
        return;
    // The key may hold a value of another kind; that is reported like a decoding error and the
    // list stays empty.
    const QByteArray* bytes = std::get_if<QByteArray>(&*stored);
    QString error;
    std::optional<QList<AnalyticsEvent>> events;
    if (bytes)
        events = decodeJsonArray<AnalyticsEvent>(*bytes, &error);
    else
        error = QStringLiteral("the stored value is not data");
    if (!events) {
        Log::line(QStringLiteral("📊 Error loading analytics events: %1").arg(error));
        return;
    }
    // The stored log can be longer than the present limit. With 1000 events stored and a limit of
    // 200, the first 800, the oldest, are removed.
    if (events->size() > m_maxStoredEvents)
        events->remove(0, events->size() - m_maxStoredEvents);
    m_events = std::move(*events);
}

// The weekday is shifted by taking it modulo 7 and adding 1: Sunday 7 becomes 1, Monday 1 becomes
// 2 and Saturday 6 becomes 7.
void AnalyticsService::trackSessionStart(TimerMode mode)
{
    const Clock& clock = Clock::current();
    // A single reading supplies the timestamp, the hour and the weekday, so they agree even when
    // the call falls on the turn of an hour or a day.
    const QDateTime now = clock.now();
    const QDateTime local = clock.toLocal(now);
    // Qt counts weekdays from Monday = 1; the log keeps Sunday = 1 ... Saturday = 7.
    const int dayOfWeek = local.date().dayOfWeek() % 7 + 1;
    AnalyticsEvent event;
    event.timestamp = now;
    event.type = AnalyticsEvent::EventType::sessionStart;
    event.data.insert(QStringLiteral("mode"), vorela::storedName(mode));
    event.data.insert(QStringLiteral("hour"), QString::number(local.time().hour()));
    event.data.insert(QStringLiteral("day_of_week"), QString::number(dayOfWeek));
    track(std::move(event));
}

void AnalyticsService::trackSettingsChanged(const QString& setting, const QVariant& value)
{
    AnalyticsEvent event;
    event.timestamp = Clock::current().now();
    event.type = AnalyticsEvent::EventType::settingsChanged;
    event.data.insert(QStringLiteral("setting"), setting);
    event.data.insert(QStringLiteral("value"), plainText(value));
    track(std::move(event));
}

// Floating-point values and flags go through the shared formatters instead of QVariant's own
// conversion. A type QVariant cannot turn into a string gives an empty text.
QString AnalyticsService::plainText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return formatBool(value.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
        return formatDouble(value.toDouble());
    default:
        return value.toString();
    }
}

// On the service's own thread the work goes through the Scheduler; from elsewhere a queued call
// carries it over, and needs that thread's event loop to run. The lambdas are mutable so that the
// captured event can be moved into append() instead of copied.
void AnalyticsService::track(AnalyticsEvent event)
{
    if (QThread::currentThread() == thread()) {
        Scheduler::current().post(this, [this, event = std::move(event)]() mutable { append(std::move(event)); });
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, event = std::move(event)]() mutable { append(std::move(event)); }, Qt::QueuedConnection);
}

// Trims from the front, where the oldest events are: with a limit of 3, a fourth event removes
// one. The signal goes out before the save, so a directly connected listener sees the new list
// while the store still holds the previous one.
void AnalyticsService::append(AnalyticsEvent event)
{
    m_events.append(std::move(event));
    if (m_events.size() > m_maxStoredEvents)
        m_events.remove(0, m_events.size() - m_maxStoredEvents);
    emit eventsChanged();
    saveEvents();
}

// The array is completed before the store is touched. If an event cannot be encoded, the function
// returns early and the stored log stays as it was.
void AnalyticsService::saveEvents()
{
    QJsonArray array;
    for (const AnalyticsEvent& event : m_events) {
        const std::optional<QJsonObject> object = event.toJson();
        if (!object) {
            Log::line(QStringLiteral("📊 Error saving analytics events: an event has no valid timestamp"));
            return;
        }
        array.append(*object);
    }
    // Replaces the whole stored value, and the store rewrites its file on every such call, so the
    // cost grows with the length of the log.
    m_userDefaults.setData(m_eventsKey, jsonBytes(array));
}

// Builds a fresh list on each read of the events property, so changing the result does not affect
// the log.
QVariantList AnalyticsService::eventsValue() const
{
    QVariantList list;
    list.reserve(m_events.size());
    for (const AnalyticsEvent& event : m_events)
        list.append(event.toVariantMap());
    return list;
}

} // namespace vorela

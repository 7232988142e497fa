#pragma once

#include "model/Enums.h"
#include "platform/UserDefaults.h"
#include "services/AnalyticsServiceProtocol.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <span>

namespace vorela {

// One thing the user did, kept in the local usage log.
struct AnalyticsEvent {
    enum class EventType {
        sessionStart,
        sessionComplete,
        sessionSkipped,
        achievementUnlocked,
        settingsChanged,
        appLaunched,
        appClosed,
        modeChanged,
    };

    QUuid id = QUuid::createUuid();
    QDateTime timestamp{};
    EventType type = EventType::sessionStart;
    QMap<QString, QString> data{};

    static QString storedName(EventType type); // "session_start", ...
    static std::optional<EventType> typeFromStoredName(QStringView text); // exact names only
    static std::span<const EventType> allTypes();

    // {"id", "timestamp" (seconds since 2001), "type", "data"}; no value for an invalid date.
    std::optional<QJsonObject> toJson() const;
    // Needs all four keys, a known type and text values; other keys are ignored.
    static std::optional<AnalyticsEvent> fromJson(const QJsonObject& object, QString* error = nullptr);
    QVariantMap toVariantMap() const;
};

size_t qHash(AnalyticsEvent::EventType type, size_t seed = 0) noexcept;

// A local log of what the user does with the timer; nothing leaves the machine. Keeps the
// newest maxStoredEvents events in the user-defaults store and reads them back when made.
class AnalyticsService : public QObject, public AnalyticsServiceProtocol
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AnalyticsService is created in C++")
    Q_PROPERTY(QVariantList events READ eventsValue NOTIFY eventsChanged)

public:
    static constexpr int kDefaultMaxStoredEvents = 1000;
    static QString defaultEventsKey() { return QStringLiteral("analytics_events"); }

    // The standard store under "analytics_events", at most 1000 events.
    explicit AnalyticsService(QObject* parent = nullptr);
    AnalyticsService(UserDefaults& userDefaults, QString eventsKey, int maxStoredEvents, QObject* parent = nullptr);

    void trackSessionStart(TimerMode mode) override;
    void trackSettingsChanged(const QString& setting, const QVariant& value) override;
    // Any thread; the event joins the list on the main thread, later.
    void track(AnalyticsEvent event);
    void saveEvents();

    const QList<AnalyticsEvent>& events() const { return m_events; }
    QVariantList eventsValue() const;
    UserDefaults& userDefaults() const { return m_userDefaults; }
    const QString& eventsKey() const { return m_eventsKey; }
    int maxStoredEvents() const { return m_maxStoredEvents; }

    // A value's plain text: a text as it is, an integer in decimal, a flag as "true"/"false".
    static QString plainText(const QVariant& value);

signals:
    void eventsChanged();

private:
    void loadEvents();
    void append(AnalyticsEvent event);

    UserDefaults& m_userDefaults;
    const QString m_eventsKey;
    const int m_maxStoredEvents;
    QList<AnalyticsEvent> m_events;
};

} // namespace vorela

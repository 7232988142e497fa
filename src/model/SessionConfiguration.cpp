/*
 * Converts the timer configuration to JSON and back and to a map for QML, all under the same six
 * keys. Reading gathers failures in one JsonReader and tests them once at the end, so the caller
 * gets a complete configuration or none.
 */
#include "model/SessionConfiguration.h"

#include "model/Json.h"

namespace vorela {

std::optional<QJsonObject> SessionConfiguration::toJson() const
{
    JsonWriter w;
    w.floating(QStringLiteral("focusDuration"), focusDuration);
    w.floating(QStringLiteral("shortBreakDuration"), shortBreakDuration);
    w.floating(QStringLiteral("longBreakDuration"), longBreakDuration);
    w.integer(QStringLiteral("sessionsUntilLongBreak"), sessionsUntilLongBreak);
    w.boolean(QStringLiteral("autoStartBreaks"), autoStartBreaks);
    w.boolean(QStringLiteral("autoStartPomodoros"), autoStartPomodoros);
    return w.result();
}

// Values are not checked for range or against each other here. AppSettings::fromJson() calls this
// for its nested object and reports the message under its own key.
std::optional<SessionConfiguration> SessionConfiguration::fromJson(const QJsonObject& object, QString* error)
{
    JsonReader r(object);
    SessionConfiguration c{
        .focusDuration = r.floating(QStringLiteral("focusDuration")),
        .shortBreakDuration = r.floating(QStringLiteral("shortBreakDuration")),
        .longBreakDuration = r.floating(QStringLiteral("longBreakDuration")),
        .sessionsUntilLongBreak = r.integer(QStringLiteral("sessionsUntilLongBreak")),
        .autoStartBreaks = r.boolean(QStringLiteral("autoStartBreaks")),
        .autoStartPomodoros = r.boolean(QStringLiteral("autoStartPomodoros")),
    };
    // Must follow the last read. *error is written only on failure, and only if a pointer was
    // given.
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return c;
}

// Durations stay in seconds, so the default focusDuration appears as 1500.0.
QVariantMap SessionConfiguration::toVariantMap() const
{
    return {
        {QStringLiteral("focusDuration"), focusDuration},
        {QStringLiteral("shortBreakDuration"), shortBreakDuration},
        {QStringLiteral("longBreakDuration"), longBreakDuration},
        {QStringLiteral("sessionsUntilLongBreak"), sessionsUntilLongBreak},
        {QStringLiteral("autoStartBreaks"), autoStartBreaks},
        {QStringLiteral("autoStartPomodoros"), autoStartPomodoros},
    };
}

} // namespace vorela

#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace vorela {

// The timer's durations (seconds) and cycle settings. Treated as immutable: a holder that
// needs other values builds a new one. Stored as JSON under "sessionConfiguration".
struct SessionConfiguration {
    double focusDuration = 1500;
    double shortBreakDuration = 300;
    double longBreakDuration = 900;
    qint64 sessionsUntilLongBreak = 4;
    bool autoStartBreaks = false;
    bool autoStartPomodoros = false;

    // No value when a duration is not finite.
    std::optional<QJsonObject> toJson() const;
    // All six keys required; unknown keys ignored; no defaults filled in.
    static std::optional<SessionConfiguration> fromJson(const QJsonObject& object, QString* error = nullptr);

    QVariantMap toVariantMap() const;
};

} // namespace vorela

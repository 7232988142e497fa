/*
 * Turns a settings row into its record by decoding the JSON in the value column, throwing
 * invalidData with the decoder's reason on failure.
 */
#include "storage/SettingsRepository.h"

#include "model/Json.h"

namespace vorela {

AppSettings SettingsRepository::mapRow(const SqlRow& row) const
{
    QString why;
    // Only a BLOB is accepted; JSON stored as TEXT counts as no value.
    const std::optional<QByteArray> value = row.blob(u"value");
    std::optional<AppSettings> settings = value ? decodeJson<AppSettings>(*value, &why) : std::nullopt;
    if (!settings)
        throw DatabaseError::invalidData(
            QStringLiteral("Invalid settings data: %1").arg(value ? why : QStringLiteral("no value")));
    return *settings;
}

} // namespace vorela

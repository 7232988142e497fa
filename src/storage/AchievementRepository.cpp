/*
 * Moves achievements between objects and rows of one table. Saving binds nine values by position
 * in a single statement, while reading fetches whole rows and looks the columns up by name. The
 * SQL runs on the connection's queue through the base class; mapping follows on the calling
 * thread, so it uses only the row it is given.
 */
#include "storage/AchievementRepository.h"

#include "platform/Format.h"

namespace vorela {

void AchievementRepository::save(const Achievement& achievement) const
{
    // The placeholders are filled by position, so the value list must keep the order of the column
    // list. REPLACE deletes the conflicting row before it inserts, so created_at, which is not
    // listed, gets its default again.
    update(QStringLiteral("    INSERT OR REPLACE INTO ") + tableName()
            + QStringLiteral(" \n    (id, title, description, icon, type, progress, target, unlocked, unlocked_date)\n"
                             "    VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {uuidString(achievement.id), achievement.title, achievement.description, achievement.icon,
            storedName(achievement.type), achievement.progress, achievement.target, achievement.unlocked,
            achievement.unlockedDate});
}

QList<Achievement> AchievementRepository::findAll() const
{
    return query(QStringLiteral("SELECT * FROM ") + tableName() + QStringLiteral(" ORDER BY title"));
}

Achievement AchievementRepository::mapRow(const SqlRow& row) const
{
    const std::optional<QString> idText = row.text(u"id");
    const std::optional<QUuid> id = idText ? parseUuid(*idText) : std::nullopt;
    const std::optional<QString> title = row.text(u"title");
    const std::optional<QString> description = row.text(u"description");
    const std::optional<QString> icon = row.text(u"icon");
    const std::optional<AchievementType> type = enumFromUtf8<AchievementType>(row.utf8(u"type"));
    const std::optional<double> progress = row.real(u"progress");
    const std::optional<double> target = row.real(u"target");
    const std::optional<qint64> unlocked = row.integer(u"unlocked");
    if (!id || !title || !description || !icon || !type || !progress || !target || !unlocked)
        throw DatabaseError::invalidData(QStringLiteral("Missing required fields in achievement data"));

    Achievement achievement;
    achievement.id = *id;
    achievement.title = *title;
    achievement.description = *description;
    achievement.icon = *icon;
    achievement.type = *type;
    achievement.progress = *progress;
    achievement.target = *target;
    // Only 1 counts as unlocked: a stored 0 or 2 gives false, while a missing value has already
    // thrown above.
    achievement.unlocked = *unlocked == 1;
    // This field is optional: without an integer here the achievement is still returned, with
    // unlockedDate at its default.
    if (const std::optional<qint64> seconds = row.integer(u"unlocked_date"))
        achievement.unlockedDate = dateFromSecondsSince1970(*seconds);
    return achievement;
}

} // namespace vorela

/*
 * Supplies the sound chooser's tiles and the test behind the volume tip. Typed rows are built from
 * the SoundOption cases first, then repacked as maps whose keys QML reads by name.
 */
#include "SoundSettingsRules.h"

#include "model/Enums.h"

#include <QQmlEngine>
#include <QVariantMap>

namespace vorela {

SoundSettingsRules::SoundSettingsRules(QObject* parent)
    : QObject(parent)
{
}

SoundSettingsRules* SoundSettingsRules::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine)
{
    Q_UNUSED(jsEngine);
    return new SoundSettingsRules(qmlEngine);
}

namespace {

QString tileSymbol(SoundOption sound)
{
    // There is no default case, so a compiler can warn when a new sound has no symbol here; a
    // value outside the enum falls through to an empty string.
    switch (sound) {
    case SoundOption::sparkle: return QStringLiteral("sparkles");
    case SoundOption::chime: return QStringLiteral("tuningfork");
    case SoundOption::bellSoft: return QStringLiteral("bell.fill");
    case SoundOption::bellLoud: return QStringLiteral("bell.circle.fill");
    case SoundOption::trainArrival: return QStringLiteral("tram.fill");
    case SoundOption::commuterJingle: return QStringLiteral("music.note");
    case SoundOption::gameShow: return QStringLiteral("party.popper.fill");
    }
    return {};
}

} // namespace

QList<SoundSettingsRules::SoundOptionRow> SoundSettingsRules::soundOptionRows()
{
    QList<SoundOptionRow> rows;
    // The tiles keep the order of allCases, and the id is the stored name, the same form
    // SoundPreview::play looks up.
    for (SoundOption sound : allCases<SoundOption>())
        rows.append({storedName(sound), displayName(sound), tileSymbol(sound)});
    return rows;
}

QVariantList SoundSettingsRules::soundOptions()
{
    QVariantList list;
    for (const SoundOptionRow& row : soundOptionRows())
        list.append(QVariantMap{{QStringLiteral("id"), row.id},
                                {QStringLiteral("name"), row.name},
                                {QStringLiteral("symbol"), row.symbol}});
    return list;
}

bool SoundSettingsRules::isModerateVolume(double volume)
{
    // 70 passes and 70.4 does not, though both would read as 70 once rounded. NaN fails both
    // comparisons and gives false.
    return volume >= moderateVolumeLow && volume <= moderateVolumeHigh;
}

} // namespace vorela

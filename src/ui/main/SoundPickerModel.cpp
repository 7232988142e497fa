/*
 * Presents the sound options as list rows with a selected and a playing mark, and holds the chosen
 * sound and volume, both read from stored preferences at construction. A new selection stays in
 * the model until saveSoundSettings hands it to the stats manager, whereas a volume change is
 * passed on at once. Selecting a row also previews it: playback stops, the mark moves, the audio
 * service plays, and a scheduled task later clears the mark.
 */
#include "SoundPickerModel.h"

#include "model/StoredPreference.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace vorela {

namespace {

const QString kSelectedSoundKey = QStringLiteral("selectedSound");
const QString kSoundVolumeKey = QStringLiteral("soundVolume");
constexpr double kDefaultVolume = 70;

// Holds only while the enum's values count up from 0 in the order of allCases, which data()
// indexes to go from row to sound.
int rowOf(SoundOption sound)
{
    return int(sound);
}

// The volume as the label and the log line show it: the whole number, fraction dropped.
qint64 wholeVolume(double volume)
{
    // The clamp keeps the conversion inside the range of qint64, since converting a larger double
    // is undefined. 69.9 gives 69.
    return std::isfinite(volume) ? qint64(std::clamp(std::trunc(volume), -1e15, 1e15)) : 0;
}

} // namespace

SoundPickerModel::SoundPickerModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_selectedSound(storedSelectedSound())
    , m_volume(storedVolume())
{
}

SoundPickerModel::~SoundPickerModel()
{
    stopPlayback();
}

SoundOption SoundPickerModel::storedSelectedSound()
{
    return storedChoice(kSelectedSoundKey, SoundOption::sparkle);
}

double SoundPickerModel::storedVolume()
{
    // Texts, flags and fractions are another type.
    const std::optional<qint64> whole = storedWholeNumber(kSoundVolumeKey);
    // A stored 0 counts as present and stays 0; only an absent result falls back to the default.
    return whole ? double(*whole) : kDefaultVolume;
}

QString SoundPickerModel::emoji(SoundOption sound)
{
    switch (sound) {
    case SoundOption::sparkle:
        return QStringLiteral("✨");
    case SoundOption::chime:
        return QStringLiteral("🎵");
    case SoundOption::bellSoft:
        return QStringLiteral("🔕");
    case SoundOption::bellLoud:
        return QStringLiteral("🔔");
    case SoundOption::trainArrival:
        return QStringLiteral("🚂");
    case SoundOption::commuterJingle:
        return QStringLiteral("🎶");
    case SoundOption::gameShow:
        return QStringLiteral("🎪");
    }
    // Reached only by a value that matches no case above. Without a default label, the compiler
    // can warn about an enumerator left out of the switch.
    return QStringLiteral("🎵");
}

QString SoundPickerModel::description(SoundOption sound)
{
    switch (sound) {
    case SoundOption::sparkle:
        return QStringLiteral("Gentle magical tone");
    case SoundOption::chime:
        return QStringLiteral("Classic bell sound");
    case SoundOption::bellSoft:
        return QStringLiteral("Subtle notification");
    case SoundOption::bellLoud:
        return QStringLiteral("Clear strong bell");
    case SoundOption::trainArrival:
        return QStringLiteral("Distinctive arrival tone");
    case SoundOption::commuterJingle:
        return QStringLiteral("Pleasant melody");
    case SoundOption::gameShow:
        return QStringLiteral("Exciting fanfare sound");
    }
    return QString();
}

void SoundPickerModel::setStatsManager(StatsManager* manager)
{
    if (m_statsManager == manager)
        return;
    m_statsManager = manager;
    emit statsManagerChanged();
}

void SoundPickerModel::setAudioService(AudioService* service)
{
    if (m_audioService == service)
        return;
    m_audioService = service;
    emit audioServiceChanged();
}

QString SoundPickerModel::volumeText() const
{
    return QString::number(wholeVolume(m_volume)) + QLatin1Char('%');
}

int SoundPickerModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent, meaning a row, has no children.
    return parent.isValid() ? 0 : int(allCases<SoundOption>().size());
}

QVariant SoundPickerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.row() < 0 || index.row() >= rowCount())
        return QVariant();
    const SoundOption sound = allCases<SoundOption>()[std::size_t(index.row())];
    switch (role) {
    case SoundRole:
        return QVariant::fromValue(sound);
    case Qt::DisplayRole:
    case NameRole:
        return displayName(sound);
    case EmojiRole:
        return emoji(sound);
    case DescriptionRole:
        return description(sound);
    case SelectedRole:
        return sound == m_selectedSound;
    case PlayingRole:
        return m_isPlaying && m_currentlyPlayingSound == sound;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> SoundPickerModel::roleNames() const
{
    return {
        {SoundRole, "sound"},
        {NameRole, "name"},
        {EmojiRole, "emoji"},
        {DescriptionRole, "soundDescription"},
        {SelectedRole, "selected"},
        {PlayingRole, "playing"},
    };
}

void SoundPickerModel::rowChanged(SoundOption sound, int role)
{
    const QModelIndex row = index(rowOf(sound));
    emit dataChanged(row, row, {role});
}

void SoundPickerModel::selectSound(SoundOption sound)
{
    // Choosing the selected sound again sends no selection signals but still plays its preview.
    if (sound != m_selectedSound) {
        const SoundOption previous = m_selectedSound;
        // Set before the signals go out, because a view that rereads SelectedRole in response is
        // answered from this member.
        m_selectedSound = sound;
        rowChanged(previous, SelectedRole);
        rowChanged(sound, SelectedRole);
        emit selectedSoundChanged();
    }
    playPreview(sound);
}

void SoundPickerModel::setPlayingMark(std::optional<SoundOption> sound)
{
    // Captured before the members are overwritten, to tell which rows changed. Moving from chime
    // to sparkle notifies both rows but not playingChanged, as a sound is marked before and after;
    // marking the same sound again notifies nothing.
    const std::optional<SoundOption> previous = m_isPlaying ? m_currentlyPlayingSound : std::nullopt;
    const bool wasPlaying = m_isPlaying;
    m_currentlyPlayingSound = sound;
    m_isPlaying = sound.has_value();
    if (previous && previous != sound)
        rowChanged(*previous, PlayingRole);
    if (sound && sound != previous)
        rowChanged(*sound, PlayingRole);
    if (wasPlaying != m_isPlaying)
        emit playingChanged();
}

void SoundPickerModel::playPreview(SoundOption sound)
{
    stopPlayback();
    setPlayingMark(sound);
    // The model keeps the volume in percent, so 70 is passed as 0.7. The mark above is set even
    // without a service.
    if (m_audioService)
        m_audioService->playSound(sound, float(m_volume / 100.0));
    // Never cancelled: a later preview's marks may be cleared by an earlier preview's reset.
    Scheduler::current().postAfter(previewMarkSeconds, this, [this] { setPlayingMark(std::nullopt); });
}

void SoundPickerModel::setVolume(double volume)
{
    // NaN compares unequal even to itself, so the equality test alone would let it through.
    if (std::isnan(volume) || volume == m_volume)
        return;
    m_volume = volume;
    emit volumeChanged();
    if (m_statsManager)
        m_statsManager->updateSoundVolume(volume);
}

void SoundPickerModel::saveSoundSettings()
{
    if (!m_statsManager)
        return;
    // The manager gets the stored name, the form kept apart from the display name that goes to the
    // log.
    m_statsManager->updateSelectedSound(storedName(m_selectedSound));
    m_statsManager->updateSoundVolume(m_volume);
    Log::line(QStringLiteral("🔊 Sound settings saved: %1 at %2%")
                  .arg(displayName(m_selectedSound))
                  .arg(wholeVolume(m_volume)));
}

void SoundPickerModel::playAndSave()
{
    saveSoundSettings();
    playPreview(m_selectedSound);
    // The close request follows even if no stats manager was set and nothing was saved.
    Scheduler::current().postAfter(closeAfterSaveSeconds, this, [this] { emit closeRequested(); });
}

void SoundPickerModel::stopPlayback()
{
    // Touches only the service: the playing mark stays until setPlayingMark changes it.
    if (m_audioService)
        m_audioService->stopAudioPlayer();
}

} // namespace vorela

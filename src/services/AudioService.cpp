/*
 * Turns a sound option into a running player. Construction tries to load every sound and keeps the
 * players that loaded in a map; playSound takes its player from there or, for a sound missing from
 * the map, tries the file again with a fresh player. m_audioPlayer merely points at the player in
 * use, while the map and m_singlePlayer own the players. When a requested sound cannot be played,
 * the system beep stands in for it.
 */
#include "AudioService.h"

#include "platform/Beeper.h"
#include "platform/Log.h"

#include <QFileInfo>

namespace vorela {

QString AudioService::defaultSoundDirectory()
{
    return QStringLiteral(":/sounds");
}

AudioService::AudioService(QObject* parent)
    : AudioService(defaultSoundDirectory(), defaultAudioPlayerFactory(), parent)
{
}

AudioService::AudioService(QString soundDirectory, AudioPlayerFactory factory, QObject* parent)
    : QObject(parent)
    , m_soundDirectory(std::move(soundDirectory))
    , m_factory(std::move(factory))
{
    Log::line(QStringLiteral("🔊 Audio service ready for Linux"));
    preloadSounds();
}

AudioService::~AudioService()
{
    // Members are destroyed after this body, so the player that m_audioPlayer points to still
    // exists here.
    if (m_audioPlayer)
        m_audioPlayer->stop();
}

std::optional<QString> AudioService::soundPath(SoundOption sound) const
{
    const QString path = m_soundDirectory + QLatin1Char('/') + fileName(sound) + QStringLiteral(".mp3");
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

// The handler keeps the raw player pointer for comparison and does not dereference it.
void AudioService::connectFailures(AudioPlayer* player, SoundOption sound)
{
    // A file that passed the check can still break off while it plays; the user then gets the
    // beep as for any other sound that cannot be played.
    connect(player, &AudioPlayer::failed, this, [this, player, sound](const QString& description) {
        Log::line(QStringLiteral("🔊 Error playing sound %1: %2").arg(displayName(sound), description));
        // A player that is no longer the current one may report late; the pointer to its successor
        // must then stay.
        if (m_audioPlayer == player)
            m_audioPlayer = nullptr;
        Beeper::current().beep();
    });
}

void AudioService::preloadSounds()
{
    Log::line(QStringLiteral("🔊 Preloading sounds..."));
    for (SoundOption sound : allCases<SoundOption>()) {
        const std::optional<QString> path = soundPath(sound);
        if (!path) {
            Log::line(QStringLiteral("🔊 Warning: Sound file not found for preloading: %1.mp3").arg(fileName(sound)));
            continue;
        }
        std::unique_ptr<AudioPlayer> player = m_factory();
        QString error;
        // A sound that fails here is left out of the map, so playSound tries its file again on
        // request.
        if (!player->load(*path, &error)) {
            Log::line(QStringLiteral("🔊 Error preloading sound %1: %2").arg(displayName(sound), error));
            continue;
        }
        connectFailures(player.get(), sound);
        m_preloadedSounds[sound] = std::move(player);
        Log::line(QStringLiteral("🔊 Preloaded: %1").arg(displayName(sound)));
    }
    Log::line(QStringLiteral("🔊 Preloaded %1/%2 sounds")
                  .arg(m_preloadedSounds.size())
                  .arg(allCases<SoundOption>().size()));
}

void AudioService::playSound(SoundOption sound, float volume)
{
    // Returning before the stop below means an invalid value leaves a sound that is already
    // playing alone.
    if (!isCase(sound))
        return;
    if (m_audioPlayer) {
        m_audioPlayer->stop();
        // Cleared before m_singlePlayer is replaced further down, which destroys the old player
        // and would leave this pointer dangling.
        m_audioPlayer = nullptr;
    }

    if (auto it = m_preloadedSounds.find(sound); it != m_preloadedSounds.end()) {
        AudioPlayer* player = it->second.get();
        player->setVolume(volume);
        player->play();
        m_audioPlayer = player;
        return;
    }

    const std::optional<QString> path = soundPath(sound);
    if (!path) {
        Log::line(QStringLiteral("🔊 Sound file not found: %1.mp3").arg(fileName(sound)));
        Beeper::current().beep();
        return;
    }
    std::unique_ptr<AudioPlayer> player = m_factory();
    QString error;
    if (!player->load(*path, &error)) {
        Log::line(QStringLiteral("🔊 Error playing sound %1: %2").arg(displayName(sound), error));
        Beeper::current().beep();
        return;
    }
    connectFailures(player.get(), sound);
    m_singlePlayer = std::move(player);
    m_audioPlayer = m_singlePlayer.get();
    m_audioPlayer->setVolume(volume);
    m_audioPlayer->play();
    Log::line(QStringLiteral("🔊 Playing sound: %1").arg(displayName(sound)));
}

void AudioService::stopAudioPlayer()
{
    if (m_audioPlayer)
        m_audioPlayer->stop();
    m_audioPlayer = nullptr;
}

} // namespace vorela

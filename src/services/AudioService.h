#pragma once

#include "model/Enums.h"
#include "platform/AudioPlayer.h"
#include "services/AudioServiceProtocol.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

namespace vorela {

// Plays the seven completion sounds, one at a time: starting a sound stops the one before.
// Every sound's file is checked and given its player at construction; a player makes its media
// objects only when it first plays, so that construction stays cheap. Main thread only.
//
// QML may create instances of its own (the sound previews do), each loading the sounds again.
class AudioService : public QObject, public AudioServiceProtocol
{
    Q_OBJECT
    QML_ELEMENT
    // The model's enumerations stay scoped here too: their cases (focus, ...) would clash.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    // Where the application keeps its sounds (a Qt resource folder).
    static QString defaultSoundDirectory();

    // The application's sounds, players from defaultAudioPlayerFactory().
    explicit AudioService(QObject* parent = nullptr);
    // Sounds from `soundDirectory` (files named <fileName>.mp3), players from `factory`.
    AudioService(QString soundDirectory, AudioPlayerFactory factory, QObject* parent = nullptr);
    ~AudioService() override;

    // From QML as playSound(Model.SoundOption.bellSoft, 0.7); a value that is no sound plays nothing.
    Q_INVOKABLE void playSound(vorela::SoundOption sound, float volume) override;
    void preloadSounds();

    // The player of the sound that plays or played last; none after a failed start.
    AudioPlayer* audioPlayer() const { return m_audioPlayer; }
    void setAudioPlayer(AudioPlayer* player) { m_audioPlayer = player; }
    // What a screen does to end a preview: stops that player and forgets it.
    Q_INVOKABLE void stopAudioPlayer();

    const std::map<SoundOption, std::unique_ptr<AudioPlayer>>& preloadedSounds() const { return m_preloadedSounds; }
    QString soundDirectory() const { return m_soundDirectory; }
    // The file a sound is read from, when it exists.
    std::optional<QString> soundPath(SoundOption sound) const;

private:
    void connectFailures(AudioPlayer* player, SoundOption sound);

    QString m_soundDirectory;
    AudioPlayerFactory m_factory;
    AudioPlayer* m_audioPlayer = nullptr;
    std::map<SoundOption, std::unique_ptr<AudioPlayer>> m_preloadedSounds;
    // A player made for one playing of a sound that did not preload.
    std::unique_ptr<AudioPlayer> m_singlePlayer;
};

} // namespace vorela

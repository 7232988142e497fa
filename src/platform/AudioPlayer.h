#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace vorela {

namespace media {
class Playback;
}

// A player of one sound file. Main thread only.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioPlayer() override = default;

    // Opens the file and checks that it holds audio this player can decode; on failure the
    // player stays empty and the description says why. `path` may be a Qt resource (":/...").
    virtual bool load(const QString& path, QString* error = nullptr) = 0;
    virtual void setVolume(float volume) = 0; // 0 silent .. 1 full; clamped
    virtual float volume() const = 0;
    virtual void play() = 0; // from the start
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

signals:
    void finished(); // played to the end
    void failed(const QString& description); // playback broke off
};

using AudioPlayerFactory = std::function<std::unique_ptr<AudioPlayer>()>;

// A player through the sound module (MediaModule.h: QMediaPlayer with its own QAudioOutput; needs
// QT_MEDIA_BACKEND=gstreamer set before the application object exists). Loading checks the
// file; the module and the media objects are opened and made at the first playing (making them
// costs tens of milliseconds each, the first far more), and each playing builds a fresh
// pipeline, which is let go again when the sound ends.
class MediaAudioPlayer final : public AudioPlayer {
    Q_OBJECT
public:
    explicit MediaAudioPlayer(QObject* parent = nullptr);
    ~MediaAudioPlayer() override;

    bool load(const QString& path, QString* error = nullptr) override;
    void setVolume(float volume) override;
    float volume() const override;
    void play() override;
    void stop() override;
    bool isPlaying() const override;

private:
    std::unique_ptr<media::Playback> m_playback;
    float m_volume = 1.0f;
    QUrl m_source;
};

// Makes MediaAudioPlayers.
AudioPlayerFactory mediaAudioPlayerFactory();

// What an audio service made without a factory of its own makes its players with: media
// players, unless a test installed another (the Qt Quick tests' harness does, so that the
// services a view makes for itself play fakes as well). Main thread only.
AudioPlayerFactory defaultAudioPlayerFactory();
// An empty factory restores media players.
void setDefaultAudioPlayerFactory(AudioPlayerFactory factory);

class ScopedDefaultAudioPlayerFactory {
public:
    explicit ScopedDefaultAudioPlayerFactory(AudioPlayerFactory factory) { setDefaultAudioPlayerFactory(std::move(factory)); }
    ~ScopedDefaultAudioPlayerFactory() { setDefaultAudioPlayerFactory({}); }
    ScopedDefaultAudioPlayerFactory(const ScopedDefaultAudioPlayerFactory&) = delete;
    ScopedDefaultAudioPlayerFactory& operator=(const ScopedDefaultAudioPlayerFactory&) = delete;
};

// Reads the file and checks that it is an MPEG audio stream (an optional ID3v2 tag, then
// valid frame headers that follow each other). No value when it is, else why not.
std::optional<QString> checkMp3File(const QString& path);

} // namespace vorela

#pragma once

#include "platform/AudioPlayer.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace vorela::testing {

// Records what the service asks of a player. Loading applies the real file check, so a file
// that is no MP3 fails here as it would in the real player.
class FakeAudioPlayer final : public AudioPlayer {
    Q_OBJECT
public:
    bool load(const QString& path, QString* error = nullptr) override
    {
        loadedPath = path;
        if (std::optional<QString> problem = checkMp3File(path)) {
            if (error)
                *error = *problem;
            return false;
        }
        return true;
    }
    void setVolume(float value) override { m_volume = value; }
    float volume() const override { return m_volume; }
    void play() override
    {
        ++plays;
        m_playing = true;
        if (onPlay)
            onPlay(*this);
    }
    void stop() override
    {
        ++stops;
        m_playing = false;
        if (onStop)
            onStop(*this);
    }
    bool isPlaying() const override { return m_playing; }

    void finishPlaying()
    {
        m_playing = false;
        emit finished();
    }
    void breakOff(const QString& description)
    {
        m_playing = false;
        emit failed(description);
    }

    QString loadedPath;
    int plays = 0;
    int stops = 0;
    // Told of every start and stop, after it is counted.
    std::function<void(FakeAudioPlayer&)> onPlay;
    std::function<void(FakeAudioPlayer&)> onStop;

private:
    float m_volume = 1.0f;
    bool m_playing = false;
};

// A factory that keeps a weak handle to every player it made, in order.
struct FakePlayerFactory {
    std::shared_ptr<QList<QPointer<FakeAudioPlayer>>> made = std::make_shared<QList<QPointer<FakeAudioPlayer>>>();

    AudioPlayerFactory factory() const
    {
        return [made = made] {
            auto player = std::make_unique<FakeAudioPlayer>();
            made->append(player.get());
            return std::unique_ptr<AudioPlayer>(std::move(player));
        };
    }
};

} // namespace vorela::testing

// The sound module: Qt Multimedia behind the plain interface of MediaModule.h. Built as a shared
// library of its own, opened at the first sound.
#include "MediaModule.h"

#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QObject>

#include <cmath>
#include <numbers>

namespace vorela::media {

namespace {

// QMediaPlayer with its own QAudioOutput; both made with the playback, at the first playing.
class MediaPlayback final : public Playback {
public:
    explicit MediaPlayback(PlaybackEvents events)
        : m_events(std::move(events))
    {
        m_output = new QAudioOutput(&m_owner);
        m_player = new QMediaPlayer(&m_owner);
        m_player->setAudioOutput(m_output);
        QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, &m_owner, [this](QMediaPlayer::MediaStatus status) {
            if (status != QMediaPlayer::EndOfMedia)
                return;
            if (m_events.finished)
                m_events.finished();
            // Let go of the pipeline (and its sound-server stream) once the sound is over,
            // unless it was started again meanwhile.
            QMetaObject::invokeMethod(
                &m_owner,
                [this] {
                    if (m_player->playbackState() == QMediaPlayer::StoppedState)
                        m_player->setSource(QUrl());
                },
                Qt::QueuedConnection);
        });
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, &m_owner, [this](QMediaPlayer::Error, const QString& text) {
            if (m_events.failed)
                m_events.failed(text.isEmpty() ? QStringLiteral("The sound could not be played") : text);
        });
    }

    ~MediaPlayback() override { m_player->stop(); }

    void setVolume(float volume) override { m_output->setVolume(volume); }

    void play(const QUrl& source) override
    {
        // A fresh pipeline for every playing: with Qt 6.4's GStreamer backend a pipeline that
        // was made ready and then left waiting plays after a silence as long as the wait.
        m_player->stop();
        m_player->setSource(QUrl());
        m_player->setSource(source);
        m_player->play();
    }

    void stop() override
    {
        m_player->stop();
        m_player->setSource(QUrl());
    }

    bool isPlaying() const override { return m_player->playbackState() == QMediaPlayer::PlayingState; }

private:
    PlaybackEvents m_events;
    QObject m_owner; // the media objects' parent and the connections' context
    QAudioOutput* m_output = nullptr;
    QMediaPlayer* m_player = nullptr;
};

constexpr int kSampleRate = 44100;
constexpr double kFrequency = 880.0;
constexpr double kSeconds = 0.15;
constexpr double kFadeSeconds = 0.01; // no clicks at either end

QByteArray makeTone()
{
    const int samples = int(kSampleRate * kSeconds);
    const int fade = int(kSampleRate * kFadeSeconds);
    QByteArray data(samples * qsizetype(sizeof(qint16)), Qt::Uninitialized);
    auto* out = reinterpret_cast<qint16*>(data.data());
    for (int i = 0; i < samples; ++i) {
        double envelope = 1.0;
        if (i < fade)
            envelope = double(i) / fade;
        else if (i > samples - fade)
            envelope = double(samples - i) / fade;
        const double value = 0.4 * envelope * std::sin(2 * std::numbers::pi * kFrequency * i / kSampleRate);
        out[i] = qint16(std::lround(value * 32767));
    }
    return data;
}

// A 0.15 s tone of 880 Hz.
class Tone {
public:
    ~Tone()
    {
        if (m_sink)
            m_sink->stop();
    }

    void beep()
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return;
        if (m_tone.isEmpty())
            m_tone = makeTone();
        if (m_sink) {
            m_sink->stop();
            m_sink->deleteLater();
            m_buffer->deleteLater();
        }
        QAudioFormat format;
        format.setSampleRate(kSampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        m_buffer = new QBuffer(&m_owner);
        m_buffer->setData(m_tone);
        m_buffer->open(QIODevice::ReadOnly);
        m_sink = new QAudioSink(device, format, &m_owner);
        // Once the tone has played, the output is given back.
        QObject::connect(m_sink, &QAudioSink::stateChanged, &m_owner, [sink = m_sink](QAudio::State state) {
            if (state == QAudio::IdleState)
                sink->stop();
        });
        m_sink->start(m_buffer);
    }

private:
    QByteArray m_tone;
    QObject m_owner;
    QAudioSink* m_sink = nullptr;
    QBuffer* m_buffer = nullptr;
};

class QtMediaModule final : public Module {
public:
    std::unique_ptr<Playback> makePlayback(PlaybackEvents events) override
    {
        return std::make_unique<MediaPlayback>(std::move(events));
    }

    void beep() override { m_tone.beep(); }

private:
    Tone m_tone;
};

} // namespace

} // namespace vorela::media

extern "C" Q_DECL_EXPORT vorela::media::Module* vorelaMediaModule()
{
    static auto* module = new vorela::media::QtMediaModule; // lives until exit
    return module;
}

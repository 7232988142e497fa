/*
 * Computes a short sine tone once and plays it through a new audio sink at each beep. The
 * constructor of ToneBeeper makes the samples, and beep() puts them in a buffer that the sink
 * reads from, replacing the previous pair. Beeper::current() gives the installed beeper or else a
 * tone beeper made at first need.
 */
#include "Beeper.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include <cmath>
#include <numbers>

namespace vorela {

namespace {
std::atomic<Beeper*> installed{nullptr};

constexpr int kSampleRate = 44100;
constexpr double kFrequency = 880.0;
constexpr double kSeconds = 0.15;
constexpr double kFadeSeconds = 0.01; // no clicks at either end

QByteArray makeTone()
{
    // 6615 samples in all, with 441 of them in each fade.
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
        // The peak is 0.4 * 32767, about 13107, well inside qint16.
        out[i] = qint16(std::lround(value * 32767));
    }
    return data;
}
} // namespace

Beeper& Beeper::current()
{
    if (Beeper* beeper = installed.load(std::memory_order_acquire))
        return *beeper;
    static ToneBeeper* tone = new ToneBeeper; // lives until exit
    return *tone;
}

void Beeper::setCurrent(Beeper* beeper)
{
    installed.store(beeper, std::memory_order_release);
}

ToneBeeper::ToneBeeper(QObject* parent)
    : QObject(parent)
    , m_tone(makeTone())
{
}

ToneBeeper::~ToneBeeper()
{
    if (m_sink)
        m_sink->stop();
}

void ToneBeeper::beep()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    if (m_sink) {
        // Stopped before its buffer goes, so that nothing reads from a deleted device.
        m_sink->stop();
        m_sink->deleteLater();
        m_buffer->deleteLater();
    }
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_buffer = new QBuffer(this);
    m_buffer->setData(m_tone);
    m_buffer->open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(device, format, this);
    // Once the tone has played, the output is given back.
    connect(m_sink, &QAudioSink::stateChanged, this, [sink = m_sink](QAudio::State state) {
        // Idle means the buffer has run out. The captured sink is used because m_sink may already
        // name a newer one.
        if (state == QAudio::IdleState)
            sink->stop();
    });
    m_sink->start(m_buffer);
}

} // namespace vorela

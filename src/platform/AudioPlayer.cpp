/*
 * Accepts or refuses a sound file by checking its first MPEG frame headers, then plays an accepted
 * one through the sound module. load() keeps a source URL only when checkMp3File() finds no
 * problem, and play() does nothing without that URL. The playback object is made on the first
 * play(), so a volume set earlier is only stored and applied then. The playback's callbacks become
 * the finished and failed signals. Which player other code gets by default is decided at the end:
 * an installed factory's, or else a MediaAudioPlayer.
 */
#include "AudioPlayer.h"

#include "MediaModule.h"

#include <QFile>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>

namespace vorela {

namespace {

// A frame header's length in bytes; 0 when the four bytes are no valid header.
struct FrameInfo {
    int length = 0;
    int version = 0; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    int layer = 0; // 1..3
    int sampleRate = 0;
};

// Takes the fields out of the header's bits and computes the frame's length from them. Bytes FF FB
// 90 give version 3, layer 3, 128 kbit/s and 44100 Hz without padding: 144 * 128000 / 44100 = 417
// bytes.
FrameInfo parseFrameHeader(const unsigned char* h)
{
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return {};
    const int version = (h[1] >> 3) & 0x3;
    const int layerBits = (h[1] >> 1) & 0x3;
    const int bitrateIndex = (h[2] >> 4) & 0xF;
    const int rateIndex = (h[2] >> 2) & 0x3;
    const int padding = (h[2] >> 1) & 0x1;
    // These values must go before the tables are used: bitrate index 15 and rate index 3 lie past
    // the rows' ends, and version 1 would pick the row of zero rates and divide by zero. Bitrate
    // index 0 names no rate, so no length follows from it.
    if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return {};
    // The bits count down: 3 means layer 1, 1 means layer 3.
    const int layer = 4 - layerBits;

    static constexpr std::array<std::array<int, 15>, 5> kBitrates{{
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // MPEG-1 layer 1
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384}, // MPEG-1 layer 2
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}, // MPEG-1 layer 3
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256}, // MPEG-2/2.5 layer 1
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}, // MPEG-2/2.5 layers 2, 3
    }};
    static constexpr std::array<std::array<int, 3>, 4> kRates{{
        {11025, 12000, 8000}, // MPEG-2.5
        {0, 0, 0},
        {22050, 24000, 16000}, // MPEG-2
        {44100, 48000, 32000}, // MPEG-1
    }};
    const bool mpeg1 = version == 3;
    const int table = mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
    const int bitrate = kBitrates[table][bitrateIndex] * 1000;
    const int rate = kRates[version][rateIndex];

    int length = 0;
    // Layer 1 pads in units of four bytes, so the division must be cut to a whole number before
    // the multiplication. The other layers pad by a single byte.
    if (layer == 1)
        length = (12 * bitrate / rate + padding) * 4;
    else if (layer == 3 && !mpeg1)
        length = 72 * bitrate / rate + padding;
    else
        length = 144 * bitrate / rate + padding;
    return FrameInfo{length, version, layer, rate};
}

// A resource path such as ":/a.mp3" becomes "qrc:/a.mp3", since ":/" is understood by QFile but is
// no URL scheme.
QUrl sourceUrl(const QString& path)
{
    if (path.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + path);
    if (path.startsWith(QLatin1String("qrc:")))
        return QUrl(path);
    return QUrl::fromLocalFile(path);
}

} // namespace

std::optional<QString> checkMp3File(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The file could not be opened (%1)").arg(file.errorString());
    const qsizetype size = file.size();
    if (size == 0)
        return QStringLiteral("The file is empty");

    // Only the start is read: the tag's header, then the bytes where the first two frames can be
    // (the search's reach, a frame of the longest kind, the next header).
    qsizetype offset = 0;
    const QByteArray head = file.read(10);
    const auto* tag = reinterpret_cast<const unsigned char*>(head.constData());
    if (head.size() == 10 && tag[0] == 'I' && tag[1] == 'D' && tag[2] == '3') {
        // The tag's length holds seven bits in each byte: 00 00 02 01 is 2 * 128 + 1 = 257. It
        // leaves out the ten-byte header, and the footer when flag 0x10 announces one, so the
        // audio is looked for at 267 or 277.
        const qsizetype length = (qsizetype(tag[6] & 0x7F) << 21) | (qsizetype(tag[7] & 0x7F) << 14)
            | (qsizetype(tag[8] & 0x7F) << 7) | qsizetype(tag[9] & 0x7F);
        offset = 10 + length + ((tag[5] & 0x10) ? 10 : 0);
    }
    constexpr qsizetype kSearch = 4096;
    constexpr qsizetype kLongestFrame = 2881; // MPEG-2.5 layer 2 at 160 kbit/s, 8 kHz, padded
    if (offset >= size || !file.seek(offset))
        return QStringLiteral("The file is not MPEG audio");
    // Enough for the last candidate, 4096 bytes in, to have the longest frame and still show the
    // whole header after it. A shorter result means that the file ended first.
    const QByteArray data = file.read(kSearch + kLongestFrame + 4);
    const auto* start = reinterpret_cast<const unsigned char*>(data.constData());
    // Positions in the search count from the start of the file, while data begins at offset.
    const auto byteAt = [&](qsizetype position) { return start + (position - offset); };
    const qsizetype end = offset + data.size();

    // Encoders may leave a little padding before the first frame; a header that is followed by
    // another at the position its length gives (or by the end of the file) counts as the start.
    const qsizetype searchEnd = std::min(end - 4, offset + kSearch);
    for (qsizetype at = offset; at <= searchEnd; ++at) {
        const FrameInfo first = parseFrameHeader(byteAt(at));
        if (first.length <= 4)
            continue;
        const qsizetype next = at + first.length;
        // Must come before the check below, which would pass over a last frame that ends exactly
        // with the file.
        if (next == size)
            return std::nullopt;
        if (next + 4 > end)
            continue;
        const FrameInfo second = parseFrameHeader(byteAt(next));
        // The bitrate is not compared, as it may change from frame to frame within one stream.
        if (second.length > 4 && second.version == first.version && second.layer == first.layer
            && second.sampleRate == first.sampleRate)
            return std::nullopt;
    }
    return QStringLiteral("The file is not MPEG audio");
}

MediaAudioPlayer::MediaAudioPlayer(QObject* parent)
    : AudioPlayer(parent)
{
}

// Defined here because the header only declares media::Playback, and unique_ptr needs the complete
// type to delete it.
MediaAudioPlayer::~MediaAudioPlayer() = default;

bool MediaAudioPlayer::load(const QString& path, QString* error)
{
    if (std::optional<QString> problem = checkMp3File(path)) {
        if (error)
            *error = *problem;
        // A failed load also drops the source of an earlier successful one, so play() cannot start
        // the old sound.
        m_source.clear();
        return false;
    }
    m_source = sourceUrl(path);
    return true;
}

void MediaAudioPlayer::setVolume(float volume)
{
    // std::clamp would let NaN through, so any value that is not finite, infinity included,
    // becomes silence.
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (m_playback)
        m_playback->setVolume(m_volume);
}

float MediaAudioPlayer::volume() const
{
    return m_volume;
}

void MediaAudioPlayer::play()
{
    if (m_source.isEmpty())
        return;
    // Without a module m_playback stays null, so the next play() asks for the module again.
    if (!m_playback) {
        media::Module* module = media::module();
        if (!module) {
            // Told after play() returns, as a pipeline's failure would be.
            QMetaObject::invokeMethod(
                this, [this] { emit failed(QStringLiteral("The sound could not be played")); }, Qt::QueuedConnection);
            return;
        }
        m_playback = module->makePlayback({[this] { emit finished(); },
                                           [this](const QString& description) { emit failed(description); }});
        m_playback->setVolume(m_volume);
    }
    m_playback->play(m_source);
}

void MediaAudioPlayer::stop()
{
    if (m_playback)
        m_playback->stop();
}

bool MediaAudioPlayer::isPlaying() const
{
    return m_playback && m_playback->isPlaying();
}

AudioPlayerFactory mediaAudioPlayerFactory()
{
    return [] { return std::make_unique<MediaAudioPlayer>(); };
}

namespace {

// A static inside the function is built at the first call, so it is ready even for a caller that
// runs during static initialisation.
AudioPlayerFactory& installedFactory()
{
    static AudioPlayerFactory factory;
    return factory;
}

} // namespace

// Returns a copy: a caller that keeps it is not affected by a factory installed later.
AudioPlayerFactory defaultAudioPlayerFactory()
{
    const AudioPlayerFactory& installed = installedFactory();
    return installed ? installed : mediaAudioPlayerFactory();
}

void setDefaultAudioPlayerFactory(AudioPlayerFactory factory)
{
    installedFactory() = std::move(factory);
}

} // namespace vorela

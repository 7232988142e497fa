// The shipped sounds through the real audio stack: decoded by GStreamer, and played by the
// audio service into a PulseAudio null sink of the test's own.
#include "ChildProcess.h"

#include "LogCapture.h"
#include "TestEnvironment.h"
#include "platform/Beeper.h"
#include "services/AudioService.h"

#include <QAudioDecoder>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vorela;
using namespace vorela::testing;

namespace {

QString soundPath(SoundOption sound)
{
    return AudioService::defaultSoundDirectory() + QLatin1Char('/') + fileName(sound) + QStringLiteral(".mp3");
}

TEST(SoundDecodingTest, EverySoundDecodesToAtLeastThreeTenthsOfASecond)
{
    for (SoundOption sound : allCases<SoundOption>()) {
        SCOPED_TRACE(fileName(sound).toStdString());
        QFile file(soundPath(sound));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Declared after the file, so the decoder is destroyed first and its source device
        // outlives it.
        QAudioDecoder decoder;
        decoder.setSourceDevice(&file);
        qint64 decodedUs = 0;
        bool done = false;
        QString error;
        // Each buffer must be read to be taken from the decoder. Durations are in microseconds, so
        // the sum is compared with 300000 for 0.3 s and 3000000 for 3 s.
        QObject::connect(&decoder, &QAudioDecoder::bufferReady, [&] { decodedUs += decoder.read().duration(); });
        QObject::connect(&decoder, &QAudioDecoder::finished, [&] { done = true; });
        // An error also sets done; otherwise a broken file would use up the whole ten seconds and
        // its message would be lost. qOverload picks the signal, as error is also the name of a
        // getter.
        QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), [&](QAudioDecoder::Error) {
            error = decoder.errorString();
            done = true;
        });
        // Starting returns at once; the signals arrive while waitUntil turns the event loop.
        decoder.start();
        ASSERT_TRUE(waitUntil([&] { return done; }, 10000));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_GE(decodedUs, 300000);
        EXPECT_LT(decodedUs, 3000000); // short, as a completion sound should be
    }
}

// A PulseAudio server with a null sink, in the test's own runtime folder.
class AudioPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also skips the test body. TearDown still runs, and resetting a server
        // that was never made does nothing.
        for (const char* program : {"pulseaudio", "pactl"}) {
            if (!findProgram(QLatin1String(program)))
                GTEST_SKIP() << program << " is not installed; skipping the playback test";
        }
        socket = env.runtimeDir() + QStringLiteral("/pulse-native");
        const QString script = env.file(QStringLiteral("null-sink.pa"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The null sink accepts sound and discards it, so no sound card is needed. The socket
        // takes clients without a cookie, which the test's own folders would not share with them.
        file.write(QStringLiteral("load-module module-null-sink sink_name=vorela_null\n"
                                  "load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                                  "set-default-sink vorela_null\n")
                       .arg(socket)
                       .toUtf8());
        file.close();

        // The server's home, configuration, runtime and state folders all point into the test's
        // environment, and the session bus is disabled, so it stays apart from the user's own
        // sound server.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), env.home());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), env.runtimeDir());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), env.configHome());
        environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), env.runtimeDir() + QStringLiteral("/pulse"));
        environment.insert(QStringLiteral("PULSE_STATE_PATH"), env.home() + QStringLiteral("/pulse-state"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        // Without daemonizing, the server stays a direct child that ChildProcess can stop. It must
        // not exit when idle, since there are gaps between sounds, and its log goes to standard
        // error so that a failed start can be explained.
        server.emplace(*findProgram(QStringLiteral("pulseaudio")),
                       QStringList{QStringLiteral("-n"), QStringLiteral("-F"), script, QStringLiteral("--daemonize=no"),
                                   QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                                   QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-target=stderr")},
                       environment);
        ASSERT_TRUE(server->start());

        client = QProcessEnvironment::systemEnvironment();
        client.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
        // The socket file is checked first because it is cheap; pactl runs only once it exists. A
        // successful "info" then proves the server answers, which the file alone does not.
        ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(socket) && runProgram(*findProgram("pactl"), {"info"}, client, 2000); },
                              10000))
            << server->errorOutput().toStdString();
        // This process plays through the test's server; nothing multimedia exists yet.
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    }

    // Stops the server while the folders it uses still exist.
    void TearDown() override { server.reset(); }

    TestEnvironment env;
    QString socket;
    std::optional<ChildProcess> server;
    QProcessEnvironment client;
    // Counts beeps in place of a real tone, so a test can tell that the service did not fall back
    // to beeping.
    CountingBeeper beeper;
    ScopedBeeper scopedBeeper{beeper};
    LogCapture log;
};

TEST_F(AudioPlaybackTest, EachSoundPlaysToItsEnd)
{
    AudioService service;
    ASSERT_TRUE(log.contains(QStringLiteral("🔊 Preloaded 7/7 sounds")));
    // Kept across all sounds: one stream seen for any of them is enough, and the looking stops
    // after that.
    bool sawStream = false;
    for (SoundOption sound : allCases<SoundOption>()) {
        SCOPED_TRACE(displayName(sound).toStdString());
        service.playSound(sound, 0.5f);
        AudioPlayer* player = service.audioPlayer();
        ASSERT_NE(player, nullptr);
        bool finished = false;
        QString failure;
        // The handlers capture this round's variables by reference, while the player belongs to
        // the service and outlives the round. They must be disconnected before the round ends.
        const QMetaObject::Connection onFinished = QObject::connect(player, &AudioPlayer::finished, [&] { finished = true; });
        const QMetaObject::Connection onFailed =
            QObject::connect(player, &AudioPlayer::failed, [&](const QString& why) { failure = why; });
        // A short sound may end, or fail, before playing is ever observed, so any of the three
        // outcomes ends the wait.
        ASSERT_TRUE(waitUntil([&] { return player->isPlaying() || finished || !failure.isEmpty(); }, 5000));
        // While it plays, the sound is a stream of the test's server, not sent nowhere.
        int looks = 0;
        ASSERT_TRUE(waitUntil(
            [&] {
                // Starting pactl on every pass would slow the event loop that drives playback, so
                // it runs on passes 0, 10, 20 and so on until a stream is seen.
                if (!sawStream && looks++ % 10 == 0) {
                    std::optional<QByteArray> inputs =
                        runProgram(*findProgram("pactl"), {"list", "short", "sink-inputs"}, client, 2000);
                    sawStream = inputs && !inputs->trimmed().isEmpty();
                }
                return finished || !failure.isEmpty();
            },
            10000));
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_TRUE(finished);
        EXPECT_FALSE(player->isPlaying());
        QObject::disconnect(onFinished);
        QObject::disconnect(onFailed);
    }
    EXPECT_TRUE(sawStream);
    EXPECT_EQ(beeper.count(), 0);
    EXPECT_TRUE(log.startingWith(QStringLiteral("🔊 Error")).isEmpty());
}

} // namespace

namespace {

TEST_F(AudioPlaybackTest, TheBeepIsAShortToneThroughTheSoundServer)
{
    // The real beeper is used directly, not the counting one the fixture installs.
    ToneBeeper tone;
    tone.beep();
    bool sawStream = false;
    waitUntil(
        [&] {
            std::optional<QByteArray> inputs = runProgram(*findProgram("pactl"), {"list", "short", "sink-inputs"}, client, 2000);
            // Any line of output is a stream on the test's server. A pactl that fails gives no
            // value and counts as not seen yet.
            sawStream = inputs && !inputs->trimmed().isEmpty();
            return sawStream;
        },
        3000);
    EXPECT_TRUE(sawStream);
    // It gives the output back when done.
    EXPECT_TRUE(waitUntil(
        [&] {
            std::optional<QByteArray> inputs = runProgram(*findProgram("pactl"), {"list", "short", "sink-inputs"}, client, 2000);
            // Here a value is required: a failed pactl must not pass for an empty list.
            return inputs && inputs->trimmed().isEmpty();
        },
        5000));
    // Checks only that a second beep can be started; the tone object may be destroyed while it
    // still sounds.
    tone.beep(); // again, after the first one is over
    QCoreApplication::processEvents();
}

} // namespace

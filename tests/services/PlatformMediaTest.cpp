// The platform layers under the services: the D-Bus notifier's own bookkeeping (on a bus that is
// not there) and the MP3 check of the audio player.
#include "TestEnvironment.h"
#include "platform/AudioPlayer.h"
#include "platform/BackgroundQueue.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/SystemNotifier.h"
#include "services/AudioService.h"

#include "LogCapture.h"
#include "platform/MediaModule.h"

#include <QDBusConnection>
#include <QFile>

#include <gtest/gtest.h>

#include <limits>

using namespace vorela;
using vorela::testing::TestEnvironment;

namespace {

// Runs the notifier on fake time: nothing scheduled fires until a test calls runPending or
// advance, so delays cost no real waiting and the order of events can be checked exactly.
class DBusNotifierWithoutBusTest : public ::testing::Test {
protected:
    static QDBusConnection nowhere()
    {
        // connectToBus does not throw for an address nobody listens on. It returns a connection
        // that is not connected, which is the state these tests need.
        return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/vorela-bus"),
                                             QStringLiteral("vorela-nowhere"));
    }

    NotificationRequest request(double delay = 0.1)
    {
        return NotificationRequest{QStringLiteral("timer_1"), QStringLiteral("Title"), QStringLiteral("Body"),
                                   QStringLiteral("TIMER_COMPLETE"), true, delay};
    }

    // The order of these members matters: the scheduler takes the clock's address and the scoped
    // object refers to the scheduler, so each is built after what it uses and destroyed before it.
    FakeClock clock;
    FakeScheduler scheduler{&clock};
    ScopedScheduler scopedScheduler{scheduler};
};

TEST_F(DBusNotifierWithoutBusTest, NoBusMeansDeniedAnsweredLater)
{
    DBusSystemNotifier notifier(nowhere());
    std::optional<NotificationAuthorizationStatus> answer;
    notifier.authorizationStatus(nullptr, [&](NotificationAuthorizationStatus status) { answer = status; });
    // Even with the outcome already known, the callback must not run inside the call itself: the
    // answer is still empty here and arrives with the scheduler's next run.
    EXPECT_FALSE(answer);
    scheduler.runPending();
    EXPECT_EQ(answer, NotificationAuthorizationStatus::denied);
}

TEST_F(DBusNotifierWithoutBusTest, ARequestWaitsForItsDelayThenReportsTheFailure)
{
    DBusSystemNotifier notifier(nowhere());
    int answers = 0;
    std::optional<QString> error;
    notifier.add(request(0.1), nullptr, [&](std::optional<QString> e) {
        ++answers;
        error = e;
    });
    EXPECT_EQ(notifier.pendingCount(), 1);
    // Half of the 0.1 delay passes without an answer. The second 0.05 completes it, and the
    // failure then comes exactly once, the request leaves the pending count and nothing is listed
    // as delivered.
    scheduler.advance(0.05);
    EXPECT_EQ(answers, 0);
    scheduler.advance(0.05);
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->isEmpty());
    EXPECT_EQ(notifier.pendingCount(), 0);
    EXPECT_TRUE(notifier.deliveredIds().isEmpty());
}

// Reaching the session bus waits on its daemon, or on an autolaunch where there is none: the
// notifier made at start-up reaches it in the background, and what is asked meanwhile waits.
TEST_F(DBusNotifierWithoutBusTest, TheBusIsReachedInTheBackgroundAndRequestsWaitForIt)
{
    // Holds background work until runAll is called, so the test decides when the connection is
    // made and can look at the state before it.
    ManualBackgroundQueue background;
    ScopedBackgroundQueue scopedBackground(background);
    int connects = 0;
    DBusSystemNotifier notifier([&] {
        ++connects;
        return nowhere();
    });
    EXPECT_EQ(connects, 0);

    std::optional<NotificationAuthorizationStatus> status;
    notifier.authorizationStatus(nullptr, [&](NotificationAuthorizationStatus s) { status = s; });
    std::optional<QString> error;
    int answers = 0;
    notifier.add(request(0.1), nullptr, [&](std::optional<QString> e) {
        ++answers;
        error = e;
    });
    // Goes far past the 0.1 delay, yet the request stays pending: an elapsed delay is not enough
    // while the bus has not been reached.
    scheduler.advance(1);
    EXPECT_FALSE(status);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(notifier.pendingCount(), 1);

    // One job for two questions: the permission query and the request share a single connection
    // attempt.
    EXPECT_EQ(background.runAll(), 1);
    EXPECT_EQ(connects, 1);
    // Advancing by 0 runs only what is due now. The request's delay passed during the wait for the
    // bus, so it must not start over.
    scheduler.advance(0);
    EXPECT_EQ(status, NotificationAuthorizationStatus::denied);
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->isEmpty());
    EXPECT_EQ(notifier.pendingCount(), 0);
}

TEST_F(DBusNotifierWithoutBusTest, ANotifierGoneBeforeTheBusIsReachedIsLeftAlone)
{
    ManualBackgroundQueue background;
    ScopedBackgroundQueue scopedBackground(background);
    int answers = 0;
    {
        // The inner scope destroys the notifier while its connection job is still queued. Running
        // that job afterwards must neither touch the dead object nor deliver its answer.
        DBusSystemNotifier notifier(&nowhere);
        notifier.authorizationStatus(nullptr, [&](NotificationAuthorizationStatus) { ++answers; });
    }
    background.runAll();
    scheduler.advance(1);
    EXPECT_EQ(answers, 0);
}

TEST_F(DBusNotifierWithoutBusTest, WithdrawnOrOrphanedRequestsGetNoAnswer)
{
    DBusSystemNotifier notifier(nowhere());
    int answers = 0;
    notifier.add(request(), nullptr, [&](std::optional<QString>) { ++answers; });
    notifier.removeAllPendingRequests();
    EXPECT_EQ(notifier.pendingCount(), 0);

    auto context = std::make_unique<QObject>();
    notifier.add(request(), context.get(), [&](std::optional<QString>) { ++answers; });
    // The callback is tied to its context object, so destroying that drops the answer even though
    // the notifier lives on. Advancing by 1 passes the delay of both requests, so a count of zero
    // covers the withdrawn one too.
    context.reset();
    scheduler.advance(1);
    EXPECT_EQ(answers, 0);
}

bool mapsQtMultimedia()
{
    // Linux lists the libraries mapped into a process here. A file that cannot be opened also
    // gives false, so it is the later check for true that shows the reading works.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// Making the media objects of seven players took most of a start-up, and the sound stack they
// need is megabytes the window would hold: both wait for a playing.
TEST(MediaAudioPlayerTest, TheSoundStackIsOpenedAtTheFirstPlayingNotBefore)
{
    // Fatal, because the rest relies on a process that has not played anything: once the module is
    // loaded, its absence before the first playing can no longer be observed.
    ASSERT_FALSE(media::isLoaded()) << "another test of this process played a sound";
    vorela::testing::LogCapture log;
    AudioService service;
    ASSERT_EQ(service.preloadedSounds().size(), 7u);
    for (const auto& [sound, player] : service.preloadedSounds()) {
        SCOPED_TRACE(fileName(sound).toStdString());
        EXPECT_FALSE(player->isPlaying());
    }

    // Until then the player keeps the volume itself, clamped.
    AudioPlayer& chime = *service.preloadedSounds().at(SoundOption::chime);
    // Pairs of the volume given and the volume kept, so 2.0 becomes 1.0 and -1.0 becomes 0. NaN
    // needs its own case because every ordered comparison with it is false, so a plain clamp can
    // let it through.
    const std::pair<float, float> volumes[] = {
        {0.3f, 0.3f}, {0.0f, 0.0f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [given, kept] : volumes) {
        chime.setVolume(given);
        EXPECT_FLOAT_EQ(chime.volume(), kept) << given;
    }
    chime.stop(); // nothing to stop yet
    EXPECT_FALSE(media::isLoaded());
    EXPECT_FALSE(mapsQtMultimedia());

    // The module is found where the build put it, and it brings Qt Multimedia along.
    service.playSound(SoundOption::chime, 0.0f);
    // Playing at volume 0 is enough to load the module, so the test makes no noise.
    EXPECT_TRUE(media::isLoaded());
    EXPECT_TRUE(mapsQtMultimedia());
    EXPECT_TRUE(log.startingWith(QStringLiteral("🔊 Sound module could not be loaded")).isEmpty());
    service.stopAudioPlayer();
    EXPECT_FALSE(chime.isPlaying());
}

// A file of `bytes` in the test's folder, in place of any before it; its path.
QString writtenFile(const TestEnvironment& env, const QString& name, const QByteArray& bytes)
{
    const QString path = env.file(name);
    QFile file(path);
    // A short write counts as a failure too. ADD_FAILURE is used because the fatal assertions
    // cannot stand in a function that returns a value, so the path is returned even then.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "could not write " << path.toStdString();
    return path;
}

TEST(Mp3CheckTest, TheShippedSoundsAreMpegAudio)
{
    for (SoundOption sound : allCases<SoundOption>()) {
        const QString path = AudioService::defaultSoundDirectory() + QLatin1Char('/') + fileName(sound) + ".mp3";
        EXPECT_EQ(checkMp3File(path), std::nullopt) << path.toStdString();
    }
}

// Only the file's start is read: the frames count after a tag of any length or a little padding.
TEST(Mp3CheckTest, FramesAreFoundAfterATagOfAnyLengthOrPadding)
{
    TestEnvironment env;
    QFile shipped(AudioService::defaultSoundDirectory() + QStringLiteral("/chime.mp3"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray frames = shipped.readAll();
    if (frames.startsWith("ID3")) {
        const auto* h = reinterpret_cast<const unsigned char*>(frames.constData());
        // An ID3v2 header is 10 bytes, and its last four hold the length of the rest, seven bits
        // in each. Bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so 267 bytes are removed in all.
        frames.remove(0, 10 + ((h[6] & 0x7F) << 21 | (h[7] & 0x7F) << 14 | (h[8] & 0x7F) << 7 | (h[9] & 0x7F)));
    }
    // An MPEG audio frame begins with eleven set bits, so its first byte is 0xFF. This confirms
    // that the tag was cut off at the right place.
    ASSERT_EQ(quint8(frames.at(0)), 0xFF);
    const auto tag = [](int length) {
        // The length 6 is given because the literal contains zero bytes, at which a plain C string
        // would end.
        QByteArray header("ID3\x04\x00\x00", 6);
        // Writes the length seven bits at a time, highest first: 300000 becomes 0, 18, 39, 96,
        // since 18 * 16384 + 39 * 128 + 96 = 300000.
        for (int shift : {21, 14, 7, 0})
            header.append(char((length >> shift) & 0x7F));
        return header + QByteArray(length, '\0');
    };

    // The 417 bytes of the last case are one whole frame: 144 * 128000 / 44100 = 417.96, rounded
    // down. A single frame with no other after it must be accepted.
    const std::pair<const char*, QByteArray> cases[] = {
        {"frames alone", frames},
        {"a short tag", tag(40) + frames},
        {"a tag of 300 kB (a cover picture)", tag(300000) + frames},
        {"padding before the first frame", QByteArray(100, '\0') + frames},
        {"one frame that ends the file", frames.left(417)}, // 128 kbit/s at 44.1 kHz
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_EQ(checkMp3File(writtenFile(env, QStringLiteral("sound.mp3"), bytes)), std::nullopt) << name;
    // The same tag with its frames cut off is no sound.
    EXPECT_TRUE(checkMp3File(writtenFile(env, QStringLiteral("tag-only.mp3"), tag(300000) + QByteArray(5000, '\0'))));
}

TEST(Mp3CheckTest, OtherContentIsRefusedWithAReason)
{
    TestEnvironment env;
    QFile shipped(AudioService::defaultSoundDirectory() + QStringLiteral("/chime.mp3"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray mp3 = shipped.readAll();

    // Near misses as well as plain rubbish: "ID4" differs from the tag marker in one character,
    // and 200 bytes are fewer than one 417-byte frame. The explicit lengths keep the zero bytes
    // inside the literals.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("ID4 this is not audio at all\n").repeated(50)},
        {"a tag and nothing else", QByteArray("ID3\x04\x00\x00\x00\x00\x00\x00", 10)},
        {"the first bytes of a real file", mp3.left(200)},
        {"a WAV file", QByteArray("RIFF\x24\x08\x00\x00WAVEfmt ", 16) + QByteArray(400, '\0')},
    };
    for (const auto& [name, bytes] : cases) {
        const std::optional<QString> problem = checkMp3File(writtenFile(env, QStringLiteral("sound.mp3"), bytes));
        // Fatal, since the next line dereferences the reason.
        ASSERT_TRUE(problem) << name;
        EXPECT_FALSE(problem->isEmpty());
    }
    EXPECT_TRUE(checkMp3File(env.file(QStringLiteral("absent.mp3")))->startsWith("The file could not be opened"));
}

} // namespace

/*
 * Checks which player AudioService uses for a sound, when it stops the one before, and how it
 * falls back to a beep when a sound cannot be played. The service loads all sounds when it is
 * constructed, so a test that needs a missing or broken file must spoil it before calling make().
 * Fake players count their starts and stops and remember path and volume, so nothing is heard. Log
 * lines and the counting beeper show the failures.
 */
#include "FakeAudioPlayer.h"

#include "Fixture.h"
#include "platform/Beeper.h"
#include "services/AudioService.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vorela;
using vorela::testing::FakeAudioPlayer;
using vorela::testing::FakePlayerFactory;

namespace {

class AudioServiceTest : public vorela::testing::Fixture {
protected:
    // Each test gets its own writable copy of the sounds, because some of them delete or overwrite
    // files and resources cannot be changed.
    void SetUp() override
    {
        soundDir = env.file(QStringLiteral("sounds"));
        ASSERT_TRUE(QDir().mkpath(soundDir));
        // The shipped sounds, taken from the program's resources.
        for (SoundOption sound : allCases<SoundOption>()) {
            const QString name = fileName(sound) + QStringLiteral(".mp3");
            ASSERT_TRUE(QFile::copy(AudioService::defaultSoundDirectory() + QLatin1Char('/') + name,
                                    soundDir + QLatin1Char('/') + name))
                << name.toStdString();
            // Copies of resources are read-only.
            QFile::setPermissions(soundDir + QLatin1Char('/') + name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }

    QString path(SoundOption sound) const { return soundDir + QLatin1Char('/') + fileName(sound) + QStringLiteral(".mp3"); }
    void remove(SoundOption sound) const { ASSERT_TRUE(QFile::remove(path(sound))); }
    // Writes 57 bytes forty times, 2280 in all, so the file is neither missing nor empty and has
    // to be refused for its content.
    void corrupt(SoundOption sound) const
    {
        QFile file(path(sound));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("this is no audio, only some text that ends up named .mp3\n").repeated(40));
    }

    // The service is made on demand and not in SetUp(), so that a test can change the sound files
    // first.
    std::unique_ptr<AudioService> make() { return std::make_unique<AudioService>(soundDir, players.factory()); }
    // The cast is unchecked and holds only for services built with the fake factory. A sound that
    // did not preload gives null.
    FakeAudioPlayer* playerOf(const AudioService& service, SoundOption sound) const
    {
        auto it = service.preloadedSounds().find(sound);
        return it == service.preloadedSounds().end() ? nullptr : static_cast<FakeAudioPlayer*>(it->second.get());
    }
    // Gives the player of the sound started last, or null when there is none. The same unchecked
    // cast applies.
    FakeAudioPlayer* current(const AudioService& service) const
    {
        return static_cast<FakeAudioPlayer*>(service.audioPlayer());
    }

    QString soundDir;
    FakePlayerFactory players;
    CountingBeeper beeper;
    // Must come after beeper: members are built in order and destroyed in reverse, so the beeper
    // is there for as long as this refers to it.
    ScopedBeeper scopedBeeper{beeper};
};

TEST_F(AudioServiceTest, PreloadsAllSevenSoundsInOrderWithTheirLogLines)
{
    auto service = make();

    const QStringList expected{
        QStringLiteral("🔊 Audio service ready for Linux"),
        QStringLiteral("🔊 Preloading sounds..."),
        QStringLiteral("🔊 Preloaded: Sparkle"),
        QStringLiteral("🔊 Preloaded: Chime"),
        QStringLiteral("🔊 Preloaded: Bell (Soft)"),
        QStringLiteral("🔊 Preloaded: Bell (Loud)"),
        QStringLiteral("🔊 Preloaded: Train Arrival"),
        QStringLiteral("🔊 Preloaded: Commuter Jingle"),
        QStringLiteral("🔊 Preloaded: Game Show"),
        QStringLiteral("🔊 Preloaded 7/7 sounds"),
    };
    // Compares the whole log, so an extra line or another order of the sounds fails as well.
    EXPECT_EQ(log.lines(), expected);
    EXPECT_EQ(service->preloadedSounds().size(), 7u);
    // Preloading makes players ready but makes none of them the current one.
    EXPECT_EQ(service->audioPlayer(), nullptr);
    EXPECT_EQ(playerOf(*service, SoundOption::bellSoft)->loadedPath, path(SoundOption::bellSoft));
}

TEST_F(AudioServiceTest, TheApplicationsOwnSoundsAreBuiltIntoTheProgram)
{
    AudioService service(AudioService::defaultSoundDirectory(), players.factory());
    EXPECT_EQ(service.preloadedSounds().size(), 7u);
    EXPECT_TRUE(log.contains(QStringLiteral("🔊 Preloaded 7/7 sounds")));
    EXPECT_EQ(beeper.count(), 0);
}

TEST_F(AudioServiceTest, AServiceMadeWithoutAFactoryTakesTheProcessDefault)
{
    {
        // Declared before the service, so the service finds the factory when it is constructed and
        // is gone before the factory is taken out again.
        ScopedDefaultAudioPlayerFactory installed(players.factory());
        AudioService service; // as QML makes one
        EXPECT_EQ(players.made->size(), 7);
        service.playSound(SoundOption::chime, 0.4f);
        FakeAudioPlayer* chime = playerOf(service, SoundOption::chime);
        ASSERT_NE(chime, nullptr);
        EXPECT_EQ(chime->plays, 1);
        EXPECT_FLOAT_EQ(chime->volume(), 0.4f);
    }
    // Without one installed, media players as ever; they make no media objects until played.
    AudioService service;
    // Still the seven from the block above, so this second service did not use the fake factory.
    // The dynamic_cast below then confirms the real type.
    EXPECT_EQ(players.made->size(), 7);
    ASSERT_EQ(service.preloadedSounds().size(), 7u);
    for (const auto& [sound, player] : service.preloadedSounds())
        EXPECT_NE(dynamic_cast<MediaAudioPlayer*>(player.get()), nullptr) << fileName(sound).toStdString();
}

TEST_F(AudioServiceTest, AMissingFileIsLoggedAndBeepsWhilstTheOthersStillPlay)
{
    // Has to happen before make(), since the files are looked up during construction.
    remove(SoundOption::bellLoud);
    auto service = make();
    EXPECT_TRUE(log.contains(QStringLiteral("🔊 Warning: Sound file not found for preloading: bell-loud.mp3")));
    EXPECT_EQ(log.lines().last(), QStringLiteral("🔊 Preloaded 6/7 sounds"));
    EXPECT_EQ(service->preloadedSounds().count(SoundOption::bellLoud), 0u);

    // Drops the lines of preloading, so that the exact comparison below sees only those of
    // playing.
    log.clear();
    service->playSound(SoundOption::bellLoud, 0.7f);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("🔊 Sound file not found: bell-loud.mp3")});
    EXPECT_EQ(beeper.count(), 1);
    // A failed sound leaves no current player behind; the beep is all that happens.
    EXPECT_EQ(service->audioPlayer(), nullptr);

    service->playSound(SoundOption::chime, 0.7f);
    ASSERT_NE(current(*service), nullptr);
    EXPECT_TRUE(current(*service)->isPlaying());
    // Still one beep, from the missing file; the chime that plays adds none.
    EXPECT_EQ(beeper.count(), 1);
}

TEST_F(AudioServiceTest, AFileThatIsNoAudioIsLoggedAndBeeps)
{
    corrupt(SoundOption::chime);
    auto service = make();
    // A file with bad content is reported with the sound's display name and the reason, whereas a
    // missing file is reported with its file name.
    EXPECT_TRUE(log.contains(QStringLiteral("🔊 Error preloading sound Chime: The file is not MPEG audio")));
    EXPECT_EQ(log.lines().last(), QStringLiteral("🔊 Preloaded 6/7 sounds"));

    log.clear();
    service->playSound(SoundOption::chime, 1.0f);
    // The sound has no preloaded player, so playing it tries the file again and fails for the same
    // reason, this time with a single line and one beep.
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("🔊 Error playing sound Chime: The file is not MPEG audio")});
    EXPECT_EQ(beeper.count(), 1);
    EXPECT_EQ(service->audioPlayer(), nullptr);

    service->playSound(SoundOption::gameShow, 1.0f);
    EXPECT_TRUE(current(*service)->isPlaying());
}

TEST_F(AudioServiceTest, ASoundThatDidNotPreloadIsLoadedAgainAtEveryPlaying)
{
    remove(SoundOption::trainArrival);
    auto service = make();
    // The file comes back only after the service has been made, so preloading has missed it but
    // playing can find it.
    ASSERT_TRUE(QFile::copy(AudioService::defaultSoundDirectory() + QStringLiteral("/train-arrival.mp3"),
                            path(SoundOption::trainArrival)));
    log.clear();

    service->playSound(SoundOption::trainArrival, 0.4f);
    FakeAudioPlayer* first = current(*service);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FLOAT_EQ(first->volume(), 0.4f);
    // The player made for this playing is not kept among the preloaded ones, so the next playing
    // has to load the file again.
    EXPECT_EQ(service->preloadedSounds().count(SoundOption::trainArrival), 0u);

    service->playSound(SoundOption::trainArrival, 0.4f);
    // A sound loaded at the time of playing logs a line each time; a preloaded one plays without.
    EXPECT_EQ(log.count(QStringLiteral("🔊 Playing sound: Train Arrival")), 2);
    EXPECT_EQ(players.made->size(), 6 + 2); // six preloaded, then one per playing
    EXPECT_EQ(beeper.count(), 0);
}

TEST_F(AudioServiceTest, StartingASoundStopsTheOneBeforeAndReplayingRestarts)
{
    auto service = make();
    log.clear();
    service->playSound(SoundOption::sparkle, 0.7f);
    FakeAudioPlayer* sparkle = playerOf(*service, SoundOption::sparkle);
    // The current player is the preloaded one itself, not a copy, so the pointers match.
    EXPECT_EQ(current(*service), sparkle);
    EXPECT_TRUE(sparkle->isPlaying());
    EXPECT_FLOAT_EQ(sparkle->volume(), 0.7f);

    service->playSound(SoundOption::chime, 0.7f);
    FakeAudioPlayer* chime = playerOf(*service, SoundOption::chime);
    EXPECT_FALSE(sparkle->isPlaying());
    // Starting the chime stops the sparkle exactly once.
    EXPECT_EQ(sparkle->stops, 1);
    EXPECT_EQ(current(*service), chime);

    // Playing the current sound again stops its own player and starts it anew, which gives one
    // stop and two starts on the same player.
    service->playSound(SoundOption::chime, 0.7f);
    EXPECT_EQ(chime->stops, 1);
    EXPECT_EQ(chime->plays, 2);
    EXPECT_TRUE(chime->isPlaying());
    EXPECT_TRUE(log.lines().isEmpty()); // preloaded sounds play without a line
}

TEST_F(AudioServiceTest, VolumeZeroStillStartsThePlayer)
{
    auto service = make();
    service->playSound(SoundOption::bellSoft, 0.0f);
    // Volume zero is passed on to the player like any other and is not taken as a reason to skip
    // the sound.
    ASSERT_EQ(current(*service), playerOf(*service, SoundOption::bellSoft));
    EXPECT_FLOAT_EQ(current(*service)->volume(), 0.0f);
    EXPECT_TRUE(current(*service)->isPlaying());
}

TEST_F(AudioServiceTest, AfterAScreenStopsAndClearsThePlayerTheNextSoundPlays)
{
    auto service = make();
    service->playSound(SoundOption::gameShow, 1.0f);
    // This pointer stays good after the stop, because the player is owned by the service's
    // preloaded sounds and not by its place as the current one.
    FakeAudioPlayer* gameShow = current(*service);
    service->stopAudioPlayer();
    EXPECT_EQ(service->audioPlayer(), nullptr);
    EXPECT_FALSE(gameShow->isPlaying());

    service->playSound(SoundOption::commuterJingle, 1.0f);
    EXPECT_EQ(gameShow->stops, 1); // nothing left to stop a second time
    EXPECT_TRUE(current(*service)->isPlaying());
}

TEST_F(AudioServiceTest, PlaybackThatBreaksOffIsLoggedAndBeeps)
{
    auto service = make();
    service->playSound(SoundOption::sparkle, 1.0f);
    // The sound had started well, so this failure arrives after playSound() has returned. It must
    // end like a failure at the start: one line, one beep and no current player.
    current(*service)->breakOff(QStringLiteral("Internal data stream error"));
    EXPECT_TRUE(log.contains(QStringLiteral("🔊 Error playing sound Sparkle: Internal data stream error")));
    EXPECT_EQ(beeper.count(), 1);
    EXPECT_EQ(service->audioPlayer(), nullptr);
}

TEST_F(AudioServiceTest, QmlPlaysATypedSoundAndIgnoresANumberThatIsNoSound)
{
    auto service = make();
    // As QML calls it: playSound(Model.SoundOption.bellLoud, 0.25).
    ASSERT_TRUE(QMetaObject::invokeMethod(service.get(), "playSound", Q_ARG(vorela::SoundOption, SoundOption::bellLoud),
                                          Q_ARG(float, 0.25f)));
    EXPECT_EQ(current(*service), playerOf(*service, SoundOption::bellLoud));
    EXPECT_FLOAT_EQ(current(*service)->volume(), 0.25f);

    // No sound has the number 42. The call is dropped before anything changes: the bell stays
    // current, nothing beeps, and no file is looked up under an empty name, which would have
    // logged ".mp3".
    service->playSound(static_cast<SoundOption>(42), 0.25f);
    EXPECT_EQ(current(*service), playerOf(*service, SoundOption::bellLoud)); // unchanged
    EXPECT_EQ(beeper.count(), 0);
    EXPECT_FALSE(log.contains(QStringLiteral("🔊 Sound file not found: .mp3")));
}

} // namespace

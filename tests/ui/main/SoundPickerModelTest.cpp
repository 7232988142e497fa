/*
 * Tests the model behind the sound sheet: its tiles, the selection, the volume, previews and
 * saving. A model reads the selection and the volume from the store when it is made and is then
 * given the statistics and audio services. Each change of the volume is stored at once, while a
 * selection waits for a save. Playback goes through the real audio service to fake players that
 * record their state and volume. The marks on playing tiles and the request to close the sheet run
 * on the scheduler.
 */
#include "DatabaseFixture.h"
#include "FakeAudioPlayer.h"
#include "SoundPickerModel.h"
#include "engine/StatsManager.h"
#include "services/AudioService.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace vorela;
using vorela::testing::DatabaseFixture;
using vorela::testing::FakeAudioPlayer;
using vorela::testing::FakePlayerFactory;

namespace {

// store prepares the settings before a model exists; sound and volume are what the model must then
// read, the volume in percent.
struct StoredCase {
    const char* name;
    std::function<void(UserDefaults&)> store;
    SoundOption sound;
    double volume;
};

void PrintTo(const StoredCase& c, std::ostream* os)
{
    *os << c.name;
}

class SoundPickerInitialiser : public DatabaseFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SoundPickerInitialiser, ReadsTheSelectionAndTheVolumeFromTheStore)
{
    // Must come before the model, which reads the store when it is built.
    GetParam().store(defaults);
    SoundPickerModel model;
    EXPECT_EQ(model.selectedSound(), GetParam().sound);
    EXPECT_EQ(model.volume(), GetParam().volume);
    // The static readers have to agree with what the model took over.
    EXPECT_EQ(SoundPickerModel::storedSelectedSound(), GetParam().sound);
    EXPECT_EQ(SoundPickerModel::storedVolume(), GetParam().volume);
}

// The keys are spelled out here as they stand in the store, so a renamed key, which would lose the
// users' settings, fails these tests.
const QString selected = QStringLiteral("selectedSound");
const QString volumeKey = QStringLiteral("soundVolume");

INSTANTIATE_TEST_SUITE_P(
    Table, SoundPickerInitialiser,
    ::testing::Values(
        StoredCase{"FreshInstall", [](UserDefaults&) {}, SoundOption::sparkle, 70},
        StoredCase{"StoredSound", [](UserDefaults& d) { d.setString(selected, QStringLiteral("chime")); },
                   SoundOption::chime, 70},
        StoredCase{"LastSound", [](UserDefaults& d) { d.setString(selected, QStringLiteral("gameShow")); },
                   SoundOption::gameShow, 70},
        StoredCase{"UnknownName", [](UserDefaults& d) { d.setString(selected, QStringLiteral("foo")); },
                   SoundOption::sparkle, 70},
        StoredCase{"EmptyName", [](UserDefaults& d) { d.setString(selected, QString()); }, SoundOption::sparkle, 70},
        StoredCase{"NameInAnotherCase", [](UserDefaults& d) { d.setString(selected, QStringLiteral("Chime")); },
                   SoundOption::sparkle, 70},
        StoredCase{"SoundThatIsNoText", [](UserDefaults& d) { d.setInteger(selected, 1); }, SoundOption::sparkle, 70},
        StoredCase{"StoredVolume", [](UserDefaults& d) { d.setInteger(volumeKey, 35); }, SoundOption::sparkle, 35},
        StoredCase{"Silent", [](UserDefaults& d) { d.setInteger(volumeKey, 0); }, SoundOption::sparkle, 0},
        StoredCase{"WholeDouble", [](UserDefaults& d) { d.setDouble(volumeKey, 35.0); }, SoundOption::sparkle, 35},
        StoredCase{"Fraction", [](UserDefaults& d) { d.setDouble(volumeKey, 35.5); }, SoundOption::sparkle, 70},
        StoredCase{"VolumeAsText", [](UserDefaults& d) { d.setString(volumeKey, QStringLiteral("35")); },
                   SoundOption::sparkle, 70},
        StoredCase{"VolumeAsFlag", [](UserDefaults& d) { d.setBool(volumeKey, true); }, SoundOption::sparkle, 70}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// The sheet on the real statistics manager and an audio service whose players only record.
class SoundPickerModelTest : public DatabaseFixture {
protected:
    // The settle() lets the statistics manager finish its first work, so it does not run in the
    // middle of a test.
    SoundPickerModelTest()
        : stats(database)
        , audio(AudioService::defaultSoundDirectory(), players.factory())
    {
        settle();
    }

    // Opens the sheet as a view would, making the model first and then handing it the services.
    // The caller owns the model, so letting go of it stands for the sheet going away.
    std::unique_ptr<SoundPickerModel> open()
    {
        auto model = std::make_unique<SoundPickerModel>();
        model->setStatsManager(&stats);
        model->setAudioService(&audio);
        return model;
    }
    // The cast holds because the audio service gets its players from the fake factory.
    FakeAudioPlayer* player(SoundOption sound) const
    {
        return static_cast<FakeAudioPlayer*>(audio.preloadedSounds().at(sound).get());
    }
    // Uses the sound's number as its row, which works as long as the tiles are in the order of the
    // enumeration.
    bool playingMark(const SoundPickerModel& model, SoundOption sound) const
    {
        return model.data(model.index(int(sound)), SoundPickerModel::PlayingRole).toBool();
    }

    StatsManager stats;
    // Before the audio service, which is built with this factory and must be destroyed first.
    FakePlayerFactory players;
    AudioService audio;
};

TEST_F(SoundPickerModelTest, ListsTheSevenSoundsInOrderWithTheirEmojiAndDescriptions)
{
    const auto model = open();
    struct Row {
        SoundOption sound;
        const char* name;
        const char* emoji;
        const char* description;
    };
    const Row rows[] = {
        {SoundOption::sparkle, "Sparkle", "✨", "Gentle magical tone"},
        {SoundOption::chime, "Chime", "🎵", "Classic bell sound"},
        {SoundOption::bellSoft, "Bell (Soft)", "🔕", "Subtle notification"},
        {SoundOption::bellLoud, "Bell (Loud)", "🔔", "Clear strong bell"},
        {SoundOption::trainArrival, "Train Arrival", "🚂", "Distinctive arrival tone"},
        {SoundOption::commuterJingle, "Commuter Jingle", "🎶", "Pleasant melody"},
        {SoundOption::gameShow, "Game Show", "🎪", "Exciting fanfare sound"},
    };
    ASSERT_EQ(model->rowCount(), 7);
    // These are the names a QML delegate uses, so changing one breaks the view without a compile
    // error.
    const QHash<int, QByteArray> roles = model->roleNames();
    EXPECT_EQ(roles.value(SoundPickerModel::SoundRole), "sound");
    EXPECT_EQ(roles.value(SoundPickerModel::DescriptionRole), "soundDescription");
    for (int i = 0; i < 7; ++i) {
        const QModelIndex index = model->index(i);
        EXPECT_EQ(index.data(SoundPickerModel::SoundRole).value<SoundOption>(), rows[i].sound);
        EXPECT_EQ(index.data(SoundPickerModel::NameRole).toString(), QString::fromUtf8(rows[i].name));
        EXPECT_EQ(index.data(SoundPickerModel::EmojiRole).toString(), QString::fromUtf8(rows[i].emoji));
        EXPECT_EQ(index.data(SoundPickerModel::DescriptionRole).toString(), QString::fromUtf8(rows[i].description));
        // With an empty store the first tile is selected, and it is the only one.
        EXPECT_EQ(index.data(SoundPickerModel::SelectedRole).toBool(), i == 0);
        EXPECT_FALSE(index.data(SoundPickerModel::PlayingRole).toBool());
    }
    // Row 7 is one past the end: its index is not valid and gives no data.
    EXPECT_FALSE(model->index(7).data(SoundPickerModel::NameRole).isValid());
}

TEST_F(SoundPickerModelTest, PlayAndSaveStoresBothLogsPlaysAndAsksToCloseHalfASecondLater)
{
    const auto model = open();
    // Selecting already plays a preview; the volume changes after that, so the player must be
    // given the new one when the sound is played again.
    model->selectSound(SoundOption::bellLoud);
    model->setVolume(55);
    QSignalSpy closes(model.get(), &SoundPickerModel::closeRequested);
    log.clear();

    model->playAndSave();
    EXPECT_EQ(reopenedDefaults().stringForKey(selected), QStringLiteral("bellLoud"));
    // The volume goes into the store as an integer, not as the double the model works with.
    EXPECT_EQ(reopenedDefaults().objectForKey(volumeKey), UserDefaults::Value(qint64(55)));
    EXPECT_TRUE(log.contains(QStringLiteral("🔊 Sound settings saved: Bell (Loud) at 55%")))
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(audio.audioPlayer(), player(SoundOption::bellLoud));
    EXPECT_TRUE(player(SoundOption::bellLoud)->isPlaying());
    // The model counts in percent and the player from 0 to 1, so 55 becomes 0.55.
    EXPECT_FLOAT_EQ(player(SoundOption::bellLoud)->volume(), 0.55f);

    // The two steps end at 0.49 and 0.51 seconds, on either side of the half second.
    scheduler.advance(0.49);
    EXPECT_EQ(closes.count(), 0);
    scheduler.advance(0.02);
    EXPECT_EQ(closes.count(), 1);

    // The sheet closes: the sound stops once it is gone.
    model->stopPlayback();
    EXPECT_FALSE(player(SoundOption::bellLoud)->isPlaying());
    // Stopping also makes the service let go of its current player.
    EXPECT_EQ(audio.audioPlayer(), nullptr);
}

TEST_F(SoundPickerModelTest, TheLogShowsTheWholeVolume)
{
    const auto model = open();
    // The fraction is cut off, not rounded: 42.9 becomes 42 in the log, in the label and in the
    // store.
    model->setVolume(42.9);
    log.clear();
    model->saveSoundSettings();
    // Compares the whole log, so saving must write this one line and nothing else.
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("🔊 Sound settings saved: Sparkle at 42%")});
    EXPECT_EQ(model->volumeText(), QStringLiteral("42%"));
    EXPECT_EQ(reopenedDefaults().objectForKey(volumeKey), UserDefaults::Value(qint64(42)));
}

TEST_F(SoundPickerModelTest, TheSliderStoresEveryStepAndCancelKeepsItButNotTheTile)
{
    const auto model = open();
    QSignalSpy volumes(model.get(), &SoundPickerModel::volumeChanged);
    // From the default of 70 this makes 40 changes, 69 down to 30, and each must be in the store
    // before the next one.
    for (int step = 69; step >= 30; --step) {
        model->setVolume(step);
        ASSERT_EQ(defaults.objectForKey(volumeKey), UserDefaults::Value(qint64(step)));
    }
    EXPECT_EQ(volumes.count(), 40);
    EXPECT_EQ(model->volumeText(), QStringLiteral("30%"));
    model->setVolume(30); // no change, nothing stored again
    EXPECT_EQ(volumes.count(), 40);

    model->selectSound(SoundOption::chime);
    // Cancelling stops the sound but takes nothing back: the volume is already stored, and the
    // selected tile never was.
    model->stopPlayback(); // Cancel
    EXPECT_EQ(reopenedDefaults().objectForKey(volumeKey), UserDefaults::Value(qint64(30)));
    EXPECT_FALSE(reopenedDefaults().contains(selected));
    // The next opening reads what is stored.
    EXPECT_EQ(open()->selectedSound(), SoundOption::sparkle);
    EXPECT_EQ(open()->volume(), 30);
}

TEST_F(SoundPickerModelTest, OpeningIsNoChangeOfTheVolume)
{
    // Stored behind the settings manager's back, which still holds 70: only a change would
    // hand the sheet's volume to it.
    defaults.setInteger(volumeKey, 35);
    const auto model = open();
    EXPECT_EQ(model->volumeText(), QStringLiteral("35%"));
    // Had opening counted as a change, the settings manager would now hold 35.
    EXPECT_EQ(stats.settingsManager()->soundVolume(), 70);
    EXPECT_EQ(defaults.objectForKey(volumeKey), UserDefaults::Value(qint64(35)));
}

TEST_F(SoundPickerModelTest, ATileSelectsAndPreviewsWhileThePreviewButtonOnlyPreviews)
{
    const auto model = open();
    model->setVolume(40);
    // Set up after the volume change, so it records the tile updates alone.
    QSignalSpy rows(model.get(), &QAbstractItemModel::dataChanged);

    model->playPreview(SoundOption::gameShow);
    // The preview button leaves the selection where it was.
    EXPECT_EQ(model->selectedSound(), SoundOption::sparkle);
    EXPECT_TRUE(player(SoundOption::gameShow)->isPlaying());
    EXPECT_FLOAT_EQ(player(SoundOption::gameShow)->volume(), 0.4f);
    EXPECT_TRUE(playingMark(*model, SoundOption::gameShow));

    model->selectSound(SoundOption::chime);
    EXPECT_EQ(model->selectedSound(), SoundOption::chime);
    EXPECT_TRUE(model->index(int(SoundOption::chime)).data(SoundPickerModel::SelectedRole).toBool());
    EXPECT_FALSE(model->index(int(SoundOption::sparkle)).data(SoundPickerModel::SelectedRole).toBool());
    // One sound at a time: selecting a tile stops the running preview before its own begins.
    EXPECT_FALSE(player(SoundOption::gameShow)->isPlaying());
    EXPECT_TRUE(player(SoundOption::chime)->isPlaying());
    EXPECT_TRUE(playingMark(*model, SoundOption::chime));
    EXPECT_FALSE(playingMark(*model, SoundOption::gameShow));
    // The selection lives in the model until it is saved.
    EXPECT_FALSE(reopenedDefaults().contains(selected));

    // Each change touched only the tiles it concerns, one row at a time.
    for (const QList<QVariant>& change : rows) {
        // The first two arguments of dataChanged are the corners of the changed range; equal
        // corners mean a single tile.
        EXPECT_EQ(change.at(0).toModelIndex(), change.at(1).toModelIndex());
        const int row = change.at(0).toModelIndex().row();
        EXPECT_TRUE(row == int(SoundOption::gameShow) || row == int(SoundOption::chime)
                    || row == int(SoundOption::sparkle))
            << row;
    }
}

TEST_F(SoundPickerModelTest, PlayingMarksLastTwoSecondsAndAnEarlierResetClearsALaterPreview)
{
    const auto model = open();
    QSignalSpy playing(model.get(), &SoundPickerModel::playingChanged);
    model->playPreview(SoundOption::chime);
    // The chime's mark is due to be reset at 2.0 seconds. The second preview starts at 1.5, so its
    // own reset comes at 3.5.
    scheduler.advance(1.5);
    EXPECT_TRUE(playingMark(*model, SoundOption::chime));

    model->playPreview(SoundOption::gameShow);
    EXPECT_FALSE(player(SoundOption::chime)->isPlaying());
    EXPECT_TRUE(playingMark(*model, SoundOption::gameShow));
    EXPECT_FALSE(playingMark(*model, SoundOption::chime));

    // The chime's reset does not look at which sound is marked, so it clears the game show's mark
    // after about half a second.
    scheduler.advance(0.51); // 2.0 s after the chime
    EXPECT_FALSE(model->isPlaying());
    EXPECT_FALSE(playingMark(*model, SoundOption::gameShow));
    EXPECT_EQ(model->currentlyPlayingSound(), std::nullopt);
    // The sound itself plays on.
    EXPECT_TRUE(player(SoundOption::gameShow)->isPlaying());
    scheduler.advance(2);
    // On with the first preview and off with the first reset. Changing from one sound to the other
    // kept the state as playing, and the second reset found nothing to clear.
    EXPECT_EQ(playing.count(), 2);
}

TEST_F(SoundPickerModelTest, AtZeroThePreviewPlaysSilently)
{
    const auto model = open();
    // Zero means silent, not off: the player still starts, so the tile can show its mark.
    model->setVolume(0);
    EXPECT_EQ(model->volumeText(), QStringLiteral("0%"));
    model->playPreview(SoundOption::trainArrival);
    EXPECT_TRUE(player(SoundOption::trainArrival)->isPlaying());
    EXPECT_FLOAT_EQ(player(SoundOption::trainArrival)->volume(), 0.0f);
}

TEST_F(SoundPickerModelTest, ClosingStopsACompletionSoundToo)
{
    // Started directly on the service, as a sound the sheet knows nothing about.
    audio.playSound(SoundOption::sparkle, 0.7f);
    ASSERT_TRUE(player(SoundOption::sparkle)->isPlaying());
    {
        // The model is destroyed at the end of this block without a call to stopPlayback(), so its
        // destruction alone must stop the preview.
        const auto model = open();
        model->playPreview(SoundOption::chime);
    }
    EXPECT_FALSE(player(SoundOption::chime)->isPlaying());
    EXPECT_EQ(audio.audioPlayer(), nullptr);

    audio.playSound(SoundOption::sparkle, 0.7f);
    // This sheet has played nothing itself, yet stopping must reach the sound that was already
    // running.
    open()->stopPlayback();
    EXPECT_FALSE(player(SoundOption::sparkle)->isPlaying());
}

TEST_F(SoundPickerModelTest, AMarkResetAfterTheSheetIsGoneDoesNothing)
{
    // The statistics keep a task of their own for the next midnight.
    const int before = scheduler.pendingCount();
    // The model is a temporary and is gone at the end of this line, two seconds before its mark
    // would be reset.
    open()->playPreview(SoundOption::chime);
    // Goes past the time of the reset; it must neither touch the destroyed model nor leave a task
    // behind.
    scheduler.advance(2.5);
    EXPECT_EQ(scheduler.pendingCount(), before);
}

} // namespace

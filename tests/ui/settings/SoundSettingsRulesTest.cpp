/*
 * Checks the sound page: the list of sounds it offers, the range that counts as a moderate volume,
 * and the preview that plays a sound when it is clicked. The rules are plain functions checked
 * with tables. The preview cases install a factory for fake players before a SoundPreview is
 * built, then read from those players what was played, how loud and how often.
 */
#include "FakeAudioPlayer.h"

#include "Fixture.h"
#include "SoundPreview.h"
#include "SoundSettingsRules.h"
#include "Symbols.h"
#include "platform/Beeper.h"

#include <cmath>
#include <limits>

using namespace vorela;
using vorela::testing::FakeAudioPlayer;
using vorela::testing::FakePlayerFactory;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(SoundSettingsRulesTest, TheChooserOffersTheSevenSoundsInOrderWithTheirNamesAndSymbols)
{
    struct Row {
        const char* id;
        const char* name;
        const char* symbol;
    };
    // The rows are compared by position, both with this table and with the SoundOption cases, so
    // the order of the enum is also the order on the page.
    const Row expected[] = {
        {"sparkle", "Sparkle", "sparkles"},
        {"chime", "Chime", "tuningfork"},
        {"bellSoft", "Bell (Soft)", "bell.fill"},
        {"bellLoud", "Bell (Loud)", "bell.circle.fill"},
        {"trainArrival", "Train Arrival", "tram.fill"},
        {"commuterJingle", "Commuter Jingle", "music.note"},
        {"gameShow", "Game Show", "party.popper.fill"},
    };
    const QList<SoundSettingsRules::SoundOptionRow> rows = SoundSettingsRules::soundOptionRows();
    // Has to stop the case on a mismatch, because the loop below indexes all three lists with the
    // same number.
    ASSERT_EQ(rows.size(), std::ssize(expected));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(rows[i].id, QLatin1String(expected[i].id));
        EXPECT_EQ(rows[i].name, QLatin1String(expected[i].name));
        EXPECT_EQ(rows[i].symbol, QLatin1String(expected[i].symbol));
        EXPECT_TRUE(kit::isKnownSymbol(rows[i].symbol));
        // The id is what the settings manager stores and reads back.
        EXPECT_EQ(soundOptionFromStoredName(rows[i].id), allCases<SoundOption>()[i]);
    }
    // The form for QML holds the same rows as maps; the fourth one stands for the rest.
    const QVariantList forQml = SoundSettingsRules::soundOptions();
    ASSERT_EQ(forQml.size(), rows.size());
    EXPECT_EQ(forQml[3].toMap().value(QStringLiteral("id")).toString(), QStringLiteral("bellLoud"));
    EXPECT_EQ(forQml[3].toMap().value(QStringLiteral("symbol")).toString(), QStringLiteral("bell.circle.fill"));
}

// Both ends belong to the range. Rounding first would let 29.999 in as 30 and 70.001 in as 70,
// which is why the raw value decides. NaN compares false with each limit and so is not moderate.
TEST(SoundSettingsRulesTest, AModerateVolumeIsThirtyToSeventyOnTheUnroundedValue)
{
    const std::pair<double, bool> cases[] = {
        {29.9, false}, {29.999, false}, {30, true}, {50, true}, {70, true}, {70.001, false}, {70.1, false},
        {0, false}, {100, false}, {kNaN, false}, {kInfinity, false}, {-kInfinity, false},
    };
    for (const auto& [volume, moderate] : cases)
        EXPECT_EQ(SoundSettingsRules::isModerateVolume(volume), moderate) << volume;
}

// The volume is divided by 100 and held within 0 to 1: 42.5 gives 0.425, 250 gives 1 and -3 gives
// 0. NaN has no place in that range and becomes silence.
TEST(SoundSettingsRulesTest, APreviewPlaysAtAHundredthOfTheVolumeWithinTheFullRange)
{
    const std::pair<double, float> cases[] = {
        {70, 0.7f}, {0, 0.0f}, {100, 1.0f}, {42.5, 0.425f}, {-3, 0.0f}, {250, 1.0f},
        {1e300, 1.0f}, {-kInfinity, 0.0f}, {kInfinity, 1.0f}, {kNaN, 0.0f},
    };
    for (const auto& [volume, expected] : cases)
        EXPECT_FLOAT_EQ(SoundPreview::playbackVolume(volume), expected) << volume;
}

class SoundPreviewTest : public vorela::testing::Fixture {
protected:
    // Finds the preloaded player of one sound, or null. The cast holds because the factory
    // installed below makes the players of a preview built during the case. The preview's service
    // keeps ownership, so the pointer is valid only while the preview lives.
    FakeAudioPlayer* playerOf(SoundPreview& preview, SoundOption sound)
    {
        const auto& players = preview.audioService().preloadedSounds();
        auto it = players.find(sound);
        return it == players.end() ? nullptr : static_cast<FakeAudioPlayer*>(it->second.get());
    }

    FakePlayerFactory players;
    // Declared after players, whose factory it takes, and in place before a case builds its first
    // preview, since the players are made at that moment.
    ScopedDefaultAudioPlayerFactory installed{players.factory()};
    CountingBeeper beeper;
    ScopedBeeper scopedBeeper{beeper};
};

TEST_F(SoundPreviewTest, EachPreviewPlaysThroughItsOwnServiceSoTheyNeverStopEachOther)
{
    SoundPreview tile;
    SoundPreview header;
    EXPECT_EQ(players.made->size(), 14); // seven sounds each, from the process default

    EXPECT_TRUE(tile.play(QStringLiteral("chime"), 70));
    EXPECT_TRUE(header.play(QStringLiteral("trainArrival"), 35));
    // The players are preloaded objects, so these pointers stay good for the later calls on the
    // same preview.
    FakeAudioPlayer* chime = playerOf(tile, SoundOption::chime);
    FakeAudioPlayer* train = playerOf(header, SoundOption::trainArrival);
    ASSERT_NE(chime, nullptr);
    ASSERT_NE(train, nullptr);
    EXPECT_TRUE(chime->isPlaying());
    EXPECT_TRUE(train->isPlaying());
    EXPECT_FLOAT_EQ(chime->volume(), 0.7f);
    EXPECT_FLOAT_EQ(train->volume(), 0.35f);

    // Clicking the same tile again restarts its sound.
    EXPECT_TRUE(tile.play(QStringLiteral("chime"), 70));
    // The second click reaches the same player object and does not create another.
    EXPECT_EQ(chime->plays, 2);

    // Stopping one preview leaves the other playing, which a shared service with a single current
    // sound could not do.
    header.stop();
    EXPECT_FALSE(train->isPlaying());
    EXPECT_TRUE(chime->isPlaying());
    // No system beep stood in for a sound.
    EXPECT_EQ(beeper.count(), 0);
}

// The name must be the exact id: "Chime" fails by its capital letter and "bell_soft" because the
// id is bellSoft.
TEST_F(SoundPreviewTest, ANameThatIsNoSoundPlaysNothing)
{
    SoundPreview preview;
    for (const char* name : {"", "Chime", "bell_soft", "42"})
        EXPECT_FALSE(preview.play(QString::fromLatin1(name), 70)) << name;
    for (const auto& [sound, player] : preview.audioService().preloadedSounds())
        EXPECT_EQ(static_cast<FakeAudioPlayer*>(player.get())->plays, 0);
    // Null here means that no sound became the current one, so the name was turned down before a
    // player was picked.
    EXPECT_EQ(preview.audioService().audioPlayer(), nullptr);
    EXPECT_EQ(beeper.count(), 0);
}

} // namespace

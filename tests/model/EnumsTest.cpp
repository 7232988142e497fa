/*
 * Pins the text and number forms of the model enums: stored names, JSON values, the keys QML sees,
 * display texts, sound file names and hashes. A shared template walks allCases beside a list of
 * expected names and reads each name back. The other tests cover what must be refused and where
 * the forms differ, since one case can have a separate spelling in each.
 */
#include "model/Enums.h"

#include <QHash>
#include <QMetaEnum>
#include <QSet>

#include <gtest/gtest.h>

using namespace vorela;

namespace {

// Every case's stored name must read back to the same case, and the names must be unique:
// a duplicate would make one case unreadable from the store.
template <ModelEnum E>
void expectRoundTrip(std::initializer_list<const char*> expectedNames)
{
    const auto cases = allCases<E>();
    // Guards the indexing below, which would run past the cases if more names were listed. A
    // failure here leaves only this helper, so the calling test goes on with its next enum.
    ASSERT_EQ(cases.size(), expectedNames.size());
    std::size_t i = 0;
    QSet<QString> seen;
    for (const char* expected : expectedNames) {
        // Names and cases are paired by position, so reordering an enum fails here even when its
        // names are unchanged.
        const E value = cases[i++];
        EXPECT_EQ(storedName(value), QString::fromUtf8(expected));
        // Reading back may give no value, and that compares unequal to the case, so an unreadable
        // name fails without being dereferenced.
        EXPECT_EQ(fromStoredName<E>(storedName(value)), value) << expected;
        EXPECT_FALSE(seen.contains(storedName(value))) << expected;
        seen.insert(storedName(value));
    }
}

} // namespace

TEST(ModelEnums, StoredNamesRoundTripInDeclarationOrder)
{
    expectRoundTrip<TimerMode>({"focus", "shortBreak", "longBreak"});
    expectRoundTrip<AppMode>({"clock", "pomodoro"});
    expectRoundTrip<AppPage>({"clock", "focus", "settings"});
    expectRoundTrip<SoundOption>(
        {"sparkle", "chime", "bellSoft", "bellLoud", "trainArrival", "commuterJingle", "gameShow"});
    expectRoundTrip<QuoteCategory>(
        {"motivation", "focus", "productivity", "wellness", "success", "creativity", "leadership", "wisdom"});
    // The third theme is stored as "auto" but its C++ name is automatic, because auto is a C++
    // keyword.
    expectRoundTrip<AppTheme>({"dark", "light", "auto"});
    expectRoundTrip<VisualizationType>({"bar", "line", "area"});
    expectRoundTrip<StatsPeriod>({"day", "week", "month", "all"});
    expectRoundTrip<AchievementType>({"totalFocusTime", "streak", "sessionsCompleted", "perfectWeek", "perfectMonth",
                                      "earlyBird", "nightOwl", "weekendWarrior", "consistency", "marathon"});
    expectRoundTrip<NotificationBannerType>(
        {"session_complete", "achievement_unlocked", "milestone", "streak_reminder", "encouragement"});
}

// QML reads the cases by their C++ names (Model.NotificationBannerType.sessionComplete), which
// differ from the stored names where the store spells them otherwise.
TEST(ModelEnums, QmlSeesEveryCaseByItsCppNameAndNoOtherNumber)
{
    const QMetaEnum banner = QMetaEnum::fromType<NotificationBannerType>();
    ASSERT_EQ(banner.keyCount(), 5);
    EXPECT_STREQ(banner.key(0), "sessionComplete");
    EXPECT_STREQ(banner.key(4), "encouragement");
    EXPECT_STREQ(QMetaEnum::fromType<AppPage>().valueToKey(2), "settings");
    // valueToKey returns null for a number without a key, so this checks both the number 2 and the
    // spelling that QML uses.
    EXPECT_STREQ(QMetaEnum::fromType<AppTheme>().valueToKey(2), "automatic");
    EXPECT_EQ(QMetaEnum::fromType<AchievementType>().keyCount(), 10);

    EXPECT_TRUE(isCase(SoundOption::gameShow));
    // There are seven sounds and gameShow is the last, so counting from 0 the number 7 is the
    // first one outside the enum.
    EXPECT_FALSE(isCase(static_cast<SoundOption>(7)));
    EXPECT_FALSE(isCase(static_cast<TimerMode>(-1)));
}

TEST(ModelEnums, UnknownNamesGiveNoValue)
{
    // Matching is exact: no trimming, no case folding, and no file names, "bell-soft" being the
    // file name of bellSoft.
    for (const char* text : {"bell-soft", "BellSoft", "Sparkle", " sparkle", "sparkle ", ""})
        EXPECT_FALSE(soundOptionFromStoredName(QString::fromUtf8(text))) << '"' << text << '"';
    // A C++ name is refused where the stored name differs, as here and for automatic below.
    EXPECT_FALSE(notificationBannerTypeFromStoredName(u"sessionComplete"));
    EXPECT_FALSE(statsPeriodFromStoredName(u""));
    EXPECT_FALSE(appThemeFromStoredName(u"automatic"));
    EXPECT_FALSE(timerModeFromStoredName(u"LONG BREAK"));
    // One letter more than the stored name "streak", so a match on the beginning alone is not
    // enough.
    EXPECT_FALSE(achievementTypeFromStoredName(u"streaks"));

    // These show that the same functions do accept stored names, so the refusals above cannot come
    // from a reader that refuses everything.
    EXPECT_EQ(soundOptionFromStoredName(u"bellSoft"), SoundOption::bellSoft);
    EXPECT_EQ(notificationBannerTypeFromStoredName(u"session_complete"), NotificationBannerType::sessionComplete);
    EXPECT_EQ(statsPeriodFromStoredName(u"all"), StatsPeriod::all);
    EXPECT_EQ(appThemeFromStoredName(u"auto"), AppTheme::automatic);
}

TEST(ModelEnums, JsonFormIsOnlyAStringWithAStoredName)
{
    EXPECT_EQ(toJson(TimerMode::longBreak), QJsonValue(QStringLiteral("longBreak")));
    EXPECT_EQ(enumFromJson<TimerMode>(QJsonValue(QStringLiteral("longBreak"))), TimerMode::longBreak);
    EXPECT_FALSE(enumFromJson<TimerMode>(QJsonValue(QStringLiteral("LONG BREAK"))));
    // Numbers are refused even when they fit a case, so stored JSON does not depend on the order
    // of the enum.
    EXPECT_FALSE(enumFromJson<TimerMode>(QJsonValue(2)));
    EXPECT_FALSE(enumFromJson<TimerMode>(QJsonValue(QJsonValue::Null)));
}

TEST(ModelEnums, DisplayTexts)
{
    EXPECT_EQ(displayName(TimerMode::focus), "FOCUS");
    EXPECT_EQ(displayName(TimerMode::shortBreak), "SHORT BREAK");
    EXPECT_EQ(displayName(TimerMode::longBreak), "LONG BREAK");

    // Each sound has three spellings: bellSoft is stored as "bellSoft", shown as "Bell (Soft)" and
    // has the file name "bell-soft".
    struct Row {
        SoundOption sound;
        const char* display;
        const char* file;
    };
    const Row rows[] = {
        {SoundOption::sparkle, "Sparkle", "sparkle"},
        {SoundOption::chime, "Chime", "chime"},
        {SoundOption::bellSoft, "Bell (Soft)", "bell-soft"},
        {SoundOption::bellLoud, "Bell (Loud)", "bell-loud"},
        {SoundOption::trainArrival, "Train Arrival", "train-arrival"},
        {SoundOption::commuterJingle, "Commuter Jingle", "commuter-jingle"},
        {SoundOption::gameShow, "Game Show", "game-show"},
    };
    // A sound added to the enum without a row here fails at this count instead of going unchecked.
    ASSERT_EQ(std::size(rows), allCases<SoundOption>().size());
    for (const Row& row : rows) {
        EXPECT_EQ(displayName(row.sound), row.display);
        EXPECT_EQ(fileName(row.sound), row.file);
    }
}

TEST(ModelEnums, HashKeysQtContainers)
{
    QHash<SoundOption, int> bySound;
    // The size is read before the insertion, so the sounds get 0, 1, 2 and so on, and gameShow,
    // the seventh, gets 6. Two cases taken for the same key would leave fewer than seven entries.
    for (SoundOption s : allCases<SoundOption>())
        bySound.insert(s, int(bySound.size()));
    EXPECT_EQ(bySound.size(), 7);
    EXPECT_EQ(bySound.value(SoundOption::gameShow), 6);
    // A case must hash like its stored name under the same seed, here 7 for both.
    EXPECT_EQ(qHash(QuoteCategory::focus, 7), qHash(QStringLiteral("focus"), 7));
}

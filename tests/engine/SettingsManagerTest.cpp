/*
 * Checks how SettingsManager reads preferences from the store, falls back to defaults and writes
 * changes back. Two tables carry most of the knowledge: kDefaults lists the properties with their
 * defaults, and kWrittenBack names those that have a setter and are stored. The tests go through
 * Qt's property system as well as the C++ setters, since QML sees the object that way. A stored
 * value has to be in place before the manager is built.
 */
#include "Fixture.h"
#include "engine/SettingsManager.h"

#include <QMetaProperty>

using namespace vorela;
using vorela::testing::Fixture;

namespace {

class SettingsManagerTest : public Fixture {};

// Serves both as a default in the table below and as the expected value when the stored entry is
// absent or is not a list.
const QVariant kDefaultCategories = QVariant::fromValue(
    QList<QuoteCategory>{QuoteCategory::motivation, QuoteCategory::focus, QuoteCategory::productivity});

// Enumerations and lists of them go into a QVariant through fromValue, which keeps their own type.
// The flags and qint64 values in the tables convert directly.
template <typename T>
QVariant typed(T value)
{
    return QVariant::fromValue(value);
}

// Every preference in declaration order with its default as QML sees it.
const QList<std::pair<const char*, QVariant>> kDefaults{
    {"disableAnimations", false},
    {"clearMode", false},
    {"showShareButton", true},
    {"use24HourFormat", false},
    {"showGreetings", true},
    {"showDynamicGreetings", true},
    {"showQuotes", true},
    {"enablePersonalizedQuotes", false},
    {"selectedQuoteCategories", kDefaultCategories},
    {"quoteRefreshInterval", qint64(5)},
    {"showNotifications", true},
    {"autoStartTimer", true},
    {"showStreakCounter", true},
    {"showTaskInPicture", false},
    {"soundEnabled", true},
    {"soundVolume", qint64(70)},
    {"selectedSound", typed(SoundOption::sparkle)},
    {"displayPeriod", typed(StatsPeriod::week)},
    {"showStreak", true},
    {"showAchievements", true},
    {"showTotalTime", false},
    {"showCompletionRate", false},
    {"showAverageSessionLength", false},
    {"enableNotificationsForAchievements", false},
    {"visualizationType", typed(VisualizationType::bar)},
    {"showTimerInMenuBar", true},
    {"showNotificationsInMenuBar", true},
};

// The order matters: it is the declaration order of the properties, and the test that collects the
// writable ones compares the two lists entry by entry. A new stored preference has to be inserted
// at its declared place.
const QStringList kWrittenBack{
    QStringLiteral("showGreetings"),      QStringLiteral("showQuotes"),
    QStringLiteral("enablePersonalizedQuotes"), QStringLiteral("selectedQuoteCategories"),
    QStringLiteral("quoteRefreshInterval"), QStringLiteral("showNotifications"),
    QStringLiteral("autoStartTimer"),     QStringLiteral("showStreakCounter"),
    QStringLiteral("soundEnabled"),       QStringLiteral("soundVolume"),
    QStringLiteral("selectedSound"),      QStringLiteral("displayPeriod"),
    QStringLiteral("showTimerInMenuBar"), QStringLiteral("showNotificationsInMenuBar"),
};

TEST_F(SettingsManagerTest, AFreshStoreGivesTheDefaultsOfAllTwentySevenPreferences)
{
    SettingsManager settings;
    const QMetaObject* meta = settings.metaObject();
    // propertyOffset leaves out the properties inherited from QObject. The assertion stops the
    // test when the count differs, before the loop pairs properties with table rows by position.
    ASSERT_EQ(meta->propertyCount() - meta->propertyOffset(), 27);
    for (int i = 0; i < kDefaults.size(); ++i) {
        const QMetaProperty property = meta->property(meta->propertyOffset() + i);
        EXPECT_STREQ(property.name(), kDefaults[i].first); // declaration order
        EXPECT_EQ(settings.property(kDefaults[i].first), kDefaults[i].second) << kDefaults[i].first;
    }
    EXPECT_EQ(settings.selectedQuoteCategories(),
              (QList<QuoteCategory>{QuoteCategory::motivation, QuoteCategory::focus, QuoteCategory::productivity}));
}

// The key is both the name in the store and the name of the property. The name becomes part of the
// test's name, so it must be unique and hold nothing but letters, digits and underscores. Without
// a stored value the key stays absent.
struct ReadCase {
    const char* name;
    const char* key;
    std::optional<UserDefaults::Value> stored;
    QVariant expected;
};

class SettingsReadTest : public SettingsManagerTest, public ::testing::WithParamInterface<ReadCase> {};

// The value goes into the store untyped, before the manager exists, so it can be of a kind the
// preference does not accept. Nothing is converted between kinds then: the text "85" is no volume
// and the integer 1 is no flag.
TEST_P(SettingsReadTest, EachKindReadsItsStoredValueOrFallsBack)
{
    const ReadCase& c = GetParam();
    if (c.stored)
        defaults.set(QString::fromLatin1(c.key), *c.stored);
    SettingsManager settings;
    EXPECT_EQ(settings.property(c.key), c.expected);
}

using Value = UserDefaults::Value;
// Each kind gets its absent, accepted and refused values. For numbers the test is whether the
// value is whole and fits 64 bits: 7.0 reads as 7, while 7.5 and 1e300 give the default 5. An
// empty list is a valid choice and must not turn into the default three categories.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsReadTest,
    ::testing::Values(
        // Flag, missing means false: only a stored Boolean counts, as for every flag.
        ReadCase{"FalseFlagAbsent", "clearMode", std::nullopt, false},
        ReadCase{"FalseFlagTrue", "clearMode", Value(true), true},
        ReadCase{"FalseFlagTextYes", "clearMode", Value(QStringLiteral("YES")), false},
        ReadCase{"FalseFlagTextOther", "clearMode", Value(QStringLiteral("maybe")), false},
        ReadCase{"FalseFlagInteger", "enablePersonalizedQuotes", Value(qint64(1)), false},
        // Flag, missing means true: only a stored Boolean counts.
        ReadCase{"TrueFlagAbsent", "showQuotes", std::nullopt, true},
        ReadCase{"TrueFlagFalse", "showQuotes", Value(false), false},
        ReadCase{"TrueFlagTextFalse", "showQuotes", Value(QStringLiteral("false")), true},
        ReadCase{"TrueFlagIntegerZero", "autoStartTimer", Value(qint64(0)), true},
        // Whole numbers.
        ReadCase{"NumberAbsent", "soundVolume", std::nullopt, qint64(70)},
        ReadCase{"NumberInteger", "soundVolume", Value(qint64(85)), qint64(85)},
        ReadCase{"NumberZero", "soundVolume", Value(qint64(0)), qint64(0)},
        ReadCase{"NumberText", "soundVolume", Value(QStringLiteral("85")), qint64(70)},
        ReadCase{"NumberFraction", "quoteRefreshInterval", Value(7.5), qint64(5)},
        ReadCase{"NumberWholeDouble", "quoteRefreshInterval", Value(7.0), qint64(7)},
        ReadCase{"NumberHugeDouble", "quoteRefreshInterval", Value(1e300), qint64(5)},
        ReadCase{"NumberFlag", "soundVolume", Value(true), qint64(70)},
        // Names.
        ReadCase{"SoundAbsent", "selectedSound", std::nullopt, typed(SoundOption::sparkle)},
        ReadCase{"SoundKnown", "selectedSound", Value(QStringLiteral("gameShow")), typed(SoundOption::gameShow)},
        ReadCase{"SoundWrongCase", "selectedSound", Value(QStringLiteral("Chime")), typed(SoundOption::sparkle)},
        ReadCase{"SoundNotText", "selectedSound", Value(qint64(1)), typed(SoundOption::sparkle)},
        ReadCase{"PeriodKnown", "displayPeriod", Value(QStringLiteral("month")), typed(StatsPeriod::month)},
        ReadCase{"PeriodUnknown", "displayPeriod", Value(QStringLiteral("year")), typed(StatsPeriod::week)},
        ReadCase{"ChartKnown", "visualizationType", Value(QStringLiteral("area")), typed(VisualizationType::area)},
        ReadCase{"ChartUnknown", "visualizationType", Value(QStringLiteral("pie")), typed(VisualizationType::bar)},
        // Lists of names: unknown names dropped, order and repeats kept, empty stays empty.
        ReadCase{"ListAbsent", "selectedQuoteCategories", std::nullopt, kDefaultCategories},
        ReadCase{"ListFiltered", "selectedQuoteCategories",
                 Value(QStringList{QStringLiteral("focus"), QStringLiteral("bogus"), QStringLiteral("focus")}),
                 typed(QList<QuoteCategory>{QuoteCategory::focus, QuoteCategory::focus})},
        ReadCase{"ListEmpty", "selectedQuoteCategories", Value(QStringList{}), typed(QList<QuoteCategory>{})},
        ReadCase{"ListNotAList", "selectedQuoteCategories", Value(QStringLiteral("focus")), kDefaultCategories}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsManagerTest, WrittenBackPreferencesAreStoredOnEverySetInTheirKind)
{
    SettingsManager settings;
    settings.setSoundVolume(85);
    settings.setDisplayPeriod(StatsPeriod::month);
    settings.setSelectedSound(SoundOption::bellSoft);
    settings.setSelectedQuoteCategories({QuoteCategory::wisdom, QuoteCategory::focus});
    settings.setShowGreetings(false);

    // Reading through a store opened anew shows that the values have left the manager and the
    // store object it used. Enumerations are saved by name, not by number, so renumbering the
    // cases would not change what a stored entry means.
    const UserDefaults stored = reopenedDefaults();
    EXPECT_EQ(stored.objectForKey(QStringLiteral("soundVolume")), Value(qint64(85)));
    EXPECT_EQ(stored.objectForKey(QStringLiteral("displayPeriod")), Value(QStringLiteral("month")));
    EXPECT_EQ(stored.objectForKey(QStringLiteral("selectedSound")), Value(QStringLiteral("bellSoft")));
    EXPECT_EQ(stored.objectForKey(QStringLiteral("selectedQuoteCategories")),
              Value(QStringList{QStringLiteral("wisdom"), QStringLiteral("focus")}));
    EXPECT_EQ(stored.objectForKey(QStringLiteral("showGreetings")), Value(false));
}

TEST_F(SettingsManagerTest, SettingAnUnchangedValueStillWritesAndNotifies)
{
    SettingsManager settings;
    int notifications = 0;
    QObject::connect(&settings, &SettingsManager::showGreetingsChanged, [&] { ++notifications; });
    // True is already the default, yet the key is absent from a fresh store. Skipping equal values
    // in the setter would leave it absent, and a later change of the default would then change the
    // user's choice.
    settings.setShowGreetings(true);
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("showGreetings")), Value(true));
    EXPECT_EQ(notifications, 1);
}

TEST_F(SettingsManagerTest, ExactlyTheFourteenWrittenBackPreferencesCanBeSetAndEachStoresItsKey)
{
    SettingsManager settings;
    const QMetaObject* meta = settings.metaObject();
    QStringList writable;
    // Starting at the offset passes over QObject's own writable objectName, which is no preference
    // and would spoil the comparison with kWrittenBack.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable())
            continue;
        const QString name = QString::fromLatin1(property.name());
        writable.append(name);
        // Write the current value back through the property, as a QML binding would.
        ASSERT_TRUE(settings.setProperty(property.name(), settings.property(property.name()))) << property.name();
        // The property's name must equal its key in the store. This catches a setter that writes
        // under another preference's key, even though the value itself has not changed.
        EXPECT_TRUE(defaults.contains(name)) << property.name();
    }
    EXPECT_EQ(writable, kWrittenBack);
    // The other thirteen preferences are read-only, and neither building the manager nor setting
    // the rest may store them.
    for (const auto& [name, value] : kDefaults) {
        if (!kWrittenBack.contains(QString::fromLatin1(name))) {
            EXPECT_FALSE(defaults.contains(QString::fromLatin1(name))) << name;
        }
    }
}

// QML writes numbers; one that is no case is ignored, or dropped from a list.
TEST_F(SettingsManagerTest, ValuesThatAreNoCaseFromTheViewsAreIgnoredOrDropped)
{
    SettingsManager settings;
    // The casts make numbers that name no case, as QML can pass them. A single bad value is
    // refused as a whole: the old value stays and nothing is stored.
    settings.setProperty("selectedSound", typed(static_cast<SoundOption>(7)));
    settings.setProperty("displayPeriod", typed(static_cast<StatsPeriod>(-1)));
    EXPECT_EQ(settings.selectedSound(), SoundOption::sparkle);
    EXPECT_EQ(settings.displayPeriod(), StatsPeriod::week);
    EXPECT_FALSE(defaults.contains(QStringLiteral("selectedSound")));
    EXPECT_FALSE(defaults.contains(QStringLiteral("displayPeriod")));

    // In a list just the bad entry goes. The number 8 is dropped, success stays, and the shortened
    // list is what gets stored.
    settings.setProperty("selectedQuoteCategories",
                         typed(QList<QuoteCategory>{QuoteCategory::success, static_cast<QuoteCategory>(8)}));
    EXPECT_EQ(settings.selectedQuoteCategories(), QList<QuoteCategory>{QuoteCategory::success});
    EXPECT_EQ(defaults.stringArrayForKey(QStringLiteral("selectedQuoteCategories")),
              QStringList{QStringLiteral("success")});
}

TEST_F(SettingsManagerTest, AValueStoredUnderANeverWrittenKeyIsReadAtTheNextStart)
{
    // The clearMode property has no setter, so a value can reach it just by being in the store
    // before the manager is built. Reading it leaves the stored entry as it was.
    defaults.setBool(QStringLiteral("clearMode"), true);
    SettingsManager settings;
    EXPECT_TRUE(settings.clearMode());
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("clearMode")), Value(true));
}

} // namespace

/*
 * Checks the object behind the settings pages, which keeps its own mirror of the user's
 * preferences. The mirror is filled in three ways: loadSettings reads the name and the two numbers
 * from the defaults store, syncFromSettingsManager copies the switches, and the setters and update
 * methods change single values. A switch travels from the mirror to the SettingsManager of the
 * StatsManager passed in and from there to the store, while the name and the numbers go to the
 * store without touching that manager. The mirror does not follow later changes by itself, so the
 * cases compare mirror, manager and a reopened store after each step.
 */
#include "DatabaseFixture.h"
#include "SettingsCoordinator.h"
#include "engine/SettingsManager.h"
#include "engine/StatsManager.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

using namespace vorela;
using vorela::testing::DatabaseFixture;

namespace {

class SettingsCoordinatorTest : public DatabaseFixture {
protected:
    // Settling runs work that building the managers left pending, so that it cannot land in the
    // middle of a case.
    SettingsCoordinatorTest()
        : stats(database)
    {
        settle();
    }

    // Belongs to stats, so it is the same object the coordinator writes to when a case passes
    // &stats.
    SettingsManager& settings() { return *stats.settingsManager(); }

    // Declared before the coordinator and therefore destroyed after it.
    StatsManager stats;
    SettingsCoordinator coordinator;
};

TEST_F(SettingsCoordinatorTest, ANewCoordinatorStartsOnTheTimerPageWithTheInitialMirror)
{
    // Neither loadSettings nor a sync has run here, so these are the values the coordinator is
    // built with. Later cases rely on them when they pick a value that differs from the start.
    EXPECT_EQ(coordinator.selectedSection(), SettingsSection::timer);
    EXPECT_EQ(coordinator.userName(), QString());
    EXPECT_EQ(coordinator.tempUserName(), QString());
    EXPECT_EQ(coordinator.soundVolume(), 70.0);
    EXPECT_EQ(coordinator.quoteInterval(), 5.0);
    EXPECT_FALSE(coordinator.autoStartTimer());
    EXPECT_FALSE(coordinator.enablePersonalizedQuotes());
    // These eight start on; with auto-start and personalized quotes, which start off, they make up
    // the ten switches that a sync copies.
    for (bool on : {coordinator.soundEnabled(), coordinator.showNotifications(), coordinator.showGreetings(),
                    coordinator.showQuotes(), coordinator.showTimerInMenuBar(),
                    coordinator.showNotificationsInMenuBar(), coordinator.showStreakCounter(),
                    coordinator.showStatsNotifications()})
        EXPECT_TRUE(on);
}

// A stored value is taken when it is an integer or a double without a fraction. Texts, flags and
// fractions leave 70 and 5 in place, and the stored value is not converted.
TEST_F(SettingsCoordinatorTest, LoadingReadsTheNameAndTheTwoNumbersFromTheStore)
{
    // An empty optional means that the key is absent from the store, which is different from a
    // stored zero.
    struct Case {
        const char* what;
        std::optional<UserDefaults::Value> volume;
        std::optional<UserDefaults::Value> interval;
        double expectedVolume;
        double expectedInterval;
    };
    // The qint64 casts select the integer kind of the stored value, while 35.0 selects the double
    // kind. Loading 35.5 gives 70 and not 35: the cut toward zero belongs to saving, not to
    // loading.
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, 70, 5},
        {"a stored zero is a value", qint64(0), qint64(12), 0, 12},
        {"a whole double counts", 35.0, 60.0, 35, 60},
        {"a fraction is no whole number", 35.5, 7.25, 70, 5},
        {"a text is no number", QStringLiteral("35"), QStringLiteral("7"), 70, 5},
        {"a flag is no number", true, false, 70, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store lives across the whole loop, so both keys are cleared to keep one row's values
        // out of the next.
        defaults.removeObject(QStringLiteral("soundVolume"));
        defaults.removeObject(QStringLiteral("quoteRefreshInterval"));
        if (c.volume)
            defaults.set(QStringLiteral("soundVolume"), *c.volume);
        if (c.interval)
            defaults.set(QStringLiteral("quoteRefreshInterval"), *c.interval);
        // A new coordinator per row makes 70 and 5 its own starting values and not leftovers of
        // the row before.
        SettingsCoordinator fresh;
        fresh.loadSettings();
        EXPECT_EQ(fresh.soundVolume(), c.expectedVolume);
        EXPECT_EQ(fresh.quoteInterval(), c.expectedInterval);
    }
}

// Loading also fills the edit field's copy of the name, so that editing starts from the stored
// name.
TEST_F(SettingsCoordinatorTest, LoadingCopiesTheStoredNameIntoBothNamesAndWritesNothing)
{
    defaults.setString(QStringLiteral("userName"), QStringLiteral("Ada"));
    // The raw bytes of the file are the reference: a key added, removed or changed by loading
    // would alter them. A rewrite with identical content would not show.
    const QByteArray before = [&] {
        QFile file(defaults.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // A page other than the initial one, so that a load which reset the selection would be
    // noticed.
    coordinator.setSelectedSection(SettingsSection::quotes);
    coordinator.loadSettings();

    EXPECT_EQ(coordinator.userName(), QStringLiteral("Ada"));
    EXPECT_EQ(coordinator.tempUserName(), QStringLiteral("Ada"));
    EXPECT_EQ(coordinator.selectedSection(), SettingsSection::quotes);
    QFile after(defaults.path());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

// Saving reads tempUserName, trims it and puts the result into userName and the store. Text that
// is blank after trimming removes the key instead of storing an empty string.
TEST_F(SettingsCoordinatorTest, SavingTheNameTrimsItOrRemovesTheEntry)
{
    coordinator.setTempUserName(QStringLiteral("  Grace \n"));
    coordinator.saveUserName();
    EXPECT_EQ(coordinator.userName(), QStringLiteral("Grace"));
    // The typed text keeps its spaces and line break; saving does not write the trimmed form back
    // into it.
    EXPECT_EQ(coordinator.tempUserName(), QStringLiteral("  Grace \n"));
    // Read from a reopened store, so that the check covers what was persisted and not just the
    // object in memory.
    EXPECT_EQ(reopenedDefaults().stringForKey(QStringLiteral("userName")), QStringLiteral("Grace"));

    for (const QString& blank : {QStringLiteral("   "), QString(), QStringLiteral("\n\t")}) {
        // The name is stored again for each blank text. Without it the first round would remove
        // the entry and the later rounds would pass with nothing left to remove.
        defaults.setString(QStringLiteral("userName"), QStringLiteral("Grace"));
        coordinator.setTempUserName(blank);
        coordinator.saveUserName();
        // QString compares null and empty as equal, so this does not tell which of the two the
        // coordinator holds.
        EXPECT_EQ(coordinator.userName(), QString());
        EXPECT_FALSE(reopenedDefaults().contains(QStringLiteral("userName")));
    }
}

// The mirror and the store differ on purpose: after 42.9 the mirror still says 42.9 while the
// store holds the integer 42. There is no limit to 0..100 at this level, as -3.7 is accepted too.
TEST_F(SettingsCoordinatorTest, TheNumbersKeepTheirValueAndStoreTheWholeNumberTowardZero)
{
    struct Case {
        double given;
        qint64 stored;
    };
    // Cutting toward zero turns -3.7 into -3, where rounding down would give -4. A value outside
    // the range of qint64, such as 1e300, is stored as the nearest limit, because converting it
    // directly is undefined in C++.
    const Case cases[] = {
        {42.9, 42},
        {7.99, 7},
        {0.4, 0},
        {100, 100},
        {-3.7, -3},
        {1e300, std::numeric_limits<qint64>::max()},
        {-1e300, std::numeric_limits<qint64>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        coordinator.updateSoundVolume(c.given);
        coordinator.updateQuoteInterval(c.given);
        EXPECT_EQ(coordinator.soundVolume(), c.given);
        EXPECT_EQ(coordinator.quoteInterval(), c.given);
        const UserDefaults reopened = reopenedDefaults();
        // Comparing whole Value objects checks the kind as well as the number, so a stored double
        // 42.0 would fail.
        EXPECT_EQ(reopened.objectForKey(QStringLiteral("soundVolume")), UserDefaults::Value(c.stored));
        EXPECT_EQ(reopened.objectForKey(QStringLiteral("quoteRefreshInterval")), UserDefaults::Value(c.stored));
    }
    // Neither number touches the settings manager.
    EXPECT_EQ(settings().soundVolume(), 70);
    // Still the starting value, although the same preference has just been written to the store in
    // each round.
    EXPECT_EQ(settings().quoteRefreshInterval(), 5);
}

// Infinity is treated differently from a huge finite number: 1e300 is stored as the largest
// integer, but infinity changes neither mirror nor store.
TEST_F(SettingsCoordinatorTest, ANumberThatIsNotFiniteIsIgnored)
{
    // Values other than 70 and 5 go in first, so that falling back to the starting values would be
    // seen as well as taking the bad number.
    coordinator.updateSoundVolume(42);
    coordinator.updateQuoteInterval(9);
    QSignalSpy volumeChanged(&coordinator, &SettingsCoordinator::soundVolumeChanged);
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        coordinator.updateSoundVolume(bad);
        coordinator.updateQuoteInterval(bad);
    }
    // The spy is created after the first update, so a count of zero covers just the rejected
    // values.
    EXPECT_EQ(volumeChanged.count(), 0);
    EXPECT_EQ(coordinator.soundVolume(), 42);
    EXPECT_EQ(coordinator.quoteInterval(), 9);
    EXPECT_EQ(reopenedDefaults().objectForKey(QStringLiteral("soundVolume")), UserDefaults::Value(qint64(42)));
    EXPECT_EQ(reopenedDefaults().objectForKey(QStringLiteral("quoteRefreshInterval")),
              UserDefaults::Value(qint64(9)));
}

// One switch as a table row: its key in the store, and member pointers to the update method, the
// getter and change signal of the mirror, and the getter and change signal of the setting behind
// it. The pointers let a single loop put each switch through the same steps.
struct FlagCase {
    const char* key;
    void (SettingsCoordinator::*update)(bool, StatsManager*);
    bool (SettingsCoordinator::*mirror)() const;
    void (SettingsCoordinator::*mirrorChanged)();
    bool (SettingsManager::*setting)() const;
    void (SettingsManager::*settingChanged)();
};

// Nine rows for eight settings, because two mirrors write to showNotifications. The row order
// matters for what the last row shows: the row before it has already set showNotifications to
// false, so the last one writes false over false and still expects the setting's signal. The
// personalized quotes switch has no row here.
const FlagCase kFlags[] = {
    {"autoStartTimer", &SettingsCoordinator::updateAutoStartTimer, &SettingsCoordinator::autoStartTimer,
     &SettingsCoordinator::autoStartTimerChanged, &SettingsManager::autoStartTimer,
     &SettingsManager::autoStartTimerChanged},
    {"soundEnabled", &SettingsCoordinator::updateSoundEnabled, &SettingsCoordinator::soundEnabled,
     &SettingsCoordinator::soundEnabledChanged, &SettingsManager::soundEnabled, &SettingsManager::soundEnabledChanged},
    {"showGreetings", &SettingsCoordinator::updateShowGreetings, &SettingsCoordinator::showGreetings,
     &SettingsCoordinator::showGreetingsChanged, &SettingsManager::showGreetings,
     &SettingsManager::showGreetingsChanged},
    {"showQuotes", &SettingsCoordinator::updateShowQuotes, &SettingsCoordinator::showQuotes,
     &SettingsCoordinator::showQuotesChanged, &SettingsManager::showQuotes, &SettingsManager::showQuotesChanged},
    {"showTimerInMenuBar", &SettingsCoordinator::updateShowTimerInMenuBar, &SettingsCoordinator::showTimerInMenuBar,
     &SettingsCoordinator::showTimerInMenuBarChanged, &SettingsManager::showTimerInMenuBar,
     &SettingsManager::showTimerInMenuBarChanged},
    {"showNotificationsInMenuBar", &SettingsCoordinator::updateShowNotificationsInMenuBar,
     &SettingsCoordinator::showNotificationsInMenuBar, &SettingsCoordinator::showNotificationsInMenuBarChanged,
     &SettingsManager::showNotificationsInMenuBar, &SettingsManager::showNotificationsInMenuBarChanged},
    {"showStreakCounter", &SettingsCoordinator::updateShowStreakCounter, &SettingsCoordinator::showStreakCounter,
     &SettingsCoordinator::showStreakCounterChanged, &SettingsManager::showStreakCounter,
     &SettingsManager::showStreakCounterChanged},
    {"showNotifications", &SettingsCoordinator::updateShowStatsNotifications,
     &SettingsCoordinator::showStatsNotifications, &SettingsCoordinator::showStatsNotificationsChanged,
     &SettingsManager::showNotifications, &SettingsManager::showNotificationsChanged},
    {"showNotifications", &SettingsCoordinator::updateShowNotifications, &SettingsCoordinator::showNotifications,
     &SettingsCoordinator::showNotificationsChanged, &SettingsManager::showNotifications,
     &SettingsManager::showNotificationsChanged},
};

// The order is part of the contract: a listener on the setting's signal may read the mirror and
// must find the new value there.
TEST_F(SettingsCoordinatorTest, EachSwitchSetsItsMirrorFirstThenWritesItsSettingOnce)
{
    for (const FlagCase& flag : kFlags) {
        SCOPED_TRACE(flag.key);
        // The opposite of the current mirror, so that the update changes the mirror in each row.
        const bool value = !(coordinator.*flag.mirror)();
        QStringList events;
        // The handlers capture locals of this round by reference, which is why both connections
        // are kept and cut before the round ends.
        auto mirrorConnection = QObject::connect(&coordinator, flag.mirrorChanged, [&] {
            events << QStringLiteral("mirror");
        });
        auto settingConnection = QObject::connect(&settings(), flag.settingChanged, [&] {
            // The mirror already holds the new value when the preference changes.
            events << ((coordinator.*flag.mirror)() == value ? QStringLiteral("setting") : QStringLiteral("early"));
        });

        (coordinator.*flag.update)(value, &stats);

        // The coordinator and the settings outlive the round, so a handler left connected would
        // write to an events list that no longer exists.
        QObject::disconnect(mirrorConnection);
        QObject::disconnect(settingConnection);
        // Comparing the full list checks the order and also that each signal came exactly once; a
        // setting that changed ahead of its mirror would appear as "early".
        EXPECT_EQ(events, (QStringList{QStringLiteral("mirror"), QStringLiteral("setting")}));
        EXPECT_EQ((settings().*flag.setting)(), value);
        EXPECT_EQ(reopenedDefaults().objectForKey(QString::fromLatin1(flag.key)), UserDefaults::Value(value));
    }
}

// The null pointer is a permitted argument: the mirror changes, but there is no settings manager
// to pass the value on to, so nothing is stored.
TEST_F(SettingsCoordinatorTest, WithoutAStatisticsManagerASwitchOnlySetsTheMirror)
{
    coordinator.updateShowQuotes(false, nullptr);
    EXPECT_FALSE(coordinator.showQuotes());
    EXPECT_TRUE(settings().showQuotes());
    EXPECT_FALSE(reopenedDefaults().contains(QStringLiteral("showQuotes")));
}

// Both mirrors stand for the single setting showNotifications, and updating one does not touch the
// other. They agree again after a sync, which copies that setting into both.
TEST_F(SettingsCoordinatorTest, TheTwoNotificationMirrorsGoStaleAgainstEachOtherUntilTheNextSync)
{
    // The sync gives both mirrors the same starting point, so the difference that follows comes
    // from the update alone.
    coordinator.syncFromSettingsManager(&stats);
    coordinator.updateShowStatsNotifications(false, &stats);

    EXPECT_FALSE(coordinator.showStatsNotifications());
    EXPECT_TRUE(coordinator.showNotifications());
    EXPECT_FALSE(settings().showNotifications());
    EXPECT_EQ(reopenedDefaults().objectForKey(QStringLiteral("showNotifications")), UserDefaults::Value(false));

    // Now the setting is true while the statistics mirror still shows false from the step before:
    // the last write wins in the setting, whichever mirror made it.
    coordinator.updateShowNotifications(true, &stats);
    EXPECT_FALSE(coordinator.showStatsNotifications());
    EXPECT_TRUE(settings().showNotifications());

    // Written past the coordinator, so its showNotifications mirror is still true until the sync
    // on the next line.
    settings().setShowNotifications(false);
    coordinator.syncFromSettingsManager(&stats);
    EXPECT_FALSE(coordinator.showNotifications());
    EXPECT_FALSE(coordinator.showStatsNotifications());
}

// Nine settings feed ten mirrors, since showNotifications is copied twice.
TEST_F(SettingsCoordinatorTest, SyncCopiesTheTenSwitchesAndLeavesTheRestAlone)
{
    // Apart from auto-start, each setting gets the opposite of the mirror's starting value, so a
    // switch that the sync forgot would keep its old value and fail below.
    settings().setAutoStartTimer(false);
    settings().setSoundEnabled(false);
    settings().setShowGreetings(false);
    settings().setShowQuotes(false);
    settings().setEnablePersonalizedQuotes(true);
    settings().setShowTimerInMenuBar(false);
    settings().setShowNotificationsInMenuBar(false);
    settings().setShowStreakCounter(false);
    settings().setShowNotifications(false);
    // The page, the typed name and the numbers also move away from their starting values, which
    // makes an unwanted reset visible.
    coordinator.setSelectedSection(SettingsSection::stats);
    coordinator.setTempUserName(QStringLiteral("typed"));
    coordinator.updateSoundVolume(12);
    coordinator.updateQuoteInterval(33);
    // The mirror starts with auto-start off; turn it on so the copy shows.
    coordinator.updateAutoStartTimer(true, nullptr);

    // Auto-start was turned on without a StatsManager, so its setting is still false and the sync
    // has a difference to copy.
    coordinator.syncFromSettingsManager(&stats);

    EXPECT_FALSE(coordinator.autoStartTimer());
    EXPECT_FALSE(coordinator.soundEnabled());
    EXPECT_FALSE(coordinator.showGreetings());
    EXPECT_FALSE(coordinator.showQuotes());
    EXPECT_TRUE(coordinator.enablePersonalizedQuotes());
    EXPECT_FALSE(coordinator.showTimerInMenuBar());
    EXPECT_FALSE(coordinator.showNotificationsInMenuBar());
    EXPECT_FALSE(coordinator.showStreakCounter());
    EXPECT_FALSE(coordinator.showNotifications());
    EXPECT_FALSE(coordinator.showStatsNotifications());
    EXPECT_EQ(coordinator.selectedSection(), SettingsSection::stats);
    EXPECT_EQ(coordinator.tempUserName(), QStringLiteral("typed"));
    // The settings manager does not hold 12 and 33, as the update methods write to the store only.
    // A sync that included the numbers would overwrite them here.
    EXPECT_EQ(coordinator.soundVolume(), 12);
    EXPECT_EQ(coordinator.quoteInterval(), 33);
}

// The setters do not compare with the old value first, so listeners must expect a signal without a
// change.
TEST_F(SettingsCoordinatorTest, EveryWriteIsAnnouncedAlsoWhenTheValueIsUnchanged)
{
    QSignalSpy sectionChanged(&coordinator, &SettingsCoordinator::selectedSectionChanged);
    QSignalSpy quotesChanged(&coordinator, &SettingsCoordinator::showQuotesChanged);
    // Both calls repeat what a new coordinator already holds: the timer page and quotes switched
    // on.
    coordinator.setSelectedSection(SettingsSection::timer);
    coordinator.updateShowQuotes(true, &stats);
    EXPECT_EQ(sectionChanged.count(), 1);
    EXPECT_EQ(quotesChanged.count(), 1);
}

// An enum variable can hold a number that matches no enumerator, so the setter checks the value
// before storing it.
TEST_F(SettingsCoordinatorTest, ASelectionThatNamesNoSectionIsIgnored)
{
    // Starting from about and not from the initial timer page shows that a bad number keeps the
    // current page and does not send the user back to the first one.
    coordinator.setSelectedSection(SettingsSection::about);
    QSignalSpy changed(&coordinator, &SettingsCoordinator::selectedSectionChanged);
    for (int number : {-1, 9, 42}) {
        SCOPED_TRACE(number);
        coordinator.setSelectedSection(static_cast<SettingsSection>(number));
        EXPECT_EQ(coordinator.selectedSection(), SettingsSection::about);
    }
    EXPECT_EQ(changed.count(), 0);
    coordinator.setSelectedSection(SettingsSection::about); // the same section again is announced
    EXPECT_EQ(changed.count(), 1);
}

} // namespace

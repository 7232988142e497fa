/*
 * Checks how the app's mode travels between the manager and the stored "appMode" text. Some tests
 * put a value in the store and then build a manager to see what it makes of it; the others write
 * through the setter or the Qt property and look at the store and the notifications. A missing or
 * unknown value has to end as the pomodoro mode.
 */
#include "engine/AppModeManager.h"
#include "Fixture.h"

using namespace vorela;
using vorela::testing::Fixture;

namespace {

class AppModeManagerTest : public Fixture {};

TEST_F(AppModeManagerTest, FirstRunShowsTheTimerAndStoresNothing)
{
    AppModeManager manager;
    EXPECT_EQ(manager.currentMode(), AppMode::pomodoro);
    EXPECT_FALSE(defaults.contains(QStringLiteral("appMode")));
}

TEST_F(AppModeManagerTest, OnlyTheExactTextClockMeansClock)
{
    const struct {
        UserDefaults::Value stored;
        AppMode expected;
    } cases[] = {
        {QStringLiteral("clock"), AppMode::clock},
        {QStringLiteral("pomodoro"), AppMode::pomodoro},
        {QStringLiteral("Clock"), AppMode::pomodoro},
        {QStringLiteral("clock "), AppMode::pomodoro},
        {QString(), AppMode::pomodoro},
        {qint64(0), AppMode::pomodoro},
        {true, AppMode::pomodoro},
    };
    // The value is stored before each manager is built, so every case stands for a separate start
    // of the app.
    for (const auto& c : cases) {
        defaults.set(QStringLiteral("appMode"), c.stored);
        AppModeManager manager;
        EXPECT_EQ(manager.currentMode(), c.expected) << storedName(manager.currentMode()).toStdString();
    }
}

TEST_F(AppModeManagerTest, EveryWriteStoresAndNotifiesEvenWhenUnchanged)
{
    AppModeManager manager;
    int notifications = 0;
    QObject::connect(&manager, &AppModeManager::currentModeChanged, [&] { ++notifications; });

    manager.setCurrentMode(AppMode::clock);
    EXPECT_EQ(reopenedDefaults().stringForKey(QStringLiteral("appMode")), QStringLiteral("clock"));
    EXPECT_EQ(AppModeManager().currentMode(), AppMode::clock); // the next run

    // With the key gone but the manager still on clock, a setter that returned early for an equal
    // mode would leave the store empty and the notifications at 1.
    defaults.removeObject(QStringLiteral("appMode"));
    manager.setCurrentMode(AppMode::clock);
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("appMode")), QStringLiteral("clock"));

    // The QML binding's way in.
    EXPECT_TRUE(manager.setProperty("currentMode", QVariant::fromValue(AppMode::pomodoro)));
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("appMode")), QStringLiteral("pomodoro"));
    EXPECT_EQ(notifications, 3);
}

TEST_F(AppModeManagerTest, ANumberThatIsNoModeFromTheViewsChangesNothing)
{
    AppModeManager manager;
    // The cast makes an enum value outside the named modes; it must reach neither the manager's
    // state nor the store.
    manager.setProperty("currentMode", QVariant::fromValue(static_cast<AppMode>(7)));
    EXPECT_EQ(manager.currentMode(), AppMode::pomodoro);
    EXPECT_FALSE(defaults.contains(QStringLiteral("appMode")));
}

} // namespace

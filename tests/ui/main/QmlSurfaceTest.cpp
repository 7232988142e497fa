/*
 * Compiles short QML snippets against the Vorela.Main module in a real engine and reads the
 * outcome back in C++ through properties of the root item. Most snippets work by binding: a
 * property calls a rule or reads an object, and its value is there once the item exists. The last
 * test goes the other way too, handing C++ managers to a controller made in QML and then invoking
 * a QML function that drives them. Each test asserts the loaded item first, because a snippet that
 * fails to compile yields null.
 */
#include "Fixture.h"
#include "MainRules.h"
#include "MainWindowController.h"
#include "shell/AppNavigationManager.h"
#include "shell/WindowManager.h"
#include "engine/AppModeManager.h"
#include "engine/TimerManager.h"
#include "platform/HostWindow.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <memory>

// References the module's statically linked plugin, so that the linker keeps it and `import
// Vorela.Main` can be resolved at run time.
Q_IMPORT_QML_PLUGIN(Vorela_MainPlugin)

namespace {

using vorela::testing::Fixture;

// What the views will write: every type of Vorela.Main made, read and called from QML.
class QmlSurfaceTest : public Fixture {
protected:
    // The body becomes the content of one Item, so snippets need neither imports nor a root of
    // their own. The properties are set during creation, which required properties demand: set
    // afterwards, creation would already have failed.
    std::unique_ptr<QObject> load(const QByteArray& body, const QVariantMap& properties = {})
    {
        QQmlComponent component(&engine);
        // Three lines come before the body, so line n in an error message is line n - 3 of the
        // body.
        component.setData("import QtQuick\nimport Vorela.Main\nItem {\n" + body + "\n}\n", QUrl());
        std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
        // ASSERT_TRUE returns void and can't be used in a function with a result. The failure is
        // recorded here with QML's error text, and the caller stops on the null it receives.
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }
    // Items are locals of the tests, so they are destroyed before this engine, and the engine
    // before the state of the Fixture base.
    QQmlEngine engine;
};

TEST_F(QmlSurfaceTest, TheRulesAndSizesAreCallable)
{
    const auto item = load(R"(
        property real ring: Sizing.atLeast(240, 0.28, 1500)
        property real time: Sizing.capped(72, 120, 0.11, 800)
        property real compact: Sizing.atMost(60, 0.25, 320)
        property bool shows: MainRules.hasStatsToShow(0, 0, 60)
        property int cycles: MainRules.cycles(7)
        property string hours: MainRules.totalHoursText(125)
        property color longBreak: MainRules.modeColor(2)
    )");
    ASSERT_TRUE(item);
    // 0.28 * 1500 = 420, above the minimum of 240.
    EXPECT_EQ(item->property("ring").toDouble(), 420);
    // 0.11 * 800 = 88 lies between 72 and 120, so neither bound applies.
    EXPECT_EQ(item->property("time").toDouble(), 88);
    // 0.25 * 320 = 80 exceeds the limit of 60, which wins.
    EXPECT_EQ(item->property("compact").toDouble(), 60);
    // One figure above zero is enough, here the third.
    EXPECT_TRUE(item->property("shows").toBool());
    EXPECT_EQ(item->property("cycles").toInt(), 1);
    // 125 is two sixties and 5 over; the rest is dropped, not rounded or shown.
    EXPECT_EQ(item->property("hours").toString(), QStringLiteral("2h"));
    // QML passes the bare number 2, so this also ties that number to TimerMode::longBreak.
    EXPECT_EQ(item->property("longBreak").value<QColor>(), vorela::MainRules::modeColor(vorela::TimerMode::longBreak));
}

TEST_F(QmlSurfaceTest, TheObjectsAreMadeAndTheirEnumerationsAreScoped)
{
    const auto item = load(R"(
        MainWindowController { id: controller }
        MinuteClock { id: clock; running: false }
        ProgressFollower { id: follower; extent: 600; target: 0.5 }
        TimerRing { id: ring; width: 300; height: 200; progress: follower.value }
        SoundPickerModel { id: sounds }
        property int compact: MainWindowController.WindowFlag.compact
        property int pin: MainWindowController.WindowFlag.alwaysOnTop
        property int ran: controller.handleNotificationAction("view_achievements")
        property int none: controller.bannerAction("")
        property bool openSettings: ran === MainWindowController.BannerAction.openSettings
        property string time: clock.timeText
        property real drawn: ring.progress
        property real diameter: ring.diameter
        property int tiles: sounds.rowCount()
        property int selected: sounds.selectedSound
        property string volume: sounds.volumeText
    )");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->property("compact").toInt(), 0);
    EXPECT_EQ(item->property("pin").toInt(), 1);
    // The comparison ran in QML with ===, which doesn't convert types: the returned action and the
    // scoped enumeration value must both arrive as equal numbers.
    EXPECT_TRUE(item->property("openSettings").toBool());
    EXPECT_EQ(item->property("none").toInt(), 0);
    // The text is filled in although the clock was created with running set to false.
    EXPECT_EQ(item->property("time").toString(), QStringLiteral("10:00"));
    // The follower already stands at its target right after loading, and the ring's binding has
    // taken the value over.
    EXPECT_EQ(item->property("drawn").toDouble(), 0.5);
    // The smaller side of 300 by 200.
    EXPECT_EQ(item->property("diameter").toDouble(), 200);
    EXPECT_EQ(item->property("tiles").toInt(), 7);
    EXPECT_EQ(item->property("selected").toInt(), 0);
    EXPECT_EQ(item->property("volume").toString(), QStringLiteral("70%"));
}

TEST_F(QmlSurfaceTest, TheControllerTakesTheManagersAndTheViewsCallItWithEnumerationValues)
{
    // Declared before the managers, so the fake screen is constructed before them and destroyed
    // after them.
    vorela::FakeScreenInfo screens{QRect(0, 0, 1920, 1055)};
    vorela::ScopedScreenInfo scopedScreens{screens};
    vorela::TimerManager timer;
    vorela::AppModeManager appMode;
    vorela::AppNavigationManager navigation;
    vorela::WindowManager windows;
    // The managers stay owned by this function; the item only receives pointers. It is declared
    // after them and so destroyed first, while they still exist.
    const auto item = load(R"(
        required property QtObject timer
        required property QtObject appMode
        required property QtObject navigation
        required property QtObject windows
        property MainWindowController controller: MainWindowController {
            timerManager: timer
            appModeManager: appMode
            navigationManager: navigation
            windowManager: windows
        }
        function act() {
            controller.setAppMode(0)
            controller.toggleWindowFlag(MainWindowController.WindowFlag.alwaysOnTop)
            return controller.handleNotificationAction("start_focus_session")
        }
    )",
                           {{QStringLiteral("timer"), QVariant::fromValue<QObject*>(&timer)},
                            {QStringLiteral("appMode"), QVariant::fromValue<QObject*>(&appMode)},
                            {QStringLiteral("navigation"), QVariant::fromValue<QObject*>(&navigation)},
                            {QStringLiteral("windows"), QVariant::fromValue<QObject*>(&windows)}});
    ASSERT_TRUE(item);
    auto* controller = item->property("controller").value<vorela::MainWindowController*>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->timerManager(), &timer);
    EXPECT_EQ(controller->windowManager(), &windows);

    QVariant ran;
    // An untyped QML function returns a QVariant, and the return argument must name that type for
    // the call to match.
    ASSERT_TRUE(QMetaObject::invokeMethod(item.get(), "act", Q_RETURN_ARG(QVariant, ran)));
    EXPECT_EQ(ran.toInt(), int(vorela::MainWindowController::BannerAction::startFocusSession));
    // act() toggles the flag once, so this also shows that it started switched off.
    EXPECT_TRUE(windows.isAlwaysOnTop());
    EXPECT_EQ(appMode.currentMode(), vorela::AppMode::pomodoro); // clock, then the banner's focus
    // The mode is stored as well as held in memory, and the stored value is the later one.
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("appMode")), QStringLiteral("pomodoro"));
    EXPECT_TRUE(timer.isActive());
}

} // namespace

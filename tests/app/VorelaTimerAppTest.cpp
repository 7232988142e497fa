/*
 * Checks how VorelaTimerApp joins its managers and services, passes the stored user name on to
 * them and fills the root view. A test first seeds the fixture's defaults where it needs them,
 * then builds the app, and then either calls setupDependencies itself or calls windowContent,
 * which runs the same wiring on its way. Work the app puts off waits in the fixture's scheduler
 * until a test runs it, so the states before and after can both be checked.
 */
#include "shell/AppNavigationManager.h"
#include "app/VorelaTimerApp.h"
#include "shell/WindowManager.h"
#include "engine/AppModeManager.h"
#include "engine/GreetingManager.h"
#include "engine/QuotesManager.h"
#include "engine/StatsManager.h"
#include "engine/TimerManager.h"
#include "platform/BackgroundQueue.h"
#include "platform/Clock.h"
#include "platform/HostWindow.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"
#include "services/AudioService.h"
#include "services/NotificationService.h"

#include "Fixture.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorela;

namespace {

class VorelaTimerAppTest : public vorela::testing::Fixture {
protected:
    // Date, time and zone are given here rather than taken from the machine, so a run does not
    // depend on when or where it happens.
    VorelaTimerAppTest()
        : Fixture(QDateTime(QDate(2026, 6, 15), QTime(9, 30), QTimeZone::utc()), QTimeZone::utc())
    {
    }

    // Must stay above scopedScreens, which is built from it: members are constructed in
    // declaration order and destroyed in reverse, so the fake screen outlives the object that
    // refers to it.
    FakeScreenInfo screens{QRect(0, 0, 1920, 1055)};
    ScopedScreenInfo scopedScreens{screens};
    QTemporaryDir dir;

    // A root view that asks for the nine objects the way the real one does, by name.
    QUrl writeRootView()
    {
        // The text may sit in the file's buffer until it closes. The destructor does that on
        // return, before the caller can load the URL.
        QFile file(dir.filePath(QStringLiteral("Root.qml")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // QML refuses to create an item whose required property is not set, so an object missing
        // from windowContent's set fails the load. showSoundPicker has a default and may be left
        // out.
        file.write(R"(
            import QtQuick
            Item {
                required property QtObject windowManager
                required property QtObject navigationManager
                required property QtObject statsManager
                required property QtObject timerManager
                required property QtObject appModeManager
                required property QtObject quotesManager
                required property QtObject greetingManager
                required property QtObject audioService
                required property QtObject notificationService
                property bool showSoundPicker: false
            })");
        return QUrl::fromLocalFile(file.fileName());
    }
};

TEST_F(VorelaTimerAppTest, WiringConnectsTheObjectsAndHandsOutTheStoredName)
{
    // Stored before the app exists, so the name is there whether the constructor or
    // setupDependencies reads it.
    defaults.setString(QStringLiteral("userName"), QStringLiteral("Ana"));
    VorelaTimerApp app;
    app.setupDependencies();
    TimerManager& timer = app.timerManager();
    EXPECT_EQ(timer.statsManager(), &app.statsManager());
    // The cast compares the pointers as the interface type: a base part of an object can have
    // another address than the whole object.
    EXPECT_EQ(timer.audioService(), static_cast<AudioServiceProtocol*>(&app.audioService()));
    EXPECT_EQ(timer.notificationService(), static_cast<NotificationServiceProtocol*>(&app.notificationService()));
    EXPECT_EQ(timer.analyticsService(), nullptr);
    EXPECT_EQ(app.notificationService().context(), static_cast<NotificationContext*>(&app.statsManager()));
    // The statistics report unlocks to the same service the window shows.
    EXPECT_EQ(app.statsManager().notificationService(),
              static_cast<NotificationServiceProtocol*>(&app.notificationService()));

    EXPECT_EQ(app.notificationService().userName(), QStringLiteral("Ana"));
    EXPECT_EQ(app.quotesManager().userName(), QStringLiteral("Ana"));
    EXPECT_EQ(app.greetingManager().userName(), QStringLiteral("Ana"));
    // Only the ending is checked, so the test holds for whichever greeting was picked.
    EXPECT_TRUE(app.greetingManager().currentGreeting().endsWith(QStringLiteral(", Ana")));
}

TEST_F(VorelaTimerAppTest, WithoutAStoredNameTheNamesStayAbsent)
{
    // These entries pin the quote to one known text. The update time comes from the fixture's
    // clock, the one the rest of the test runs on.
    defaults.setBool(QStringLiteral("enablePersonalizedQuotes"), true);
    defaults.setStringArray(QStringLiteral("selectedQuoteCategories"), {QStringLiteral("focus")});
    defaults.setInteger(QuotesManager::quotesKey, 10);
    defaults.setString(QuotesManager::categoryKey, QStringLiteral("focus"));
    defaults.setDate(QuotesManager::lastUpdateKey, clock.now());
    VorelaTimerApp app;
    app.setupDependencies();
    // Absent means an empty optional, not an empty string.
    EXPECT_FALSE(app.notificationService().userName().has_value());
    EXPECT_FALSE(app.quotesManager().userName().has_value());
    EXPECT_FALSE(app.greetingManager().userName().has_value());
    EXPECT_FALSE(app.greetingManager().currentGreeting().contains(QStringLiteral(", ")));
    // With personalized quotes on and no name stored, the text addresses "friend".
    EXPECT_EQ(app.quotesManager().currentQuote(), QStringLiteral("Stay present, friend. The power is in the now."));
}

TEST_F(VorelaTimerAppTest, WindowContentGivesTheRootViewTheNineObjectsAndItsWindowToTheManager)
{
    VorelaTimerApp app;
    QQuickView* view = app.windowContent(writeRootView());
    ASSERT_NE(view, nullptr);
    QObject* root = view->rootObject();
    // A property name the root lacks would read as a null pointer, so a mismatch fails the
    // comparison instead of crashing.
    EXPECT_EQ(root->property("windowManager").value<QObject*>(), &app.windowManager());
    EXPECT_EQ(root->property("navigationManager").value<QObject*>(), &app.navigationManager());
    EXPECT_EQ(root->property("statsManager").value<QObject*>(), &app.statsManager());
    EXPECT_EQ(root->property("timerManager").value<QObject*>(), &app.timerManager());
    EXPECT_EQ(root->property("appModeManager").value<QObject*>(), static_cast<QObject*>(&app.appModeManager()));
    EXPECT_EQ(root->property("quotesManager").value<QObject*>(), &app.quotesManager());
    EXPECT_EQ(root->property("greetingManager").value<QObject*>(), &app.greetingManager());
    EXPECT_EQ(root->property("audioService").value<QObject*>(), &app.audioService());
    EXPECT_EQ(root->property("notificationService").value<QObject*>(), &app.notificationService());
    EXPECT_FALSE(root->property("showSoundPicker").toBool());
    // The wiring has run.
    EXPECT_EQ(app.timerManager().statsManager(), &app.statsManager());

    // The manager gets its window only from a scheduled task: null before runPending, set after
    // it. The next comparison also relies on forWindow giving the same object for the same view.
    EXPECT_EQ(app.windowManager().window(), nullptr);
    scheduler.runPending();
    EXPECT_EQ(app.windowManager().window(), QuickHostWindow::forWindow(view));
    EXPECT_EQ(view->title(), QStringLiteral("Vorela"));
    EXPECT_EQ(view->size(), QSize(1000, 750));
}

TEST_F(VorelaTimerAppTest, RootViewThatCannotBeLoadedIsReported)
{
    VorelaTimerApp app;
    // The directory is new for each test, so nothing has written this file. The failed load must
    // give both a null view and a log line.
    EXPECT_EQ(app.windowContent(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Missing.qml")))), nullptr);
    EXPECT_FALSE(log.startingWith(QStringLiteral("❌ ")).isEmpty());
}

} // namespace

import QtQuick
import QtQuick.Window
import Vorela.Engine
import Vorela.Main
import Vorela.TestHarness

// The main window on the harness's objects, in the state named by `screenState` (see
// scripts/screenshot main and compact). The world is frozen at 2026-03-10 10:00 in Berlin
// unless a state moves it.
Window {
    id: window
    width: 1000
    height: 750
    visible: true
    color: "black"

    // State name → what it sets up before the view is made.
    readonly property var states: ({
        "pomodoro": function () { TestApp.appModeManager.currentMode = Model.AppMode.pomodoro },
        "clock": function () { TestApp.appModeManager.currentMode = Model.AppMode.clock },
        "running": function () {
            TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
            TestApp.timerManager.toggleTimer()
            TestApp.advance(372)
        },
        "sheet": function () {
            TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
            window.showSoundPicker = true
        },
        // A banner of each type over the full layout, as the notification service shows it.
        "banner-sessionComplete": function () {
            TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
            TestApp.timerManager.toggleTimer()
            TestApp.advance(1501)
        },
        "banner-achievementUnlocked": function () {
            TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
            TestApp.timerManager.toggleTimer()
            TestApp.advance(1501)
            const service = TestApp.notificationService
            service.dismissBanner(service.currentBanner.id)
            TestApp.advance(0.5)
        },
        "banner-milestone": window.banner(Model.NotificationBannerType.milestone, "Milestone Reached! 🎯",
                                          "50% progress on Focus Master. Just 5 more to unlock!", "View Progress",
                                          "view_achievements"),
        "banner-streakReminder": window.banner(Model.NotificationBannerType.streakReminder,
                                               "Keep your streak alive! 🔥",
                                               "You have focused 3 days in a row. One period today keeps the streak going, and a message this long takes two lines on a narrow card.",
                                               "Start Focus", "start_focus_session"),
        "banner-encouragement": window.banner(Model.NotificationBannerType.encouragement, "You're doing great! 👍",
                                              "Two focus periods done today. A short break, then keep the momentum going."),
        "compact-pomodoro": function () {
            TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
            TestApp.timerManager.sessionsCompleted = 2
            TestApp.windowManager.isCompact = true
        },
        "compact-clock": function () {
            TestApp.appModeManager.currentMode = Model.AppMode.clock
            TestApp.windowManager.isCompact = true
        },
        "compact-running": function () {
            TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
            TestApp.timerManager.sessionsCompleted = 1
            TestApp.timerManager.toggleTimer()
            TestApp.advance(372)
            TestApp.windowManager.isCompact = true
        },
    })
    property bool showSoundPicker: false

    function banner(type, title, message, actionText, actionIdentifier) {
        return function () {
            TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
            TestApp.showBanner(type, title, message, actionText, actionIdentifier)
            TestApp.settle()
        }
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: ContentView {
            windowManager: TestApp.windowManager
            navigationManager: TestApp.navigationManager
            statsManager: TestApp.statsManager
            timerManager: TestApp.timerManager
            appModeManager: TestApp.appModeManager
            quotesManager: TestApp.quotesManager
            greetingManager: TestApp.greetingManager
            audioService: TestApp.audioService
            notificationService: TestApp.notificationService
            showSoundPicker: window.showSoundPicker
        }
    }

    Component.onCompleted: {
        TestApp.reset()
        const setUp = states[screenState || "pomodoro"]
        if (!setUp) {
            console.error("unknown screen state: " + screenState)
            Qt.exit(2)
            return
        }
        setUp()
        loader.active = true
    }
}

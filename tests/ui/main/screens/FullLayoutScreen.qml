import QtQuick
import QtQuick.Window
import Vorela.Engine
import Vorela.Kit
import Vorela.Main
import Vorela.TestHarness

// The full layout on the harness's objects, in the state named by `screenState` (see
// scripts/screenshot full), with a plain stand-in for the root's control bar: six round
// buttons of the bar's size in its three groups. The world is frozen at 2026-03-10 10:00 in
// Berlin unless a state moves it.
Window {
    id: window
    width: 1000
    height: 750
    visible: true
    color: DesignTokens.backgroundPrimary

    // Focus periods of `minutes` each, run out on the real timer in virtual time.
    function recordFocusPeriods(count, minutes) {
        const timer = TestApp.timerManager
        timer.updateDuration(Model.TimerMode.focus, minutes)
        for (let i = 0; i < count; ++i) {
            timer.setMode(Model.TimerMode.focus)
            timer.toggleTimer()
            TestApp.advance(minutes * 60 + 1)
            TestApp.advance(6) // the banner goes
        }
        timer.updateDuration(Model.TimerMode.focus, 25)
        timer.setMode(Model.TimerMode.focus)
    }

    function personalise(name) {
        TestApp.setStoredValue("selectedQuoteCategories", ["motivation"])
        TestApp.setStoredValue("QuotesManager.currentQuoteIndex", 10)
        TestApp.rebuild()
        const quotes = TestApp.quotesManager
        quotes.usePersonalization = true
        quotes.userName = name
        quotes.updateQuote(true)
        TestApp.greetingManager.userName = name
        TestApp.greetingManager.updateGreeting(true)
    }

    readonly property var states: ({
        "pomodoro": function () { TestApp.appModeManager.currentMode = Model.AppMode.pomodoro },
        "clock": function () { TestApp.appModeManager.currentMode = Model.AppMode.clock },
        "running": function () {
            TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
            TestApp.timerManager.setMode(Model.TimerMode.shortBreak)
            TestApp.timerManager.toggleTimer()
            TestApp.advance(112)
        },
        "stats": function () {
            window.recordFocusPeriods(5, 25)
            TestApp.appModeManager.currentMode = Model.AppMode.clock
        },
        "stats-timer": function () {
            window.recordFocusPeriods(5, 25)
            TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
        },
        "long-quote": function () {
            window.personalise("Alexandria Konstantinopoulou-Wetherington of the Many Long Names")
            TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
        },
        "long-greeting": function () {
            window.personalise("Alexandria Konstantinopoulou-Wetherington of the Many Long Names")
            TestApp.appModeManager.currentMode = Model.AppMode.clock
        },
    })

    Component {
        id: standInBar
        Item {
            id: bar
            readonly property real side: Sizing.atLeast(44, 0.045, window.width)
            implicitHeight: side

            component Button: Rectangle {
                width: bar.side
                height: bar.side
                radius: width / 2
                color: Qt.rgba(1, 1, 1, 0.08)
            }

            Button { anchors.left: parent.left }
            Row {
                anchors.centerIn: parent
                spacing: Sizing.atLeast(32, 0.04, window.width)
                Button {}
                Button {}
            }
            Row {
                anchors.right: parent.right
                spacing: Sizing.atLeast(16, 0.02, window.width)
                Button {}
                Button {}
                Button {}
            }
        }
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: FullLayout {
            w: window.width
            h: window.height
            timerManager: TestApp.timerManager
            statsManager: TestApp.statsManager
            appModeManager: TestApp.appModeManager
            quotesManager: TestApp.quotesManager
            greetingManager: TestApp.greetingManager
            controlBar: standInBar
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

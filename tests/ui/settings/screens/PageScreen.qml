import QtQuick
import QtQuick.Window
import Vorela.Engine
import Vorela.Settings
import Vorela.TestHarness
import "../statsFixture.js" as Fixture

// One settings page on the harness's objects, filling the window as it fills the settings
// screen's detail pane (see scripts/screenshot settings_pages). Its coordinator is made and
// filled as the shell does. `screenState` names the page, and after a dash what to show of it:
// "sounds-3" its third screenful (the last one when the page is shorter), "timer-expanded" the
// timer page with its focus picker open, "sounds-silent" the sound page with sound off. The
// statistics page shows a small history, the profile page a saved name.
Window {
    id: window
    width: 620
    height: 620
    visible: true
    color: "black"

    property int screenful: 1

    // Page name → the page.
    readonly property var pages: ({
        "timer": timerPage,
        "sounds": soundsPage,
        "stats": statsPage,
        "profile": profilePage,
        "quotes": quotesPage,
    })

    // What a page's world holds before its coordinator is filled.
    readonly property var setUps: ({
        "stats": function () { Fixture.record(TestApp, Model.TimerMode.focus) },
        "profile": function () {
            TestApp.setStoredValue("userName", "Ada Lovelace")
            TestApp.rebuild()
        },
    })

    Component {
        id: statsPage
        StatsSettingsView {
            coordinator: screenCoordinator
            statsManager: TestApp.statsManager
        }
    }

    Component {
        id: profilePage
        ProfileSettingsView {
            coordinator: screenCoordinator
            quotesManager: TestApp.quotesManager
            greetingManager: TestApp.greetingManager
        }
    }

    Component {
        id: quotesPage
        QuotesSettingsView {
            coordinator: screenCoordinator
            statsManager: TestApp.statsManager
            quotesManager: TestApp.quotesManager
        }
    }

    Component {
        id: timerPage
        TimerSettingsView {
            coordinator: screenCoordinator
            timerManager: TestApp.timerManager
            statsManager: TestApp.statsManager
        }
    }

    Component {
        id: soundsPage
        SoundSettingsView {
            coordinator: screenCoordinator
            statsManager: TestApp.statsManager
            notificationService: TestApp.notificationService
        }
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: false
    }

    SettingsCoordinator {
        id: screenCoordinator
    }

    function findByName(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findByName(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    // Whole screenfuls less a strip, so that consecutive shots overlap a little.
    function scroll() {
        if (!loader.item)
            return
        const flick = loader.item.flickable
        const step = Math.max(0, flick.height - 60)
        flick.contentY = Math.max(0, Math.min((screenful - 1) * step, flick.contentHeight - flick.height))
    }

    Connections {
        target: loader.item ? loader.item.flickable : null
        function onContentHeightChanged() { window.scroll() }
        function onHeightChanged() { window.scroll() }
    }

    Component.onCompleted: {
        TestApp.reset()
        const parts = (screenState || "timer").split("-")
        const page = pages[parts[0]]
        const detail = parts.length > 1 ? parts[1] : "1"
        const expanded = detail === "expanded" && parts[0] === "timer"
        const silent = detail === "silent" && parts[0] === "sounds"
        if (!page || parts.length > 2 || (!expanded && !silent && !(parseInt(detail) >= 1))) {
            console.error("unknown screen state: " + screenState)
            Qt.exit(2)
            return
        }
        if (silent)
            TestApp.statsManager.settingsManager.soundEnabled = false
        if (setUps[parts[0]])
            setUps[parts[0]]()
        screenCoordinator.loadSettings()
        screenCoordinator.syncFromSettingsManager(TestApp.statsManager)
        loader.sourceComponent = page
        loader.active = true
        if (expanded)
            findByName(loader.item, "focusPicker").isExpanded = true
        else if (!silent)
            screenful = parseInt(detail)
        scroll()
    }
}

import QtQuick
import QtQuick.Window
import Vorela.Engine
import Vorela.Settings
import Vorela.TestHarness
import "../statsFixture.js" as Fixture

// The statistics or the profile page on the harness's objects, filling the settings screen's
// detail pane, in the state named by `screenState` (see scripts/screenshot settings_stats):
// stats-empty, stats (a small history), profile-empty, profile (a name set), profile-editing.
Window {
    id: window
    width: 620
    height: 620
    visible: true
    color: "black"

    readonly property var states: ({
        "stats-empty": { page: statsPage, setUp: function () {} },
        "stats": { page: statsPage, setUp: function () { Fixture.record(TestApp, Model.TimerMode.focus) } },
        "profile-empty": { page: profilePage, setUp: function () {} },
        "profile": { page: profilePage, setUp: storeName },
        "profile-editing": { page: profilePage, setUp: storeName, after: function (page) { page.setEditing(true) } },
    })

    function storeName() {
        TestApp.setStoredValue("userName", "Ada Lovelace")
        TestApp.rebuild()
    }

    SettingsCoordinator {
        id: screenCoordinator
    }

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

    Loader {
        id: loader
        anchors.fill: parent
        onLoaded: {
            const state = window.states[screenState]
            if (state.after)
                state.after(item)
        }
    }

    Component.onCompleted: {
        const state = states[screenState || "stats"]
        if (!state) {
            console.error("unknown screen state: " + screenState)
            Qt.exit(2)
            return
        }
        TestApp.reset()
        state.setUp()
        // As the settings screen fills its coordinator when it comes on view.
        screenCoordinator.loadSettings()
        screenCoordinator.syncFromSettingsManager(TestApp.statsManager)
        loader.sourceComponent = state.page
    }
}

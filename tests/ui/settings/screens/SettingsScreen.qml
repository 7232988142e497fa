import QtQuick
import QtQuick.Window
import Vorela.Settings
import Vorela.TestHarness

// The settings screen on the harness's objects, showing the section named by `screenState`
// ("timer" ... "about"; see scripts/screenshot settings), or "sidebar-end": the timer page
// with the sidebar scrolled to its end, as far as a short window lets it go.
Window {
    id: window
    width: 1000
    height: 750
    visible: true
    color: "black"

    readonly property var sections: ({
        "timer": SettingsSection.Value.timer,
        "clock": SettingsSection.Value.clock,
        "sounds": SettingsSection.Value.sounds,
        "stats": SettingsSection.Value.stats,
        "profile": SettingsSection.Value.profile,
        "quotes": SettingsSection.Value.quotes,
        "appearance": SettingsSection.Value.appearance,
        "general": SettingsSection.Value.general,
        "about": SettingsSection.Value.about,
        "sidebar-end": SettingsSection.Value.timer,
    })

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

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: VorelaSettingsView {
            statsManager: TestApp.statsManager
            timerManager: TestApp.timerManager
            windowManager: TestApp.windowManager
            appModeManager: TestApp.appModeManager
            quotesManager: TestApp.quotesManager
            greetingManager: TestApp.greetingManager
            navigationManager: TestApp.navigationManager
            notificationService: TestApp.notificationService
        }
        onLoaded: {
            item.coordinator.selectedSection = window.sections[window.sectionName]
            if (window.sectionName === "sidebar-end") {
                const scroller = window.findByName(item, "sidebarScroller")
                scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height)
            }
        }
    }

    readonly property string sectionName: screenState || "timer"

    Component.onCompleted: {
        TestApp.reset()
        if (!(sectionName in sections)) {
            console.error("unknown screen state: " + screenState)
            Qt.exit(2)
            return
        }
        loader.active = true
    }
}

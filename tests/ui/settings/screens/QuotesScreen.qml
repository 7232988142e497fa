import QtQuick
import QtQuick.Window
import Vorela.Engine
import Vorela.Settings
import Vorela.TestHarness

// The quotes page as the settings screen's detail pane shows it, on the harness's objects, in
// the state named by `screenState` (see scripts/screenshot settings_quotes).
Window {
    id: window
    width: 620
    height: 620
    visible: true
    color: "black"

    // State name → what it sets up before the page is made, and the section it scrolls to.
    readonly property var states: ({
        "quotes": { setUp: function () {} },
        "quotes-off": { setUp: function () { TestApp.statsManager.settingsManager.showQuotes = false } },
        "quotes-preview": {
            setUp: function () {
                const settings = TestApp.statsManager.settingsManager
                settings.enablePersonalizedQuotes = true
                settings.selectedQuoteCategories = [Model.QuoteCategory.motivation]
                TestApp.setStoredValue("userName", "Ana")
                // A quote that carries the name.
                TestApp.setStoredValue("QuotesManager.currentQuoteIndex", 10)
                TestApp.rebuild()
            },
            scrollTo: "currentQuoteSection",
        },
    })

    SettingsCoordinator { id: screenCoordinator }

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: QuotesSettingsView {
            coordinator: screenCoordinator
            statsManager: TestApp.statsManager
            quotesManager: TestApp.quotesManager
        }
    }

    // Once the page is laid out, brings the state's section to the top.
    Timer {
        id: scroller
        property string target
        interval: 300
        onTriggered: {
            const page = loader.item
            const section = page ? findSection(page, target) : null
            if (!section)
                return
            const flick = page.flickable
            const top = section.mapToItem(flick.contentItem, 0, 0).y - 24
            flick.contentY = Math.max(0, Math.min(top, flick.contentHeight - flick.height))
        }
    }

    function findSection(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findSection(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    Component.onCompleted: {
        TestApp.reset()
        const state = states[screenState || "quotes"]
        if (!state) {
            console.error("unknown screen state: " + screenState)
            Qt.exit(2)
            return
        }
        state.setUp()
        screenCoordinator.loadSettings()
        screenCoordinator.syncFromSettingsManager(TestApp.statsManager)
        loader.active = true
        if (state.scrollTo) {
            scroller.target = state.scrollTo
            scroller.start()
        }
    }
}

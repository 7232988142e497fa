import QtQuick
import QtTest
import Vorela.Engine
import Vorela.Settings
import Vorela.TestHarness

// The clock page inside the settings screen, on the application's objects.
TestCase {
    id: testCase
    name: "ClockSettingsView"
    width: 1000
    height: 750
    visible: true
    when: windowShown

    Component {
        id: viewComponent
        VorelaSettingsView {
            width: 1000
            height: 750
            statsManager: TestApp.statsManager
            timerManager: TestApp.timerManager
            windowManager: TestApp.windowManager
            appModeManager: TestApp.appModeManager
            quotesManager: TestApp.quotesManager
            greetingManager: TestApp.greetingManager
            navigationManager: TestApp.navigationManager
            notificationService: TestApp.notificationService
        }
    }

    SignalSpy {
        id: settingsWrites
        signalName: "showGreetingsChanged"
    }

    SignalSpy {
        id: actions
        signalName: "action"
    }

    function init() {
        TestApp.reset()
        // A failed binding or a refused value shows as a warning.
        failOnWarning(/.*/)
        settingsWrites.clear()
        actions.clear()
    }

    function openClockPage() {
        const view = createTemporaryObject(viewComponent, testCase)
        verify(view)
        mouseClick(findChild(view, "row.clock"))
        const greetings = findChild(findChild(view, "detail").page, "greetingsRow")
        verify(greetings)
        return { view: view, row: greetings, toggle: findChild(greetings, "switch") }
    }

    function test_theRowShowsItsTexts() {
        const page = openClockPage()
        compare(findChild(page.row, "titleText").text, "Show greetings")
        compare(findChild(page.row, "descriptionText").text, "Display personalized greetings")
    }

    function test_aFreshInstallStartsWithTheSwitchOn() {
        verify(!TestApp.hasStoredValue("showGreetings"))
        verify(openClockPage().row.isOn)
    }

    // Each flip goes once through the coordinator to the settings manager, whose observer
    // stores it; the row's action follows and does nothing more.
    function test_eachFlipWritesTheSettingOnce() {
        const page = openClockPage()
        settingsWrites.target = TestApp.statsManager.settingsManager
        actions.target = page.row

        mouseClick(page.toggle)
        compare(settingsWrites.count, 1)
        compare(actions.count, 1)
        compare(actions.signalArguments[0][0], false)
        compare(TestApp.storedValue("showGreetings"), false)
        verify(!page.view.coordinator.showGreetings)
        verify(!TestApp.statsManager.settingsManager.showGreetings)
        verify(!page.row.isOn)

        mouseClick(page.toggle)
        compare(settingsWrites.count, 2)
        compare(actions.count, 2)
        compare(TestApp.storedValue("showGreetings"), true)
        verify(page.row.isOn)
    }

    // The page forces no greeting update: the greeting manager follows at its next minute.
    function test_theGreetingFollowsAtTheGreetingManagersNextMinute() {
        const greeting = TestApp.greetingManager.currentGreeting
        verify(greeting.length > 0)
        const page = openClockPage()
        mouseClick(page.toggle)
        compare(TestApp.greetingManager.currentGreeting, greeting)
        TestApp.advance(61)
        compare(TestApp.greetingManager.currentGreeting, "")
        mouseClick(page.toggle)
        compare(TestApp.greetingManager.currentGreeting, "")
        TestApp.advance(61)
        verify(TestApp.greetingManager.currentGreeting.length > 0)
    }

    function test_aNewShowingShowsTheStoredValue() {
        const first = openClockPage()
        mouseClick(first.toggle)
        first.view.destroy()
        wait(0)
        verify(!openClockPage().row.isOn)
    }
}

import QtQuick
import QtTest
import Vorela.Shell
import Vorela.Engine
import Vorela.Settings
import Vorela.TestHarness

// The settings screen's shell on the application's objects.
TestCase {
    id: testCase
    name: "VorelaSettingsView"
    width: 1400
    height: 950
    visible: true
    when: windowShown

    readonly property string stillEmpty: "⚠️ Achievements still empty after initialization - triggering reload"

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

    function init() {
        TestApp.reset()
        // A failed binding or a refused value shows as a warning.
        failOnWarning(/.*/)
    }

    function makeView(properties) {
        const view = createTemporaryObject(viewComponent, testCase, properties || {})
        verify(view)
        return view
    }

    function row(view, name) {
        const found = findChild(view, "row." + name)
        verify(found, "no sidebar row " + name)
        return found
    }

    function pageText(view, objectName) {
        const page = findChild(view, "detail").page
        verify(page, "the pane shows no page")
        const text = findChild(page, objectName)
        return text ? text.text : undefined
    }

    function count(lines, line) {
        return lines.filter(l => l === line).length
    }

    function test_aRowSelectsItsSectionAndThePaneShowsItsPage_data() {
        return [
            { tag: "timer", section: SettingsSection.Value.timer, title: "Timer Settings", subtitle: "Customize your focus sessions and timer behavior" },
            { tag: "clock", section: SettingsSection.Value.clock, title: "Clock Settings", subtitle: "Customize your clock display" },
            { tag: "sounds", section: SettingsSection.Value.sounds, title: "Sound & Notifications", subtitle: "Customize your audio experience and notification preferences" },
            { tag: "stats", section: SettingsSection.Value.stats, title: "Stats & Achievements", subtitle: "Track your progress and unlock achievements" },
            { tag: "profile", section: SettingsSection.Value.profile, title: "Profile Settings", subtitle: "Customize your personal information and preferences" },
            { tag: "quotes", section: SettingsSection.Value.quotes, title: "Quotes Settings", subtitle: "Customize your inspirational quotes and motivation" },
            { tag: "appearance", section: SettingsSection.Value.appearance, title: "Appearance", subtitle: "Coming soon..." },
            { tag: "general", section: SettingsSection.Value.general, title: "General Settings", subtitle: "Coming soon..." },
            { tag: "about", section: SettingsSection.Value.about, title: "About", subtitle: "VorelaTimer - Your Focus Companion" },
        ]
    }

    function test_aRowSelectsItsSectionAndThePaneShowsItsPage(data) {
        const view = makeView()
        // From another section, so that every row is a change.
        view.coordinator.selectedSection = data.section === SettingsSection.Value.about ? SettingsSection.Value.timer
                                                                                  : SettingsSection.Value.about
        mouseClick(row(view, data.tag))
        compare(view.coordinator.selectedSection, data.section)
        compare(pageText(view, "titleText"), data.title)
        compare(pageText(view, "subtitleText"), data.subtitle)
        const names = ["timer", "clock", "sounds", "stats", "profile", "quotes", "appearance", "general", "about"]
        for (const name of names)
            compare(row(view, name).isSelected, name === data.tag, name)
    }

    function test_theAboutPageAndTheFooterCarryTheirVersions() {
        const view = makeView()
        compare(findChild(view, "versionText").text, "Version 1.0.0")
        mouseClick(row(view, "about"))
        compare(pageText(view, "versionText"), "Version 1.0.1")
        compare(pageText(view, "builtWithText"), "Built with Qt for Linux")
    }

    function test_aChangeOfSectionMakesThePageAfreshAndTheSameRowKeepsIt() {
        const view = makeView()
        mouseClick(row(view, "clock"))
        const clockPage = findChild(view, "detail").page
        mouseClick(row(view, "clock"))
        verify(findChild(view, "detail").page === clockPage)
        mouseClick(row(view, "about"))
        mouseClick(row(view, "clock"))
        verify(findChild(view, "detail").page !== clockPage)
    }

    function test_everyShowingOpensOnTheTimerPage() {
        let view = makeView()
        compare(view.coordinator.selectedSection, SettingsSection.Value.timer)
        verify(row(view, "timer").isSelected)
        compare(pageText(view, "titleText"), "Timer Settings")
        mouseClick(row(view, "about"))
        compare(pageText(view, "titleText"), "About")
        view.destroy()
        wait(0)

        view = makeView()
        compare(view.coordinator.selectedSection, SettingsSection.Value.timer)
        verify(row(view, "timer").isSelected)
        verify(!row(view, "about").isSelected)
        compare(pageText(view, "titleText"), "Timer Settings")
    }

    function test_theScreenFillsItsCoordinatorFromTheStoreAndTheSettings() {
        TestApp.setStoredValue("userName", "Ada")
        TestApp.setStoredValue("soundVolume", 40)
        TestApp.statsManager.settingsManager.showGreetings = false
        const view = makeView()
        compare(view.coordinator.userName, "Ada")
        compare(view.coordinator.soundVolume, 40)
        verify(!view.coordinator.showGreetings)
    }

    function test_backReturnsToThePageOfTheAppMode_data() {
        return [
            { tag: "clock", mode: Model.AppMode.clock, page: Model.AppPage.clock },
            { tag: "pomodoro", mode: Model.AppMode.pomodoro, page: Model.AppPage.focus },
        ]
    }

    function test_backReturnsToThePageOfTheAppMode(data) {
        TestApp.appModeManager.currentMode = data.mode
        TestApp.navigationManager.navigate(Model.AppPage.settings, false)
        const view = makeView()
        mouseClick(findChild(view, "backButton"))
        compare(TestApp.navigationManager.currentPage, data.page)
        verify(TestApp.navigationManager.transitionAnimated)
    }

    function test_theAchievementsAreReloadedATenthOfASecondLaterOnlyWhenEmpty_data() {
        return [
            { tag: "loaded", empty: false, warnings: 0 },
            { tag: "empty", empty: true, warnings: 1 },
        ]
    }

    function test_theAchievementsAreReloadedATenthOfASecondLaterOnlyWhenEmpty(data) {
        if (data.empty)
            TestApp.emptyAchievementList()
        TestApp.clearLog()
        makeView()
        TestApp.advance(0.05)
        compare(count(TestApp.logLines(), stillEmpty), 0)
        TestApp.advance(0.05)
        compare(count(TestApp.logLines(), stillEmpty), data.warnings)
        compare(count(TestApp.logLines(), "🏆 Loaded 8 achievements from database"), data.warnings)
        compare(TestApp.statsManager.achievements.count, 8)
        TestApp.advance(1)
        compare(count(TestApp.logLines(), stillEmpty), data.warnings)
    }

    function test_theAchievementsCheckRunsWhenTheScreenIsAlreadyGone() {
        TestApp.emptyAchievementList()
        TestApp.clearLog()
        const view = makeView()
        view.destroy()
        wait(0)
        TestApp.advance(0.1)
        compare(count(TestApp.logLines(), stillEmpty), 1)
        compare(TestApp.statsManager.achievements.count, 8)
    }

    function test_theSidebarWidthFollowsTheScreen_data() {
        return [
            { tag: "900", width: 900, sidebar: 280 },
            { tag: "1000", width: 1000, sidebar: 280 },
            { tag: "1200", width: 1200, sidebar: 336 },
        ]
    }

    function test_theSidebarWidthFollowsTheScreen(data) {
        const view = makeView({ width: data.width })
        const sidebar = findChild(view, "sidebar")
        compare(sidebar.width, data.sidebar)
        compare(findChild(view, "detail").x, data.sidebar)
        compare(findChild(view, "detail").width, data.width - data.sidebar)
    }

    // The smallest full window is shorter than the sidebar: it scrolls to its footer. The
    // largest holds it all, with the footer at the bottom.
    function test_theSidebarScrollsOnlyWhenTheWindowIsTooShort_data() {
        return [
            { tag: "900x620", width: 900, height: 620, scrolls: true },
            { tag: "1400x950", width: 1400, height: 950, scrolls: false },
        ]
    }

    function test_theSidebarScrollsOnlyWhenTheWindowIsTooShort(data) {
        const view = makeView({ width: data.width, height: data.height })
        const sidebar = findChild(view, "sidebar")
        const scroller = sidebar.scroller
        const footer = findChild(view, "sidebarFooter")
        compare(scroller.interactive, data.scrolls)
        compare(findChild(view, "scrollIndicator").visible, data.scrolls)
        if (data.scrolls)
            scroller.contentY = scroller.contentHeight - scroller.height
        const bottom = footer.mapToItem(sidebar, 0, footer.height).y
        fuzzyCompare(bottom, data.height - 24, 1)
        const lastRow = row(view, "about")
        verify(lastRow.mapToItem(sidebar, 0, 0).y >= 0)
        verify(lastRow.mapToItem(sidebar, 0, lastRow.height).y <= footer.mapToItem(sidebar, 0, 0).y)
        // The bar runs beside the rows, not over the selected row's highlight; without it the
        // rows reach the sidebar's edge.
        const selected = row(view, "timer")
        const rowEnd = selected.mapToItem(sidebar, selected.width, 0).x
        if (data.scrolls) {
            const bar = findChild(view, "scrollIndicator")
            verify(rowEnd <= bar.x - 2, "row ends at " + rowEnd + ", bar starts at " + bar.x)
            verify(bar.x + bar.width <= sidebar.width)
        } else {
            fuzzyCompare(rowEnd, sidebar.width, 0.5)
        }
    }
}

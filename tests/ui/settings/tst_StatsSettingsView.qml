import QtQuick
import QtQuick.Layouts
import QtTest
import Vorela.Engine
import Vorela.Kit
import Vorela.Settings
import Vorela.TestHarness
import "../kit/helpers.js" as Helpers
import "layoutChecks.js" as Checks
import "statsFixture.js" as Fixture

TestCase {
    id: testCase
    name: "StatsSettingsView"
    width: 620
    // Tall enough that the whole page shows without scrolling.
    height: 2600
    visible: true
    when: windowShown

    Component {
        id: coordinatorComponent
        SettingsCoordinator {}
    }

    Component {
        id: pageComponent
        StatsSettingsView {
            width: testCase.width
            height: testCase.height
        }
    }

    property Item page: null

    function init() {
        TestApp.reset()
        // A failed binding shows as a warning.
        failOnWarning(/.*/)
    }

    // The page goes before its coordinator, as in the shell.
    function cleanup() {
        if (page)
            page.destroy()
        page = null
    }

    // The page as the shell makes it, on a coordinator filled as the screen fills it.
    function makePage(width) {
        const coordinator = createTemporaryObject(coordinatorComponent, testCase)
        coordinator.loadSettings()
        coordinator.syncFromSettingsManager(TestApp.statsManager)
        page = pageComponent.createObject(testCase, { coordinator: coordinator, statsManager: TestApp.statsManager,
                                                      width: width || testCase.width })
        settle(page)
        return page
    }

    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    function childrenNamed(item, name) {
        let found = []
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === name)
                found.push(child)
            found = found.concat(childrenNamed(child, name))
        }
        return found
    }

    function tile(page, title) {
        const tiles = childrenNamed(page, "periodTile").filter(t => t.title === title)
        compare(tiles.length, 1, title)
        return tiles[0]
    }

    function selectedTitles(page) {
        return childrenNamed(page, "periodTile").filter(t => t.isSelected).map(t => t.title)
    }

    function figure(page, name) {
        return findChild(findChild(page, name), "valueText").text
    }

    function badges(page) {
        return childrenNamed(page, "achievementBadge").filter(b => b.visible)
    }

    function toggleSwitch(page, name) {
        const toggle = findChild(findChild(page, name), "switch")
        mouseClick(toggle)
    }

    function test_aFreshInstallShowsNoFiguresTheWeekAndBothSwitchesOn() {
        const page = makePage()
        compare(TestApp.logLines().filter(l => l.indexOf("Unknown symbol") >= 0), [])
        compare(figure(page, "focusTimeMetric"), "0m")
        compare(figure(page, "sessionsMetric"), "0")
        compare(figure(page, "completionMetric"), "0.0%")
        compare(figure(page, "currentStreak"), "0")
        compare(figure(page, "bestStreak"), "0")
        compare(findChild(findChild(page, "bestStreak"), "subtitleText").text, "days")
        verify(!findChild(page, "quickInsights").visible)

        compare(selectedTitles(page), ["This Week"])
        compare(childrenNamed(page, "periodTile").map(t => t.title), ["Today", "This Week", "This Month", "All Time"])
        verify(findChild(page, "streakCounterToggle").isOn)
        verify(findChild(page, "statsNotificationsToggle").isOn)
        verify(!page.showAchievementDetails)
    }

    function test_aPeriodIsStoredAndItsFiguresShown_data() {
        return [
            { tag: "today", title: "Today", stored: "day", figures: Fixture.figures.day },
            { tag: "this week", title: "This Week", stored: "week", figures: Fixture.figures.week },
            { tag: "this month", title: "This Month", stored: "month", figures: Fixture.figures.month },
            { tag: "all time", title: "All Time", stored: "all", figures: Fixture.figures.all },
        ]
    }

    function test_aPeriodIsStoredAndItsFiguresShown(data) {
        Fixture.record(TestApp, Model.TimerMode.focus)
        const page = makePage()
        // The page loads nothing itself: it shows the figures of the stored period, the week.
        compare(figure(page, "sessionsMetric"), Fixture.figures.week.sessions)

        mouseClick(tile(page, data.title))
        compare(TestApp.storedValue("displayPeriod"), data.stored)
        compare(selectedTitles(page), [data.title])
        TestApp.settle()
        compare(figure(page, "sessionsMetric"), data.figures.sessions)
        compare(figure(page, "focusTimeMetric"), data.figures.focusTime)
        compare(figure(page, "completionMetric"), "100.0%")
        compare(figure(page, "currentStreak"), data.figures.current)
        compare(figure(page, "bestStreak"), data.figures.best)
        // Current and best are equal in every period here: one day is "day", more are "days".
        compare(findChild(findChild(page, "currentStreak"), "subtitleText").text, data.figures.unit)
        compare(findChild(findChild(page, "bestStreak"), "subtitleText").text, data.figures.unit)
        verify(findChild(page, "quickInsights").visible)
        compare(findChild(findChild(page, "averageInsight"), "badgeText").text, data.figures.average)
        compare(findChild(findChild(page, "streakInsight"), "badgeText").text, data.figures.streak)
    }

    function test_aQuickTodayThenAllTimeShowsAllTimesFigures() {
        Fixture.record(TestApp, Model.TimerMode.focus)
        const page = makePage()
        const published = signalSpy.createObject(testCase, { target: TestApp.statsManager, signalName: "summaryChanged" })
        mouseClick(tile(page, "Today"))
        mouseClick(tile(page, "All Time"))
        compare(TestApp.storedValue("displayPeriod"), "all")
        compare(selectedTitles(page), ["All Time"])
        TestApp.settle()
        // Two loads were asked for; only the newest published.
        compare(published.count, 1)
        compare(figure(page, "sessionsMetric"), Fixture.figures.all.sessions)
        compare(figure(page, "focusTimeMetric"), Fixture.figures.all.focusTime)
        published.destroy()
    }

    function test_theSelectedPeriodAgainStoresAndReloadsOnceMore() {
        const page = makePage()
        verify(!TestApp.hasStoredValue("displayPeriod"))
        TestApp.clearLog()
        mouseClick(tile(page, "This Week"))
        compare(TestApp.storedValue("displayPeriod"), "week")
        TestApp.settle()
        compare(TestApp.logLines().filter(l => l.startsWith("📊 Stats updated: ")).length, 1)
    }

    function test_insightsGoWhenAPeriodWithoutSessionsIsChosen() {
        Fixture.record(TestApp, Model.TimerMode.focus)
        // A new day without a session yet.
        TestApp.setNow("2026-03-11T10:00:00")
        TestApp.settle()
        const page = makePage()
        verify(findChild(page, "quickInsights").visible)
        mouseClick(tile(page, "Today"))
        TestApp.settle()
        compare(figure(page, "sessionsMetric"), "0")
        verify(!findChild(page, "quickInsights").visible)
    }

    function test_theSwitchesWriteThroughTheCoordinator() {
        const page = makePage()
        toggleSwitch(page, "streakCounterToggle")
        verify(!page.coordinator.showStreakCounter)
        verify(!findChild(page, "streakCounterToggle").isOn)
        compare(TestApp.storedValue("showStreakCounter"), false)

        toggleSwitch(page, "statsNotificationsToggle")
        verify(!page.coordinator.showStatsNotifications)
        verify(!findChild(page, "statsNotificationsToggle").isOn)
        verify(!TestApp.statsManager.settingsManager.showNotifications)
        compare(TestApp.storedValue("showNotifications"), false)
        // The sound page's mirror of the same preference catches up at the next showing.
        verify(page.coordinator.showNotifications)
    }

    function test_anEmptyOrLockedListShowsNoProgress() {
        const page = makePage()
        const card = findChild(page, "achievementsCard")
        compare(findChild(card, "subtitleText").text, "0/8 unlocked")
        compare(findChild(card, "ringCount").text, "0")
        compare(findChild(card, "ringTotal").text, "/8")
        compare(findChild(card, "percentText").text, "0% completed")
        verify(!findChild(card, "encouragementText").visible)
        compare(card.tally.fraction, 0)
        const shown = badges(page)
        compare(shown.length, 8)
        for (const badge of shown)
            verifyLocked(badge)
        verify(findChild(card, "recentAchievements").visible)
        verify(findChild(card, "viewAllButton").visible)
    }

    function verifyLocked(badge) {
        verify(!badge.unlocked, badge.title)
        compare(findChild(badge, "framedIcon").opacity, 0.5)
        compare(badge.grayscale, 1)
        verify(Helpers.sameColor(findChild(badge, "iconDisc").color, DesignTokens.backgroundSecondary), badge.title)
        verify(Helpers.sameColor(findChild(badge, "titleText").color, DesignTokens.textTertiary), badge.title)
    }

    function verifyUnlocked(badge) {
        verify(badge.unlocked, badge.title)
        compare(findChild(badge, "framedIcon").opacity, 1)
        compare(badge.grayscale, 0)
        verify(Helpers.sameColor(findChild(badge, "iconDisc").color, KitHelpers.withOpacity(DesignTokens.accentOrange, 0.2)),
               badge.title)
        verify(Helpers.sameColor(findChild(badge, "titleText").color, DesignTokens.textPrimary), badge.title)
    }

    function arcSweep(card) {
        return findChild(card, "ring").children[0].data[1].pathElements[0].sweepAngle
    }

    function test_oneCompletedFocusPeriodUnlocksFirstFocusOnThePageShown() {
        const page = makePage()
        const card = findChild(page, "achievementsCard")
        compare(arcSweep(card), 0)
        TestApp.statsManager.settingsManager.autoStartTimer = false
        Fixture.recordFocus(TestApp, Model.TimerMode.focus, "2026-03-10T10:00:00", 1)
        TestApp.settle()

        compare(findChild(card, "subtitleText").text, "1/8 unlocked")
        compare(findChild(card, "ringCount").text, "1")
        compare(findChild(card, "percentText").text, "12% completed")
        verify(findChild(card, "encouragementText").visible)
        fuzzyCompare(arcSweep(card), 45, 1e-9)
        for (const badge of badges(page)) {
            if (badge.title === "First Focus")
                verifyUnlocked(badge)
            else
                verifyLocked(badge)
        }
        compare(figure(page, "sessionsMetric"), "1")
    }

    function test_theFixtureUnlocksTwoAchievements() {
        Fixture.record(TestApp, Model.TimerMode.focus)
        const page = makePage()
        const card = findChild(page, "achievementsCard")
        compare(findChild(card, "subtitleText").text, "2/8 unlocked")
        compare(findChild(card, "percentText").text, "25% completed")
        fuzzyCompare(arcSweep(card), 90, 1e-9)
        const shown = badges(page)
        const achievements = TestApp.statsManager.achievements
        compare(shown.length, 8)
        for (let row = 0; row < 8; ++row) {
            compare(shown[row].title, achievements.get(row).title)
            compare(shown[row].icon, achievements.get(row).icon)
            if (["First Focus", "Streak Starter"].indexOf(shown[row].title) >= 0)
                verifyUnlocked(shown[row])
            else
                verifyLocked(shown[row])
        }
    }

    function test_onlyTheFirstEightBadgesShowWhileTheCountsCoverAll() {
        TestApp.storeAchievement("Aardvark", "🐜", true)
        TestApp.storeAchievement("Alpha", "🅰️", false)
        const page = makePage()
        const card = findChild(page, "achievementsCard")
        compare(findChild(card, "subtitleText").text, "1/10 unlocked")
        compare(findChild(card, "ringTotal").text, "/10")
        compare(findChild(card, "percentText").text, "10% completed")
        compare(badges(page).map(b => b.title),
                ["Aardvark", "Alpha", "Century Club", "Consistency Champion", "First Focus", "Focus Master",
                 "Marathon Focus", "Perfect Week"])
        // Four to a row.
        const shown = badges(page)
        compare(shown[4].y, shown[0].y + shown[0].height + 8)
        compare(shown[4].x, shown[0].x)
    }

    function test_aLongTitleIsCutAfterTwoLines() {
        TestApp.storeAchievement("A title far too long to fit on two lines of a small badge in the grid", "🐢", false)
        const page = makePage()
        const title = findChild(badges(page)[0], "titleText")
        verify(title.truncated)
        verify(title.lineCount <= 2)
    }

    function test_viewAllAchievementsFlipsThePageFlagAndNothingElse() {
        const page = makePage()
        const card = findChild(page, "achievementsCard")
        const button = findChild(card, "viewAllButton")
        const height = card.height
        mouseClick(button)
        verify(page.showAchievementDetails)
        compare(card.height, height)
        mouseClick(button)
        verify(!page.showAchievementDetails)
    }

    function isLayout(item) {
        return item instanceof RowLayout || item instanceof ColumnLayout || item instanceof GridLayout
    }

    // Each piece sits inside its row, column or grid, with and without a history, at both widths
    // of the pane.
    function test_everyPieceLiesInsideItsLayout_data() {
        return [
            { tag: "empty, narrow", width: 620, history: false },
            { tag: "history, narrow", width: 620, history: true },
            { tag: "empty, wide", width: 1008, history: false },
            { tag: "history, wide", width: 1008, history: true },
        ]
    }

    function test_everyPieceLiesInsideItsLayout(data) {
        if (data.history)
            Fixture.record(TestApp, Model.TimerMode.focus)
        const page = makePage(data.width)
        compare(Checks.piecesOutside(page, isLayout), [])
    }

    Component {
        id: metricComponent
        StatsMetricCard {
            title: "Focus Time"
            icon: "clock.fill"
            color: DesignTokens.accentPurple
        }
    }

    // A figure wider than its tile wraps at the display size instead of shrinking.
    function test_aWideFigureWrapsAtItsSize() {
        const narrow = createTemporaryObject(metricComponent, testCase, { width: 110, value: "6000h 0m" })
        const wide = createTemporaryObject(metricComponent, testCase, { width: 400, value: "6000h 0m" })
        const wrapped = findChild(narrow, "valueText")
        const oneLine = findChild(wide, "valueText")
        tryVerify(() => wrapped.lineCount > 1)
        compare(oneLine.lineCount, 1)
        compare(wrapped.font.pixelSize, DesignTokens.fontDisplay.pixelSize)
        compare(wrapped.fontInfo.pixelSize, oneLine.fontInfo.pixelSize)
        verify(wrapped.contentWidth <= wrapped.width + 0.5, wrapped.contentWidth + " in " + wrapped.width)
        tryVerify(() => narrow.implicitHeight > wide.implicitHeight)
    }

    // The ring's frame is 60 pt and the texts stand 16 pt from it; its stroke reaches 4 pt
    // past the frame, as drawn.
    function test_theRingTakesItsFrameAndNoMore() {
        const page = makePage()
        const card = findChild(page, "achievementsCard")
        const ring = findChild(card, "ring")
        const texts = findChild(card, "progressTexts")
        compare(ring.width, 60)
        compare(ring.height, 60)
        compare(texts.x - (ring.x + ring.width), 16)
        compare(findChild(card, "progressRow").height, Math.max(60, texts.height))
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}

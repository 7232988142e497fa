import QtQuick
import QtTest
import Vorela.Engine
import Vorela.Kit
import Vorela.Settings
import Vorela.TestHarness
import "../kit/helpers.js" as Helpers
import "layoutChecks.js" as Checks

// The quotes page on the application's objects, made as the settings screen makes it.
TestCase {
    id: testCase
    name: "QuotesSettingsView"
    width: 700
    height: 900
    visible: true
    when: windowShown

    Component {
        id: coordinatorComponent
        SettingsCoordinator {}
    }

    Component {
        id: pageComponent
        QuotesSettingsView {
            width: testCase.width
            height: testCase.height
        }
    }

    SignalSpy { id: quoteChanges; signalName: "currentQuoteChanged" }

    property var page: null

    function init() {
        TestApp.reset()
        failOnWarning(/.*/)
    }

    function cleanup() {
        Motion.animationsEnabled = false
        page = null
    }

    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    function makePage() {
        const coordinator = createTemporaryObject(coordinatorComponent, testCase)
        coordinator.loadSettings()
        coordinator.syncFromSettingsManager(TestApp.statsManager)
        page = createTemporaryObject(pageComponent, testCase, {
            coordinator: coordinator,
            statsManager: TestApp.statsManager,
            quotesManager: TestApp.quotesManager,
        })
        settle(page)
        quoteChanges.clear()
        quoteChanges.target = TestApp.quotesManager
        return page
    }

    function part(name) {
        const found = findChild(page, name)
        verify(found !== null, name)
        return found
    }

    // Scrolls the page until `item` is in view, so that it takes clicks.
    function reveal(item) {
        const flick = page.flickable
        const top = item.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(top - 40, flick.contentHeight - flick.height))
        settle(page)
    }

    function click(item) {
        reveal(item)
        mouseClick(item)
        settle(page)
    }

    function switchOf(cardName) {
        return findChild(part(cardName), "switch")
    }

    function statTile(name) {
        return findChild(part(name), "valueText").text
    }

    readonly property var followingSections: ["personalizedReveal", "categoriesSection", "timingSection",
                                              "currentQuoteSection", "statisticsSection"]

    // Flips quotes under animation and checks that "Pro Tips" glides to `to` as the four
    // sections fold or unfold above it.
    function checkTipsGlide(to, what) {
        const tips = part("tipsSection")
        const from = tips.y
        const record = Checks.followY(tips, testCase.Window.window)
        click(switchOf("showQuotesCard"))
        tryVerify(() => !followingSections.some(name => part(name).transitioning), 5000,
                  what + ": the sections came to rest")
        settle(page)
        record.stop()
        compare(Checks.glideFault(record, from, to), "", what)
    }

    function test_theTipsGlideAsQuotesGoOffAndOn() {
        makePage()
        const tips = part("tipsSection")
        const onAt = tips.y
        click(switchOf("showQuotesCard"))
        const offAt = tips.y
        verify(offAt < onAt - 400, "four sections' height: " + onAt + " to " + offAt)
        click(switchOf("showQuotesCard"))
        compare(tips.y, onAt)

        Motion.animationsEnabled = true
        checkTipsGlide(offAt, "off")
        checkTipsGlide(onAt, "on")
    }

    function test_aFreshInstallShowsTheDefaults() {
        makePage()
        verify(page.showCurrentQuote, "shown on appearance")
        for (const name of followingSections)
            verify(part(name).visible, name)
        verify(!part("personalizedCard").isOn)
        const grid = part("categoryGrid")
        const selected = [0, 1, 2, 3, 4, 5, 6, 7].filter(i => findChild(grid, "tile" + i).isSelected)
        compare(selected, [0, 1, 2])
        compare(findChild(grid, "tile7").displayName, "Wisdom")
        compare(findChild(grid, "tile7").icon.name, "brain.head.profile")
        compare(findChild(part("intervalSlider"), "badgeText").text, "5 min")
        verify(findChild(part("intervalSlider"), "preset5").selected)
        compare(statTile("categoriesTile"), "3/8")
        compare(statTile("intervalTile"), "5m")
        compare(statTile("personalTile"), "No")
        compare(part("coverageText").text, "37%")
        verify(!part("nameTip").isCompleted)
        verify(part("categoriesTip").isCompleted)
        verify(part("intervalTip").isCompleted)
        compare(part("quoteText").text, "\"" + TestApp.quotesManager.currentQuote + "\"")
        verify(part("quoteText").visible)
    }

    function test_sectionsFollowShowQuotes() {
        makePage()
        click(switchOf("showQuotesCard"))
        compare(page.coordinator.showQuotes, false)
        compare(TestApp.statsManager.settingsManager.showQuotes, false)
        compare(TestApp.storedValue("showQuotes"), false)
        for (const name of followingSections)
            verify(!part(name).visible, name)
        verify(part("preferencesSection").visible)
        verify(part("tipsSection").visible)
        verify(part("showQuotesCard").visible)

        click(switchOf("showQuotesCard"))
        compare(TestApp.storedValue("showQuotes"), true)
        for (const name of followingSections)
            verify(part(name).visible, name)
        compare(statTile("categoriesTile"), "3/8", "the settings are as they were")
        compare(statTile("intervalTile"), "5m")
        verify(!part("personalizedCard").isOn)
    }

    function test_personalisationWritesTheMirrorTheSettingsAndTheQuoteAsTyped() {
        // A name with markup, and a quote that carries it.
        TestApp.setStoredValue("userName", "<b>x</b>")
        TestApp.statsManager.settingsManager.selectedQuoteCategories = [Model.QuoteCategory.motivation]
        TestApp.setStoredValue("QuotesManager.currentQuoteIndex", 10)
        TestApp.rebuild()
        makePage()
        compare(TestApp.quotesManager.currentQuote, "Keep going, friend. Your journey is unique and beautiful.")

        click(switchOf("personalizedCard"))
        verify(page.coordinator.enablePersonalizedQuotes)
        verify(TestApp.statsManager.settingsManager.enablePersonalizedQuotes)
        compare(TestApp.storedValue("enablePersonalizedQuotes"), true)
        verify(TestApp.quotesManager.usePersonalization)
        compare(quoteChanges.count, 1, "a new quote at once")
        const expected = "Keep going, <b>x</b>. Your journey is unique and beautiful."
        compare(TestApp.quotesManager.currentQuote, expected)
        const text = part("quoteText")
        compare(text.textFormat, Text.PlainText)
        compare(text.text, "\"" + expected + "\"")
        compare(statTile("personalTile"), "Yes")
        verify(part("nameTip").isCompleted)

        click(switchOf("personalizedCard"))
        compare(TestApp.storedValue("enablePersonalizedQuotes"), false)
        verify(!TestApp.quotesManager.usePersonalization)
        compare(TestApp.quotesManager.currentQuote, "Keep going, friend. Your journey is unique and beautiful.")
        verify(!part("nameTip").isCompleted)
    }

    function test_aCategoryTapRedrawsAtOnceAndStores() {
        makePage()
        const grid = part("categoryGrid")
        click(findChild(grid, "tile3"))
        verify(findChild(grid, "tile3").isSelected)
        compare(TestApp.storedValue("selectedQuoteCategories"), ["motivation", "focus", "productivity", "wellness"])
        compare(statTile("categoriesTile"), "4/8")
        compare(part("coverageText").text, "50%")
        compare(quoteChanges.count, 0, "no new quote")

        for (const index of [0, 1, 2, 3])
            click(findChild(grid, "tile" + index))
        compare(TestApp.storedValue("selectedQuoteCategories"), [])
        for (let i = 0; i < 8; ++i)
            verify(!findChild(grid, "tile" + i).isSelected)
        compare(statTile("categoriesTile"), "0/8")
        compare(part("coverageText").text, "0%")
        compare(part("coverageFill").width, 0)
        verify(!part("categoriesTip").isCompleted)
    }

    function track() {
        return findChild(part("intervalSlider"), "track")
    }

    function thumbCentre() {
        const thumb = findChild(part("intervalSlider"), "thumb")
        return thumb.mapToItem(track(), thumb.width / 2, thumb.height / 2)
    }

    function test_aDragStoresEachMovementAndRestartsTheRotation() {
        makePage()
        const slider = part("intervalSlider")
        reveal(slider)
        const area = track()
        const start = thumbCentre()
        mousePress(area, start.x, start.y)
        mouseMove(area, start.x + 6, start.y)
        verify(!slider.isDragging, "under 10 px is no drag")
        compare(page.coordinator.quoteInterval, 5)
        verify(!TestApp.hasStoredValue("quoteRefreshInterval"))

        mouseMove(area, area.width / 2, start.y)
        verify(slider.isDragging)
        fuzzyCompare(page.coordinator.quoteInterval, 30.5, 1e-9)
        compare(findChild(slider, "badgeText").text, "30 min")
        compare(TestApp.storedValue("quoteRefreshInterval"), 30)

        // Between 7 and 8 minutes; the pointer lands on a whole pixel.
        const x = Math.round(area.width * 6.5 / 59)
        mouseMove(area, x, start.y)
        fuzzyCompare(page.coordinator.quoteInterval, x / area.width * 59 + 1, 59 / area.width)
        compare(TestApp.storedValue("quoteRefreshInterval"), 7)
        compare(TestApp.statsManager.settingsManager.quoteRefreshInterval, 7)
        compare(TestApp.quotesManager.quoteInterval, 420)
        compare(statTile("intervalTile"), "7m")
        verify(part("intervalTip").isCompleted)
        mouseRelease(area, x, start.y)
        verify(!slider.isDragging)

        // The rotation restarted at the last movement with its new period.
        TestApp.advance(419)
        compare(quoteChanges.count, 0)
        TestApp.advance(1)
        compare(quoteChanges.count, 1)
        TestApp.advance(420)
        compare(quoteChanges.count, 2)
    }

    function test_aDragIsClampedToTheRange_data() {
        return [
            { tag: "far left", to: -100, minutes: 1, stored: 1 },
            { tag: "far right", to: 10000, minutes: 60, stored: 60 },
        ]
    }

    function test_aDragIsClampedToTheRange(data) {
        makePage()
        const slider = part("intervalSlider")
        reveal(slider)
        const start = thumbCentre()
        mousePress(track(), start.x, start.y)
        mouseMove(track(), start.x + 20, start.y)
        mouseMove(track(), data.to, start.y)
        mouseRelease(track(), data.to, start.y)
        compare(page.coordinator.quoteInterval, data.minutes)
        compare(TestApp.storedValue("quoteRefreshInterval"), data.stored)
        compare(TestApp.quotesManager.quoteInterval, data.stored * 60)
    }

    function test_aPressOnTheTrackAwayFromTheThumbDoesNothing() {
        makePage()
        reveal(part("intervalSlider"))
        mouseClick(track(), track().width - 30, track().height / 2)
        compare(page.coordinator.quoteInterval, 5)
        verify(!TestApp.hasStoredValue("quoteRefreshInterval"))
    }

    function test_aPresetStoresAndRestartsTheRotation_data() {
        return [
            { tag: "15", preset: 15, tipMet: false },
            { tag: "10", preset: 10, tipMet: true },
            { tag: "30", preset: 30, tipMet: false },
        ]
    }

    function test_aPresetStoresAndRestartsTheRotation(data) {
        makePage()
        const slider = part("intervalSlider")
        const button = findChild(slider, "preset" + data.preset)
        // Half-way through the old period: the new one counts from the press.
        TestApp.advance(150)
        quoteChanges.clear()
        click(button)
        compare(page.coordinator.quoteInterval, data.preset)
        compare(TestApp.storedValue("quoteRefreshInterval"), data.preset)
        compare(TestApp.quotesManager.quoteInterval, data.preset * 60)
        verify(button.selected)
        verify(!findChild(slider, "preset5").selected)
        compare(findChild(slider, "badgeText").text, data.preset + " min")
        compare(part("intervalTip").isCompleted, data.tipMet)

        TestApp.advance(data.preset * 60 - 1)
        compare(quoteChanges.count, 0)
        TestApp.advance(1)
        compare(quoteChanges.count, 1)
    }

    function test_getNewQuoteRenewsAfterAPause() {
        makePage()
        const button = part("refreshButton")
        const text = part("quoteText")
        click(button)
        compare(button.icon.name, "arrow.2.circlepath")
        verify(!page.showCurrentQuote)
        verify(!text.visible)
        TestApp.advance(0.2)
        compare(quoteChanges.count, 0)
        verify(!text.visible)
        TestApp.advance(0.1)
        compare(quoteChanges.count, 1)
        verify(page.showCurrentQuote)
        verify(text.visible)
        compare(button.icon.name, "sparkles")
        compare(text.text, "\"" + TestApp.quotesManager.currentQuote + "\"")
    }

    function test_twoQuickPressesRenewTwiceAndEndShown() {
        makePage()
        const button = part("refreshButton")
        click(button)
        TestApp.advance(0.1)
        click(button)
        TestApp.advance(0.2)
        compare(quoteChanges.count, 1)
        compare(button.icon.name, "sparkles", "the first renewal ends the refreshing look")
        verify(page.showCurrentQuote)
        TestApp.advance(0.1)
        compare(quoteChanges.count, 2)
        verify(page.showCurrentQuote)
        verify(part("quoteText").visible)
    }

    function test_aRenewalPendingWhenThePageGoesStillLands() {
        makePage()
        click(part("refreshButton"))
        TestApp.advance(0.2)
        page.destroy()
        page = null
        wait(0)
        compare(quoteChanges.count, 0)
        TestApp.advance(0.1)
        compare(quoteChanges.count, 1)
    }

    function test_aRenewalPendingWhenQuotesGoOffStillLands() {
        makePage()
        click(part("refreshButton"))
        click(switchOf("showQuotesCard"))
        TestApp.advance(0.3)
        compare(quoteChanges.count, 1)
        verify(page.showCurrentQuote)
    }
}

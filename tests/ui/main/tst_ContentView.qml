import QtQuick
import QtTest
import Vorela.Kit
import Vorela.Main
import Vorela.Engine
import Vorela.Settings
import Vorela.TestHarness

// The root view on the application's nine objects: the page switch, the banner actions and the
// sound sheet.
TestCase {
    id: testCase
    name: "ContentView"
    width: 1000
    height: 750
    visible: true
    when: windowShown

    Component {
        id: contentComponent
        ContentView {
            windowManager: TestApp.windowManager
            navigationManager: TestApp.navigationManager
            statsManager: TestApp.statsManager
            timerManager: TestApp.timerManager
            appModeManager: TestApp.appModeManager
            quotesManager: TestApp.quotesManager
            greetingManager: TestApp.greetingManager
            audioService: TestApp.audioService
            notificationService: TestApp.notificationService
        }
    }

    function makeView(width, height) {
        const view = createTemporaryObject(contentComponent, testCase,
                                           { width: width || testCase.width, height: height || testCase.height })
        verify(view)
        return view
    }

    // The pages whose content exists, by name.
    function shownContent(view) {
        return ["compactPage", "settingsPage", "fullPage"].map(name => findChild(view, name).pageItem)
            .filter(item => item).map(item => item.objectName)
    }

    function init() {
        TestApp.reset()
        failOnWarning(/.*/)
    }

    function cleanup() {
        Motion.animationsEnabled = false
    }

    function test_theRootHandsItsObjectsAndItsSizeDown() {
        const view = makeView()
        compare(view.controller.timerManager, TestApp.timerManager)
        compare(view.controller.windowManager, TestApp.windowManager)
        verify(!view.showSoundPicker)
        compare(view.w, 1000)
        compare(view.h, 750)
        const layout = findChild(view, "fullLayout")
        compare(layout.w, 1000)
        compare(layout.h, 750)
        // The layout keeps its controls below the lowest a banner card reaches.
        const overlay = findChild(view, "bannerOverlay")
        verify(overlay.cardsBottom > 0)
        compare(layout.bannerClearance, overlay.cardsBottom)
    }

    function test_pageSwitch_data() {
        return [
            { tag: "full layout on the clock page", compact: false, page: Model.AppPage.clock,
              expected: ContentView.Page.Full, content: "fullView" },
            { tag: "full layout on the focus page", compact: false, page: Model.AppPage.focus,
              expected: ContentView.Page.Full, content: "fullView" },
            { tag: "settings", compact: false, page: Model.AppPage.settings,
              expected: ContentView.Page.Settings, content: "settingsView" },
            { tag: "compact", compact: true, page: Model.AppPage.clock,
              expected: ContentView.Page.Compact, content: "compactView" },
            { tag: "compact wins over settings", compact: true, page: Model.AppPage.settings,
              expected: ContentView.Page.Compact, content: "compactView" },
        ]
    }

    function test_pageSwitch(data) {
        const view = makeView()
        TestApp.navigationManager.navigate(data.page, false)
        TestApp.windowManager.isCompact = data.compact
        compare(view.page, data.expected)
        compare(shownContent(view), [data.content])
        // The banners show only over the full layout.
        const fullView = findChild(view, "fullPage").pageItem
        compare(fullView !== null && findChild(fullView, "bannerOverlay") !== null, data.content === "fullView")
    }

    function test_theSettingsPageIsTheSettingsScreenOnTheWindowsObjects() {
        const view = makeView()
        TestApp.navigationManager.navigate(Model.AppPage.settings, false)
        const settings = findChild(view, "settingsPage").pageItem.item
        verify(settings instanceof VorelaSettingsView)
        compare(settings.width, view.width)
        compare(settings.height, view.height)
        for (const name of ["statsManager", "timerManager", "windowManager", "appModeManager", "quotesManager",
                            "greetingManager", "navigationManager", "notificationService"])
            compare(settings[name], TestApp[name], name)
    }

    function test_leavingCompactShowsTheSettingsPageAgain() {
        const view = makeView()
        TestApp.navigationManager.navigate(Model.AppPage.settings, false)
        TestApp.windowManager.isCompact = true
        compare(shownContent(view), ["compactView"])
        TestApp.windowManager.isCompact = false
        compare(view.page, ContentView.Page.Settings)
        compare(shownContent(view), ["settingsView"])
    }

    // The window opens on its page: the first frame is the page at rest, not the start of an
    // entrance.
    function test_theFirstPageShowsStill_data() {
        return [
            { tag: "full layout", compact: false, name: "fullPage" },
            { tag: "compact panel", compact: true, name: "compactPage" },
        ]
    }

    function test_theFirstPageShowsStill(data) {
        TestApp.windowManager.isCompact = data.compact
        Motion.animationsEnabled = true
        const view = makeView()
        const slot = findChild(view, data.name)
        verify(slot.alive)
        compare(slot.scale, 1)
        compare(slot.opacity, 1)
    }

    // The opacities the pages take, from their making on.
    function recordPagesOpacity(view) {
        const pages = findChild(view, "pages")
        const seen = []
        pages.opacityChanged.connect(() => seen.push(pages.opacity))
        return seen
    }

    // Once, after the first frame, the pages are drawn blended for a frame at an opacity no
    // one can tell from opaque, then opaque again: the first page switch finds the blended
    // drawing ready.
    function test_blendingIsWarmedUpOnceAfterTheFirstFrame() {
        Motion.animationsEnabled = true
        const view = createTemporaryObject(contentComponent, testCase, { warmUpBlending: true })
        const seen = recordPagesOpacity(view)
        // The first frame is the page at rest.
        verify(!view.blendingWarmedUp)
        compare(findChild(view, "pages").opacity, 1)
        tryVerify(() => view.blendingWarmedUp)
        compare(seen, [view.warmUpOpacity, 1])
        // Under the renderer's opaque limit, within a step of every colour.
        verify(view.warmUpOpacity < 0.999 && view.warmUpOpacity > 1 - 1 / 255)

        // A page switch after it fades its slots alone, and the warm-up does not come again.
        TestApp.navigationManager.navigate(Model.AppPage.settings, true)
        tryVerify(() => !findChild(view, "fullPage").alive, 3000 * timeoutScale)
        waitForRendering(view)
        compare(seen, [view.warmUpOpacity, 1])
        verify(view.blendingWarmedUp)
    }

    function test_noWarmUpWhereNothingIsCompiledOrFaded_data() {
        return [
            { tag: "software renderer", warmUpBlending: false, animations: true },
            { tag: "no animations", warmUpBlending: true, animations: false },
        ]
    }

    function test_noWarmUpWhereNothingIsCompiledOrFaded(data) {
        Motion.animationsEnabled = data.animations
        const view = createTemporaryObject(contentComponent, testCase, { warmUpBlending: data.warmUpBlending })
        const seen = recordPagesOpacity(view)
        verify(view.blendingWarmedUp)
        // Past the first frame and the signals it sent.
        waitForRendering(view)
        wait(0)
        compare(seen, [])
    }

    function test_theOutgoingPageLivesUntilItsExitEnds() {
        const view = makeView()
        const fullPage = findChild(view, "fullPage")
        const compactPage = findChild(view, "compactPage")
        Motion.animationsEnabled = true

        TestApp.windowManager.isCompact = true
        // Both are on screen: the full layout leaving, the compact panel coming.
        verify(fullPage.leaving)
        compare(shownContent(view), ["compactView", "fullView"])
        verify(fullPage.opacity > 0)
        compare(compactPage.z > fullPage.z, true)
        // The compact flag's spring.
        compare(view.pageResponse, 0.5)
        compare(view.pageDamping, 0.7)
        tryVerify(() => !fullPage.alive, 3000 * timeoutScale)
        compare(shownContent(view), ["compactView"])
        compare(compactPage.scale, 1)
        compare(compactPage.opacity, 1)

        // Back to the full layout: it grows in from 1.1 while the panel leaves.
        TestApp.windowManager.isCompact = false
        verify(compactPage.leaving)
        verify(fullPage.scale > 1)
        tryVerify(() => !compactPage.alive, 3000 * timeoutScale)
        compare(fullPage.scale, 1)

        // Between the full layout and settings, the page's spring.
        TestApp.navigationManager.navigate(Model.AppPage.settings, true)
        compare(view.pageResponse, 0.4)
        compare(view.pageDamping, 0.8)
        verify(fullPage.leaving)
        tryVerify(() => !fullPage.alive, 3000 * timeoutScale)
        compare(shownContent(view), ["settingsView"])
    }

    function test_aPageCalledBackDuringItsExitStays() {
        const view = makeView()
        const fullPage = findChild(view, "fullPage")
        const layout = fullPage.pageItem
        Motion.animationsEnabled = true
        TestApp.windowManager.isCompact = true
        TestApp.windowManager.isCompact = false
        verify(!fullPage.leaving)
        Motion.animationsEnabled = false
        compare(fullPage.pageItem, layout)
        compare(fullPage.opacity, 1)
        compare(fullPage.scale, 1)
        verify(!findChild(view, "compactPage").alive)
    }

    // The settings screen keeps state of its own (its coordinator, the section shown, its
    // pages'): called back during its exit it is made anew, loaded, synced and checked again.
    function test_theSettingsPageCalledBackDuringItsExitIsMadeAnew() {
        const stillEmpty = "⚠️ Achievements still empty after initialization - triggering reload"
        const view = makeView()
        const slot = findChild(view, "settingsPage")
        TestApp.emptyAchievementList()
        TestApp.navigationManager.navigate(Model.AppPage.settings, false)
        const first = slot.pageItem.item
        verify(first instanceof VorelaSettingsView)
        const firstCoordinator = first.coordinator
        firstCoordinator.selectedSection = SettingsSection.Value.stats
        TestApp.advance(0.1)
        compare(TestApp.logLines().filter(line => line === stillEmpty).length, 1)
        TestApp.emptyAchievementList()
        TestApp.setStoredValue("soundVolume", 33)

        Motion.animationsEnabled = true
        TestApp.navigationManager.navigate(Model.AppPage.focus, true)
        verify(slot.leaving)
        TestApp.navigationManager.navigate(Model.AppPage.settings, true)
        verify(!slot.leaving)
        const second = slot.pageItem.item
        verify(second instanceof VorelaSettingsView)
        verify(second !== first)
        verify(second.coordinator !== firstCoordinator)
        compare(second.coordinator.selectedSection, SettingsSection.Value.timer)
        compare(second.coordinator.soundVolume, 33)
        TestApp.advance(0.1)
        compare(TestApp.logLines().filter(line => line === stillEmpty).length, 2)
        // It comes back from where the leaving screen stood, as any page does.
        tryVerify(() => slot.opacity === 1 && slot.scale === 1)
        tryVerify(() => !findChild(view, "fullPage").alive)
        compare(shownContent(view), ["settingsView"])
    }

    function test_aPageWithoutStateOfItsOwnTurnsRoundDuringItsExit() {
        const view = makeView()
        TestApp.navigationManager.navigate(Model.AppPage.settings, false)
        const slot = findChild(view, "fullPage")
        verify(!slot.alive)
        TestApp.navigationManager.navigate(Model.AppPage.focus, false)
        const layout = slot.pageItem
        Motion.animationsEnabled = true
        TestApp.navigationManager.navigate(Model.AppPage.settings, true)
        verify(slot.leaving)
        TestApp.navigationManager.navigate(Model.AppPage.focus, true)
        verify(!slot.leaving)
        compare(slot.pageItem, layout)
    }

    function completeFocusPeriods(count) {
        const timer = TestApp.timerManager
        timer.updateDuration(Model.TimerMode.focus, 1)
        for (let i = 0; i < count; ++i) {
            timer.setMode(Model.TimerMode.focus)
            timer.startTimer()
            TestApp.advance(61)
        }
        compare(timer.sessionsCompleted, count)
    }

    function test_startNextSessionRestartsABreakUnderWayFromItsFullLength() {
        const view = makeView()
        const timer = TestApp.timerManager
        completeFocusPeriods(1)
        // The break is already under way.
        timer.startTimer()
        TestApp.advance(10)
        compare(timer.currentMode, Model.TimerMode.shortBreak)
        compare(timer.formattedTime, "4:50")

        view.handleNotificationAction("start_next_session")
        compare(timer.currentMode, Model.TimerMode.shortBreak)
        verify(timer.isActive)
        compare(timer.formattedTime, "5:00")
    }

    function test_startNextSessionAfterSeveralFocusPeriods_data() {
        return [
            { tag: "fourth: long break", count: 4, mode: Model.TimerMode.longBreak, time: "15:00" },
            { tag: "fifth: short break", count: 5, mode: Model.TimerMode.shortBreak, time: "5:00" },
        ]
    }

    function test_startNextSessionAfterSeveralFocusPeriods(data) {
        const view = makeView()
        TestApp.statsManager.settingsManager.autoStartTimer = false
        completeFocusPeriods(data.count)
        verify(!TestApp.timerManager.isActive)
        view.handleNotificationAction("start_next_session")
        compare(TestApp.timerManager.currentMode, data.mode)
        verify(TestApp.timerManager.isActive)
        compare(TestApp.timerManager.formattedTime, data.time)
    }

    function test_startFocusSessionFromTheClockFace() {
        const view = makeView()
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        TestApp.timerManager.setMode(Model.TimerMode.shortBreak)
        view.handleNotificationAction("start_focus_session")
        compare(TestApp.appModeManager.currentMode, Model.AppMode.pomodoro)
        compare(TestApp.storedValue("appMode"), "pomodoro")
        compare(TestApp.timerManager.currentMode, Model.TimerMode.focus)
        verify(TestApp.timerManager.isActive)
        compare(TestApp.timerManager.formattedTime, "25:00")
    }

    function test_viewAchievementsOpensTheSettingsPage() {
        const view = makeView()
        view.handleNotificationAction("view_achievements")
        compare(TestApp.navigationManager.currentPage, Model.AppPage.settings)
        compare(view.page, ContentView.Page.Settings)
        compare(shownContent(view), ["settingsView"])
    }

    function test_otherIdentifiersDoNothing_data() {
        return [{ tag: "empty", id: "" }, { tag: "unknown", id: "open_door" },
                { tag: "another case", id: "START_NEXT_SESSION" }]
    }

    function test_otherIdentifiersDoNothing(data) {
        const view = makeView()
        view.handleNotificationAction(data.id)
        compare(TestApp.timerManager.currentMode, Model.TimerMode.focus)
        verify(!TestApp.timerManager.isActive)
        compare(TestApp.navigationManager.currentPage, Model.AppPage.clock)
        compare(TestApp.appModeManager.currentMode, Model.AppMode.pomodoro)
        verify(!TestApp.hasStoredValue("appMode"))
        compare(view.page, ContentView.Page.Full)
    }

    function test_theExpandButtonLeavesTheCompactPanel_data() {
        return [
            { tag: "to the full layout", page: Model.AppPage.clock, expected: "fullView" },
            { tag: "to the settings page", page: Model.AppPage.settings, expected: "settingsView" },
        ]
    }

    function test_theExpandButtonLeavesTheCompactPanel(data) {
        const view = makeView()
        TestApp.navigationManager.navigate(data.page, false)
        TestApp.windowManager.isCompact = true
        const isCompactSpy = createTemporaryObject(signalSpy, testCase,
                                                   { target: TestApp.windowManager, signalName: "isCompactChanged" })
        mouseClick(findChild(view, "expandButton"))
        compare(isCompactSpy.count, 1)
        verify(!TestApp.windowManager.isCompact)
        compare(shownContent(view), [data.expected])
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }

    function test_theSoundButtonOpensTheSheetOverADimmedWindow() {
        const view = makeView()
        const sheetLoader = findChild(view, "soundSheet")
        verify(!findChild(view, "soundSheetLayer").visible)
        compare(sheetLoader.item, null)

        mouseClick(findChild(view, "soundButton"))
        verify(view.showSoundPicker)
        verify(findChild(view, "soundSheetLayer").visible)
        const sheet = sheetLoader.item
        verify(sheet)
        compare(sheet.statsManager, TestApp.statsManager)
        compare(sheet.audioService, TestApp.audioService)

        // A click beside the sheet reaches nothing under it, and does not close it.
        const pin = findChild(view, "pinButton")
        const pinCentre = pin.mapToItem(view, pin.width / 2, pin.height / 2)
        mouseClick(view, pinCentre.x, pinCentre.y)
        verify(!TestApp.windowManager.isAlwaysOnTop)
        verify(view.showSoundPicker)
        compare(sheetLoader.item, sheet)
    }

    function test_theSheetIsSizedToTheWindow_data() {
        return [
            { tag: "room to spare", width: 1000, height: 750, sheetWidth: 520, sheetHeight: 600 },
            { tag: "clamped", width: 700, height: 500, sheetWidth: 520, sheetHeight: 500 },
            { tag: "narrow", width: 480, height: 620, sheetWidth: 480, sheetHeight: 600 },
        ]
    }

    function test_theSheetIsSizedToTheWindow(data) {
        const view = makeView(data.width, data.height)
        view.showSoundPicker = true
        const sheet = findChild(view, "soundSheet").item
        compare(sheet.width, data.sheetWidth)
        compare(sheet.height, data.sheetHeight)
        const topLeft = sheet.mapToItem(view, 0, 0)
        compare(topLeft.x, (data.width - data.sheetWidth) / 2)
        compare(topLeft.y, (data.height - data.sheetHeight) / 2)
    }

    function test_theSheetClosesThroughItsOwnButtonAndIsNewAtEachOpening() {
        const view = makeView()
        view.showSoundPicker = true
        const sheetLoader = findChild(view, "soundSheet")
        const first = sheetLoader.item
        first.dismissRequested()
        verify(!view.showSoundPicker)
        compare(sheetLoader.item, null)
        verify(!findChild(view, "soundSheetLayer").visible)

        view.showSoundPicker = true
        verify(sheetLoader.item)
        verify(sheetLoader.item !== first)
    }
}

import QtQuick
import QtTest
import Vorela.Engine
import Vorela.Kit
import Vorela.Settings
import Vorela.TestHarness
import "../kit/helpers.js" as Helpers
import "layoutChecks.js" as Checks

TestCase {
    id: testCase
    name: "SoundSettingsView"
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
        SoundSettingsView {
            width: testCase.width
            height: testCase.height
        }
    }

    SignalSpy { id: spy }

    // Goes before its coordinator, as in the shell.
    property var shownPage: null

    function init() {
        TestApp.reset()
        // A failed binding shows as a warning.
        failOnWarning(/.*/)
    }

    function cleanup() {
        if (shownPage) {
            shownPage.destroy()
            wait(0)
        }
        shownPage = null
        Motion.animationsEnabled = false
        spy.target = null
        spy.signalName = ""
        spy.clear()
    }

    // As the shell does: a new coordinator, filled before the page binds to it.
    function makePage() {
        const coordinator = createTemporaryObject(coordinatorComponent, testCase)
        coordinator.loadSettings()
        coordinator.syncFromSettingsManager(TestApp.statsManager)
        const page = createTemporaryObject(pageComponent, testCase, {
            coordinator: coordinator,
            statsManager: TestApp.statsManager,
            notificationService: TestApp.notificationService,
        })
        settle(page)
        shownPage = page
        return page
    }

    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    function bringIntoView(page, item) {
        const flick = page.flickable
        const y = item.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(y - 40, flick.contentHeight - flick.height))
        settle(page)
    }

    function click(page, item) {
        bringIntoView(page, item)
        mouseClick(item)
    }

    function flip(page, toggleName) {
        click(page, findChild(findChild(page, toggleName), "switch"))
    }

    function test_aFreshInstallShowsEverythingOnAndWritesNothing() {
        const page = makePage()
        for (const name of ["audioSection", "volumeSection", "soundSelectionSection", "menuBarSection",
                            "notificationsSection", "tipsSection"])
            verify(findChild(page, name).visible, name)
        for (const name of ["soundToggle", "systemNotificationsToggle", "menuBarTimerToggle",
                            "menuBarNotificationsToggle", "inAppBannersToggle", "achievementCelebrationsToggle",
                            "milestoneProgressToggle", "streakRemindersToggle", "encouragementMessagesToggle"])
            verify(findChild(page, name).isOn, name)
        compare(findChild(page, "volumeSlider").volume, 70)
        verify(findChild(page, "tile_sparkle").isSelected)
        for (const tip of ["volumeTip", "alertsTip", "menuBarTip"])
            verify(findChild(page, tip).isOptimal, tip)
        const notifications = findChild(page, "systemNotificationsToggle")
        compare(findChild(notifications, "subtitleText").text, "Show desktop notification banners")
        compare(findChild(notifications, "descriptionText").text,
                "Display desktop notification banners when timers complete, including session summaries and motivational messages.")
        for (const key of ["soundEnabled", "showNotifications", "soundVolume", "selectedSound", "notification_banners"])
            verify(!TestApp.hasStoredValue(key), key)
    }

    function test_soundOffHidesTheVolumeAndSoundSections() {
        const page = makePage()
        flip(page, "soundToggle")
        verify(!findChild(page, "volumeSection").visible)
        verify(!findChild(page, "soundSelectionSection").visible)
        for (const name of ["audioSection", "menuBarSection", "notificationsSection", "tipsSection"])
            verify(findChild(page, name).visible, name)
        verify(!findChild(page, "alertsTip").isOptimal)
        flip(page, "soundToggle")
        verify(findChild(page, "volumeSection").visible)
        verify(findChild(page, "soundSelectionSection").visible)
    }

    function test_bothSoundSectionsLeaveTogetherUnderTheSpring() {
        const page = makePage()
        Motion.animationsEnabled = true
        const volume = findChild(page, "volumeSection")
        const selection = findChild(page, "soundSelectionSection")
        flip(page, "soundToggle")
        verify(volume.transitioning && selection.transitioning)
        tryVerify(() => !volume.visible && !selection.visible, 3000 * timeoutScale)
    }

    function test_theSectionsBelowGlideAsSoundGoesOffAndOn() {
        const page = makePage()
        const menuBar = findChild(page, "menuBarSection")
        const onAt = menuBar.y
        flip(page, "soundToggle")
        settle(page)
        const offAt = menuBar.y
        verify(offAt < onAt - 200, onAt + " to " + offAt)
        flip(page, "soundToggle")
        settle(page)
        compare(menuBar.y, onAt)

        Motion.animationsEnabled = true
        const blocks = [findChild(page, "volumeSection"), findChild(page, "soundSelectionSection")]
        for (const step of [{ to: offAt, what: "off" }, { to: onAt, what: "on" }]) {
            const from = menuBar.y
            const record = Checks.followY(menuBar, testCase.Window.window)
            flip(page, "soundToggle")
            tryVerify(() => !blocks.some(block => block.transitioning), 5000, step.what + ": at rest")
            settle(page)
            record.stop()
            compare(Checks.glideFault(record, from, step.to), "", step.what)
        }
    }

    function test_soundOffEndsTheChoosersPreviewsAndTheChooser() {
        const page = makePage()
        click(page, findChild(page, "tile_chime"))
        click(page, findChild(page, "previewButton"))
        compare(TestApp.audioPlays().length, 2)
        compare(findChild(page, "previewText").text, "Stop")
        const stops = TestApp.audioStops()

        // Silent at once, while the section fades out; back on before it has gone, no "Stop".
        Motion.animationsEnabled = true
        const selection = findChild(page, "soundSelectionSection")
        flip(page, "soundToggle")
        verify(selection.transitioning)
        verify(TestApp.audioStops() >= stops + 2, "the tile's and the header's players stopped")
        compare(findChild(page, "previewText").text, "Preview")
        flip(page, "soundToggle")
        compare(findChild(page, "previewText").text, "Preview")
        tryVerify(() => !selection.transitioning)

        // Off to the end: the chooser goes; on again, a new one.
        const picker = findChild(page, "soundPicker")
        Motion.animationsEnabled = false
        flip(page, "soundToggle")
        tryVerify(() => findChild(page, "soundPicker") === null)
        flip(page, "soundToggle")
        settle(page)
        const again = findChild(page, "soundPicker")
        verify(again !== null && again !== picker)
        verify(findChild(page, "tile_chime").isSelected)
        compare(TestApp.audioPlays().length, 2, "nothing played on its own")
    }

    function test_eachSwitchWritesItsKeyOnceThroughTheSettingsManager_data() {
        return [
            { tag: "sound", toggle: "soundToggle", key: "soundEnabled" },
            { tag: "system notifications", toggle: "systemNotificationsToggle", key: "showNotifications" },
            { tag: "menu-bar timer", toggle: "menuBarTimerToggle", key: "showTimerInMenuBar" },
            { tag: "menu-bar notifications", toggle: "menuBarNotificationsToggle", key: "showNotificationsInMenuBar" },
        ]
    }

    function test_eachSwitchWritesItsKeyOnceThroughTheSettingsManager(data) {
        const page = makePage()
        const settings = TestApp.statsManager.settingsManager
        spy.signalName = data.key + "Changed"
        spy.target = settings
        flip(page, data.toggle)
        compare(spy.count, 1)
        compare(TestApp.storedValue(data.key), false)
        compare(page.coordinator[data.key], false)
        verify(!findChild(page, data.toggle).isOn)
    }

    function test_eachNotificationFlagIsSavedAndSurvivesARestart_data() {
        return [
            { tag: "banners", toggle: "inAppBannersToggle", flag: "enableInAppBanners", key: "notification_banners" },
            { tag: "achievements", toggle: "achievementCelebrationsToggle", flag: "enableAchievementCelebrations", key: "notification_achievements" },
            { tag: "milestones", toggle: "milestoneProgressToggle", flag: "enableMilestoneNotifications", key: "notification_milestones" },
            { tag: "streaks", toggle: "streakRemindersToggle", flag: "enableStreakReminders", key: "notification_streaks" },
            { tag: "encouragement", toggle: "encouragementMessagesToggle", flag: "enableEncouragementMessages", key: "notification_encouragement" },
        ]
    }

    function test_eachNotificationFlagIsSavedAndSurvivesARestart(data) {
        const keys = ["notification_banners", "notification_milestones", "notification_achievements",
                      "notification_streaks", "notification_encouragement"]
        let page = makePage()
        spy.signalName = data.flag + "Changed"
        spy.target = TestApp.notificationService
        flip(page, data.toggle)
        compare(spy.count, 1)
        compare(TestApp.notificationService[data.flag], false)
        verify(!findChild(page, data.toggle).isOn)
        // The service stores all five at each save.
        for (const key of keys)
            compare(TestApp.storedValue(key), key !== data.key, key)

        spy.target = null
        page.destroy()
        wait(0)
        TestApp.rebuild()
        compare(TestApp.notificationService[data.flag], false)
        page = makePage()
        verify(!findChild(page, data.toggle).isOn)
        verify(findChild(page, "inAppBannersToggle").isOn === (data.flag !== "enableInAppBanners"))
    }

    function test_theVolumeSliderStoresAtEveryStepThroughBothCalls() {
        const page = makePage()
        const area = findChild(findChild(page, "volumeSlider"), "trackArea")
        bringIntoView(page, area)
        const y = area.height / 2
        mousePress(area, area.width * 0.5, y)
        for (const at of [0.257, 0.8]) {
            mouseMove(area, area.width * at, y)
            const volume = page.coordinator.soundVolume
            compare(TestApp.storedValue("soundVolume"), Math.trunc(volume))
            compare(TestApp.statsManager.settingsManager.soundVolume, Math.trunc(volume))
        }
        mouseRelease(area, area.width * 0.8, y)
        verify(!findChild(page, "volumeTip").isOptimal)
    }

    function test_theVolumeTipCountsThirtyToSeventyUnrounded_data() {
        return [
            { tag: "29.9", volume: 29.9, optimal: false },
            { tag: "30", volume: 30, optimal: true },
            { tag: "70", volume: 70, optimal: true },
            { tag: "70.1", volume: 70.1, optimal: false },
        ]
    }

    function test_theVolumeTipCountsThirtyToSeventyUnrounded(data) {
        const page = makePage()
        page.coordinator.updateSoundVolume(data.volume)
        const tip = findChild(page, "volumeTip")
        compare(tip.isOptimal, data.optimal)
        compare(findChild(tip, "badgeSymbol").name, data.optimal ? "checkmark" : "speaker.2")
    }

    function test_theAlertAndMenuBarTipsFollowTheirSwitches() {
        const page = makePage()
        flip(page, "systemNotificationsToggle")
        verify(!findChild(page, "alertsTip").isOptimal)
        flip(page, "systemNotificationsToggle")
        verify(findChild(page, "alertsTip").isOptimal)
        flip(page, "menuBarTimerToggle")
        verify(!findChild(page, "menuBarTip").isOptimal)
        verify(findChild(page, "alertsTip").isOptimal)
    }

    function test_theChooserSelectsThroughTheSettingsAndPreviewsTheTile() {
        TestApp.statsManager.updateSoundVolume(40)
        const page = makePage()
        const tile = findChild(page, "tile_bellLoud")
        click(page, tile)
        compare(TestApp.storedValue("selectedSound"), "bellLoud")
        compare(TestApp.statsManager.settingsManager.selectedSound, Model.SoundOption.bellLoud)
        verify(tile.isSelected)
        verify(!findChild(page, "tile_sparkle").isSelected)
        const plays = TestApp.audioPlays()
        compare(plays.length, 1)
        compare(plays[0].sound, Model.SoundOption.bellLoud)
        fuzzyCompare(plays[0].volume, 0.4, 1e-6)
        // Pressed in, and out again 0.1 s later.
        verify(tile.isPressed)
        TestApp.advance(0.1)
        verify(!tile.isPressed)

        // The header previews what is selected now.
        click(page, findChild(page, "previewButton"))
        compare(TestApp.audioPlays()[1].sound, Model.SoundOption.bellLoud)
    }
}

import QtQuick
import QtTest
import Vorela.Engine
import Vorela.Kit
import Vorela.Settings
import Vorela.TestHarness
import "../kit/helpers.js" as Helpers

TestCase {
    id: testCase
    name: "TimerSettingsView"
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
        TimerSettingsView {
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
            timerManager: TestApp.timerManager,
            statsManager: TestApp.statsManager,
        })
        settle(page)
        shownPage = page
        return page
    }

    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    // Scrolls the page so that `item` is on screen.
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

    function storedBytes(text) {
        const buffer = new ArrayBuffer(text.length)
        const view = new Uint8Array(buffer)
        for (let i = 0; i < text.length; ++i)
            view[i] = text.charCodeAt(i)
        return buffer
    }

    function test_aFreshInstallShowsTheDefaultsAndWritesNothing() {
        const page = makePage()
        compare(findChild(findChild(page, "focusPicker"), "valueText").text, "25 minutes")
        compare(findChild(findChild(page, "shortBreakPicker"), "valueText").text, "5 minutes")
        compare(findChild(findChild(page, "longBreakPicker"), "valueText").text, "15 minutes")
        verify(findChild(page, "autoStartToggle").isOn)
        verify(findChild(page, "soundToggle").isOn)
        verify(findChild(page, "audioSection").visible)
        compare(findChild(page, "volumeSlider").volume, 70)
        compare(findChild(findChild(page, "volumeSlider"), "percentText").text, "70%")
        for (const key of ["sessionConfiguration", "autoStartTimer", "soundEnabled", "soundVolume"])
            verify(!TestApp.hasStoredValue(key), key)
    }

    function test_aNewPresetReportsTwiceAndSetsTheIdleTimer() {
        const page = makePage()
        const picker = findChild(page, "focusPicker")
        click(page, findChild(picker, "expandButton"))
        spy.signalName = "valueChosen"
        spy.target = picker

        click(page, findChild(picker, "preset30"))
        compare(spy.count, 2)
        compare(spy.signalArguments[0][0], 30)
        compare(spy.signalArguments[1][0], 30)
        compare(TestApp.timerManager.focusDurationSeconds, 1800)
        compare(TestApp.timerManager.formattedTime, "30:00")
        compare(findChild(picker, "valueText").text, "30 minutes")
        verify(TestApp.hasStoredValue("sessionConfiguration"))

        // The preset already chosen reports once.
        spy.clear()
        click(page, findChild(picker, "preset30"))
        compare(spy.count, 1)
    }

    function test_eachPickerSetsItsOwnModeOnly_data() {
        return [
            { tag: "short break", picker: "shortBreakPicker", preset: "preset10", seconds: "shortBreakDurationSeconds", minutes: 10 },
            { tag: "long break", picker: "longBreakPicker", preset: "preset20", seconds: "longBreakDurationSeconds", minutes: 20 },
        ]
    }

    function test_eachPickerSetsItsOwnModeOnly(data) {
        const page = makePage()
        const picker = findChild(page, data.picker)
        click(page, findChild(picker, "expandButton"))
        click(page, findChild(picker, data.preset))
        compare(TestApp.timerManager[data.seconds], data.minutes * 60)
        compare(TestApp.timerManager.focusDurationSeconds, 1500)
        // The timer is in focus mode: what it shows waits for the break.
        compare(TestApp.timerManager.formattedTime, "25:00")
    }

    function test_aStoredLengthShowsWholeMinutesAndTheSliderStoresWholeOnes() {
        TestApp.setStoredValue("sessionConfiguration", storedBytes(
            '{"focusDuration":1510,"shortBreakDuration":300,"longBreakDuration":900,'
            + '"sessionsUntilLongBreak":4,"autoStartBreaks":false,"autoStartPomodoros":false}'))
        TestApp.rebuild()
        compare(TestApp.timerManager.focusDurationSeconds, 1510)
        const page = makePage()
        const picker = findChild(page, "focusPicker")
        compare(findChild(picker, "valueText").text, "25 minutes")

        click(page, findChild(picker, "expandButton"))
        const slider = findChild(picker, "slider")
        slider.forceActiveFocus()
        keyClick(Qt.Key_Right)
        compare(TestApp.timerManager.focusDurationSeconds, 1560)
        compare(findChild(picker, "valueText").text, "26 minutes")
    }

    function test_eachSwitchWritesItsKeyOnceThroughTheSettingsManager_data() {
        return [
            { tag: "auto-start", toggle: "autoStartToggle", key: "autoStartTimer" },
            { tag: "sound", toggle: "soundToggle", key: "soundEnabled" },
        ]
    }

    function test_eachSwitchWritesItsKeyOnceThroughTheSettingsManager(data) {
        const page = makePage()
        const settings = TestApp.statsManager.settingsManager
        spy.signalName = data.key + "Changed"
        spy.target = settings
        const toggle = findChild(page, data.toggle)

        click(page, findChild(toggle, "switch"))
        compare(spy.count, 1)
        compare(TestApp.storedValue(data.key), false)
        compare(settings[data.key], false)
        compare(page.coordinator[data.key], false)
        verify(!toggle.isOn)

        click(page, findChild(toggle, "switch"))
        compare(spy.count, 2)
        compare(TestApp.storedValue(data.key), true)
        verify(toggle.isOn)
    }

    function test_theSoundSwitchHidesAndShowsTheAudioSection() {
        const page = makePage()
        const audio = findChild(page, "audioSection")
        const sound = findChild(findChild(page, "soundToggle"), "switch")
        click(page, sound)
        verify(!audio.visible)
        for (const name of ["durationsSection", "automationSection", "tipsSection"])
            verify(findChild(page, name).visible, name)
        click(page, sound)
        verify(audio.visible)
        compare(audio.height, audio.implicitHeight)
    }

    function test_theAudioSectionLeavesAndReturnsUnderTheSpring() {
        const page = makePage()
        Motion.animationsEnabled = true
        const audio = findChild(page, "audioSection")
        const body = findChild(audio, "body")
        const tips = findChild(page, "tipsSection")
        const tipsAt = tips.y
        const sound = findChild(findChild(page, "soundToggle"), "switch")

        click(page, sound)
        // Still there, fading out and growing, while the tips move up.
        verify(audio.visible)
        verify(audio.transitioning)
        tryVerify(() => body.opacity < 1 && body.scale > 1)
        tryVerify(() => !audio.visible, 3000 * timeoutScale)
        tryVerify(() => tips.y < tipsAt)

        click(page, sound)
        verify(audio.visible)
        tryVerify(() => body.opacity > 0 && body.opacity < 1 && body.scale < 1)
        tryVerify(() => !audio.transitioning, 3000 * timeoutScale)
        compare(body.opacity, 1)
        compare(body.scale, 1)
        tryCompare(tips, "y", tipsAt)
    }

    function test_theVolumeSliderStoresAtEveryStepThroughBothCalls() {
        const page = makePage()
        const slider = findChild(page, "volumeSlider")
        const area = findChild(slider, "trackArea")
        bringIntoView(page, area)
        const settings = TestApp.statsManager.settingsManager
        spy.signalName = "soundVolumeChanged"
        spy.target = settings
        const y = area.height / 2

        mousePress(area, area.width * 0.2, y)
        const steps = [0.409, 0.709, 0.95]
        for (let i = 0; i < steps.length; ++i) {
            mouseMove(area, area.width * steps[i], y)
            const volume = page.coordinator.soundVolume
            fuzzyCompare(volume, steps[i] * 100, 1)
            verify(volume !== Math.trunc(volume), "the mirror keeps the unrounded value")
            compare(TestApp.storedValue("soundVolume"), Math.trunc(volume))
            compare(settings.soundVolume, Math.trunc(volume))
            compare(spy.count, i + 2) // the press was a step too
            compare(slider.volume, volume)
        }
        mouseRelease(area, area.width * 0.95, y)
        compare(spy.count, steps.length + 1)
    }
}

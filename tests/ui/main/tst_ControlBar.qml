import QtQuick
import QtTest
import Vorela.Kit
import Vorela.Main
import Vorela.Engine
import Vorela.TestHarness
import "../kit/helpers.js" as Helpers

// The control bar on the application's objects: its buttons' symbols, highlights, actions and
// places.
TestCase {
    id: testCase
    name: "ControlBar"
    width: 1400
    height: 200
    visible: true
    when: windowShown

    MainWindowController {
        id: testController
        windowManager: TestApp.windowManager
        navigationManager: TestApp.navigationManager
        timerManager: TestApp.timerManager
        appModeManager: TestApp.appModeManager
    }

    Component {
        id: barComponent
        ControlBar {
            controller: testController
            timerManager: TestApp.timerManager
            appModeManager: TestApp.appModeManager
            windowManager: TestApp.windowManager
            navigationManager: TestApp.navigationManager
        }
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }

    // The bar as the full layout places it: padded by max(40, 0.05·W) on each side.
    function makeBar(w) {
        w = w || 1000
        const padding = Math.max(40, 0.05 * w)
        const bar = createTemporaryObject(barComponent, testCase, { w: w, x: padding, width: w - 2 * padding })
        verify(bar)
        return bar
    }

    function button(bar, name) {
        const found = findChild(bar, name)
        verify(found, name)
        return found
    }

    function symbolOf(button) {
        return findChild(button, "barButtonSymbol")
    }

    function circleOf(button) {
        return findChild(button, "barButtonCircle")
    }

    function verifyLook(button, active, modeColor) {
        compare(button.active, active)
        if (active) {
            verify(Helpers.sameColor(symbolOf(button).color, modeColor))
            verify(Helpers.sameColor(circleOf(button).color, KitHelpers.withOpacity(modeColor, 0.15)))
            compare(button.scale, 1.05)
        } else {
            verify(Helpers.sameColor(symbolOf(button).color, KitHelpers.withOpacity("white", 0.6)))
            compare(circleOf(button).color.a, 0)
            compare(button.scale, 1)
        }
    }

    function init() {
        TestApp.reset()
        failOnWarning(/.*/)
    }

    function test_theButtonsAtRest() {
        const bar = makeBar()
        const focus = MainRules.modeColor(Model.TimerMode.focus)
        const expected = [
            ["soundButton", "bell", false],
            ["clockModeButton", "house.fill", false],
            ["timerModeButton", "timer", true],
            ["compactButton", "rectangle.compress.vertical", false],
            ["pinButton", "pin", false],
            ["settingsButton", "gearshape", false],
        ]
        for (const [name, symbol, active] of expected) {
            const b = button(bar, name)
            compare(symbolOf(b).name, symbol, name)
            verifyLook(b, active, focus)
        }
    }

    function test_thePinShowsWhetherTheWindowStaysOnTop() {
        const bar = makeBar()
        const pin = button(bar, "pinButton")
        TestApp.windowManager.isAlwaysOnTop = true
        compare(symbolOf(pin).name, "pin.fill")
        verifyLook(pin, true, MainRules.modeColor(Model.TimerMode.focus))
        // On, the font's filled pin; off, its outline.
        verify(findChild(symbolOf(pin), "symbolGlyph").visible)
        tryVerify(() => findChild(symbolOf(pin), "symbolPainter") === null)
        TestApp.windowManager.isAlwaysOnTop = false
        compare(symbolOf(pin).name, "pin")
        verifyLook(pin, false)
        verify(!findChild(symbolOf(pin), "symbolGlyph").visible)
        tryVerify(() => findChild(symbolOf(pin), "symbolPainter") !== null)
        compare(findChild(symbolOf(pin), "symbolPainter").name, "pin")
    }

    function test_highlightsTakeTheTimersColourInClockMode_data() {
        return [
            { tag: "focus", mode: Model.TimerMode.focus },
            { tag: "short break", mode: Model.TimerMode.shortBreak },
            { tag: "long break", mode: Model.TimerMode.longBreak },
        ]
    }

    function test_highlightsTakeTheTimersColourInClockMode(data) {
        const bar = makeBar()
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        TestApp.timerManager.setMode(data.mode)
        verifyLook(button(bar, "clockModeButton"), true, MainRules.modeColor(data.mode))
        verifyLook(button(bar, "timerModeButton"), false)
    }

    function test_theSettingsButtonLightsOnTheSettingsPage() {
        const bar = makeBar()
        TestApp.navigationManager.navigate(Model.AppPage.settings, false)
        verifyLook(button(bar, "settingsButton"), true, MainRules.modeColor(Model.TimerMode.focus))
    }

    function test_theSoundButtonAsksForTheSheet() {
        const bar = makeBar()
        const spy = createTemporaryObject(signalSpy, testCase, { target: bar, signalName: "soundPickerRequested" })
        mouseClick(button(bar, "soundButton"))
        compare(spy.count, 1)
    }

    function test_theFaceButtonsStoreTheAppMode() {
        const bar = makeBar()
        mouseClick(button(bar, "clockModeButton"))
        compare(TestApp.appModeManager.currentMode, Model.AppMode.clock)
        compare(TestApp.storedValue("appMode"), "clock")
        verifyLook(button(bar, "clockModeButton"), true, MainRules.modeColor(Model.TimerMode.focus))
        mouseClick(button(bar, "timerModeButton"))
        compare(TestApp.appModeManager.currentMode, Model.AppMode.pomodoro)
        compare(TestApp.storedValue("appMode"), "pomodoro")
    }

    function test_theWindowButtonsFlipTheirFlagOnce_data() {
        return [
            { tag: "compact", button: "compactButton", flag: "isCompact" },
            { tag: "pin", button: "pinButton", flag: "isAlwaysOnTop" },
        ]
    }

    function test_theWindowButtonsFlipTheirFlagOnce(data) {
        const bar = makeBar()
        const other = data.flag === "isCompact" ? "isAlwaysOnTop" : "isCompact"
        const spy = createTemporaryObject(signalSpy, testCase,
                                          { target: TestApp.windowManager, signalName: data.flag + "Changed" })
        mouseClick(button(bar, data.button))
        compare(spy.count, 1)
        verify(TestApp.windowManager[data.flag])
        verify(!TestApp.windowManager[other])
        mouseClick(button(bar, data.button))
        compare(spy.count, 2)
        verify(!TestApp.windowManager[data.flag])
    }

    function test_theGearOpensTheSettingsPage() {
        const bar = makeBar()
        mouseClick(button(bar, "settingsButton"))
        compare(TestApp.navigationManager.currentPage, Model.AppPage.settings)
    }

    // Left frame max(60, 0.08·W) leading, right frame max(120, 0.15·W) trailing, the face buttons
    // centred between two spacers that share the rest with their frame; the stack's spacing 8.
    function test_placesAndSizes_data() {
        return [
            { tag: "900", w: 900, side: 44, symbol: 18, faceSpacing: 36, windowSpacing: 18 },
            { tag: "1400", w: 1400, side: 63, symbol: 28, faceSpacing: 56, windowSpacing: 28 },
        ]
    }

    function test_placesAndSizes(data) {
        const bar = makeBar(data.w)
        const barWidth = bar.width
        compare(bar.height, data.side)

        // Where the layout put it; a highlighted button is drawn scaled about its centre.
        function left(name) {
            const b = button(bar, name)
            return b.parent.mapToItem(bar, b.x, b.y).x
        }
        for (const name of ["soundButton", "clockModeButton", "timerModeButton", "compactButton", "pinButton", "settingsButton"]) {
            compare(button(bar, name).width, data.side, name)
            compare(button(bar, name).height, data.side, name)
            compare(symbolOf(button(bar, name)).size, data.symbol, name)
        }
        compare(left("soundButton"), 0)
        // The right group ends at the bar's end.
        fuzzyCompare(left("settingsButton") + data.side, barWidth, 0.001)
        fuzzyCompare(left("settingsButton") - left("pinButton"), data.side + data.windowSpacing, 0.001)
        fuzzyCompare(left("pinButton") - left("compactButton"), data.side + data.windowSpacing, 0.001)
        // The face buttons centred in the middle third of what the frames leave.
        const leftFrame = Math.max(60, 0.08 * data.w)
        const rightFrame = Math.max(120, 0.15 * data.w)
        const share = (barWidth - leftFrame - rightFrame - 32) / 3
        const centre = leftFrame + 16 + share + share / 2
        fuzzyCompare(left("timerModeButton") - left("clockModeButton"), data.side + data.faceSpacing, 0.001)
        fuzzyCompare((left("clockModeButton") + left("timerModeButton") + data.side) / 2, centre, 0.001)
    }
}

import QtQuick
import QtTest
import Vorela.Kit
import Vorela.Main
import Vorela.Engine
import Vorela.TestHarness
import "../kit/helpers.js" as Helpers

// The compact panel per app mode and timer state.
TestCase {
    id: testCase
    name: "CompactView"
    width: 600
    height: 400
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
        id: compactComponent
        CompactView {
            controller: testController
            timerManager: TestApp.timerManager
            appModeManager: TestApp.appModeManager
            windowManager: TestApp.windowManager
        }
    }

    function makeView(width, height) {
        width = width || 400
        height = height || 250
        const view = createTemporaryObject(compactComponent, testCase,
                                           { w: width, h: height, width: width, height: height })
        verify(view)
        return view
    }

    function capsuleState(view) {
        const capsule = findChild(view, "startPauseCapsule")
        return capsule ? [capsule.text, findChild(capsule, "capsuleSymbol").name] : null
    }

    function progressBar(view) {
        return findChild(view, "compactProgressBar").item
    }

    function init() {
        TestApp.reset()
        failOnWarning(/.*/)
    }

    function cleanup() {
        Motion.animationsEnabled = false
    }

    function test_idle() {
        const view = makeView()
        compare(findChild(view, "compactTime").text, "25:00")
        compare(capsuleState(view), ["Start", "play.fill"])
        verify(Helpers.sameColor(findChild(view, "capsuleFill").color, MainRules.modeColor(Model.TimerMode.focus)))
        compare(progressBar(view), null)
        verify(findChild(view, "sessionDots").visible)
    }

    function test_runningShowsTheBarGrowingFromTheLeadingEdge() {
        const view = makeView()
        TestApp.timerManager.toggleTimer()
        compare(capsuleState(view), ["Pause", "pause.fill"])
        // No progress before the first tick, so no bar yet.
        compare(progressBar(view), null)

        TestApp.advance(375)
        compare(findChild(view, "compactTime").text, "18:45")
        const bar = progressBar(view)
        verify(bar)
        compare(bar.width, view.width)
        compare(bar.height, 3)
        compare(bar.y, 0)
        fuzzyCompare(bar.transform[0].xScale, 0.25, 0.0001)
        compare(bar.transform[0].origin.x, 0)
        verify(Helpers.sameColor(bar.color, MainRules.modeColor(Model.TimerMode.focus)))

        TestApp.advance(375)
        fuzzyCompare(bar.transform[0].xScale, 0.5, 0.0001)
    }

    function test_pausedShowsStartWithoutABarAndTheCapsuleResumes() {
        const view = makeView()
        TestApp.timerManager.toggleTimer()
        TestApp.advance(10)
        TestApp.timerManager.toggleTimer()
        verify(TestApp.timerManager.isPaused)
        compare(capsuleState(view), ["Start", "play.fill"])
        compare(progressBar(view), null)

        mouseClick(findChild(view, "startPauseCapsule"))
        verify(TestApp.timerManager.isActive)
        verify(!TestApp.timerManager.isPaused)
        compare(capsuleState(view), ["Pause", "pause.fill"])
        verify(progressBar(view))
        compare(findChild(view, "compactTime").text, "24:50")
    }

    // A tick sets the time at once; a reset fades to the new one over the panel's 0.3 s.
    function test_aResetCrossFadesTheTime() {
        const view = makeView()
        Motion.animationsEnabled = true
        const time = findChild(view, "compactTime")
        compare(time.seconds, 0.3)
        mouseClick(findChild(view, "startPauseCapsule"))
        TestApp.advance(1)
        compare(time.text, "24:59")
        verify(!time.animating)
        TestApp.timerManager.resetTimer()
        compare(time.current.text, "25:00")
        verify(time.animating)
        tryVerify(() => !time.animating)
        compare(time.current.opacity, 1)
    }

    function test_theCapsuleStartsAPeriod() {
        const view = makeView()
        mouseClick(findChild(view, "startPauseCapsule"))
        verify(TestApp.timerManager.isActive)
    }

    function test_sessionDots_data() {
        return [
            { tag: "none", completed: 0, filled: 0 },
            { tag: "two", completed: 2, filled: 2 },
            { tag: "seven", completed: 7, filled: 4 },
        ]
    }

    function test_sessionDots(data) {
        const view = makeView()
        TestApp.timerManager.setMode(Model.TimerMode.shortBreak)
        TestApp.timerManager.sessionsCompleted = data.completed
        const filled = MainRules.modeColor(Model.TimerMode.shortBreak)
        const dim = KitHelpers.withOpacity(DesignTokens.textTertiary, 0.3)
        for (let i = 0; i < 4; ++i) {
            const dot = findChild(view, "sessionDot" + i)
            compare(dot.width, 4)
            compare(dot.height, 4)
            verify(Helpers.sameColor(dot.color, i < data.filled ? filled : dim), "dot " + i)
        }
        const dots = findChild(view, "sessionDots")
        compare(dots.mapToItem(view, 0, dots.height).y, view.height - 12)
    }

    function test_clockModeShowsTimeAndDateOnly() {
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        const view = makeView()
        TestApp.timerManager.toggleTimer()
        TestApp.advance(61)
        compare(findChild(view, "compactClockTime").text, "10:01")
        compare(findChild(view, "compactClockDate").text, TestApp.now().toLocaleDateString(Qt.locale(), "dddd, MMMM d"))
        compare(findChild(view, "compactTimer"), null)
        compare(findChild(view, "startPauseCapsule"), null)
        compare(progressBar(view), null)
        verify(!findChild(view, "sessionDots").visible)
    }

    function test_theCentreSitsMidwayBetweenBarAndDots() {
        const view = makeView(400, 250)
        const timer = findChild(view, "compactTimer")
        // Idle: nothing above, the dots and their margin below.
        fuzzyCompare(timer.mapToItem(view, 0, 0).y, (250 - 16 - timer.height) / 2, 0.001)
        fuzzyCompare(timer.mapToItem(view, 0, 0).x, (400 - timer.width) / 2, 0.001)
    }

    function test_fontSizesInTheSmallestPanel() {
        TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
        const view = makeView(320, 200)
        compare(findChild(view, "compactTime").font.pixelSize, 60)
        compare(findChild(view, "compactTime").font.weight, Font.Black)
        compare(findChild(view, "compactTime").font.family, DesignTokens.fontFamily)
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        compare(findChild(view, "compactClockTime").font.pixelSize, 48)
        compare(findChild(view, "compactClockDate").font.pixelSize, 12)
    }

    function test_fontSizesFollowTheWidthBelowTheirCaps() {
        // A narrower view than the window allows, to see the factors: 0.25·W, 0.2·W, 0.08·W.
        const view = makeView(100, 200)
        compare(findChild(view, "compactTime").font.pixelSize, 25)
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        compare(findChild(view, "compactClockTime").font.pixelSize, 20)
        compare(findChild(view, "compactClockDate").font.pixelSize, 8)
    }

    function test_theExpandButtonLeavesCompactMode() {
        TestApp.windowManager.isCompact = true
        const view = makeView()
        const expand = findChild(view, "expandButton")
        compare(expand.x, 20)
        compare(expand.y, 20)
        compare(expand.width, 28)
        mouseClick(expand)
        verify(!TestApp.windowManager.isCompact)
    }
}

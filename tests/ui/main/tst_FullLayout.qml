import QtQuick
import QtTest
import Vorela.Engine
import Vorela.Kit
import Vorela.Main
import Vorela.TestHarness
import "../kit/helpers.js" as Helpers

// The full layout on the application's objects, with a plain bar in its bottom row.
TestCase {
    id: testCase
    name: "FullLayout"
    width: 1000
    height: 750
    visible: true
    when: windowShown

    readonly property color focusColor: MainRules.modeColor(Model.TimerMode.focus)

    Component {
        id: barComponent
        Rectangle {
            objectName: "standInBar"
            implicitHeight: 44
            color: "transparent"
        }
    }

    Component {
        id: layoutComponent
        FullLayout {
            w: testCase.width
            h: testCase.height
            timerManager: TestApp.timerManager
            statsManager: TestApp.statsManager
            appModeManager: TestApp.appModeManager
            quotesManager: TestApp.quotesManager
            greetingManager: TestApp.greetingManager
            controlBar: barComponent
        }
    }

    Component {
        id: overlayComponent
        NotificationBannerOverlay { notificationService: TestApp.notificationService }
    }

    Component {
        id: quoteRowComponent
        QuoteRow { w: 1000 }
    }

    Component {
        id: unshownWindowComponent
        Window {
            property alias fading: fading
            visible: false
            width: 400
            height: 100
            FadingText {
                id: fading
                width: 400
                text: "first"
            }
        }
    }

    function init() {
        TestApp.reset()
        failOnWarning(/.*/)
    }

    function cleanup() {
        Motion.animationsEnabled = false
    }

    function makeLayout(properties) {
        const layout = createTemporaryObject(layoutComponent, testCase, properties || {})
        verify(layout)
        return layout
    }

    function part(layout, name) {
        const found = findChild(layout, name)
        verify(found, name)
        return found
    }

    function settings() {
        return TestApp.statsManager.settingsManager
    }

    // Focus periods of `minutes` each, run out on the real timer in virtual time.
    function recordFocusPeriods(count, minutes) {
        const timer = TestApp.timerManager
        timer.updateDuration(Model.TimerMode.focus, minutes)
        for (let i = 0; i < count; ++i) {
            timer.setMode(Model.TimerMode.focus)
            timer.toggleTimer()
            TestApp.advance(minutes * 60 + 1)
        }
        timer.setMode(Model.TimerMode.focus)
    }

    // A quote and a greeting that carry the user's name.
    function personalise(name) {
        TestApp.setStoredValue("QuotesManager.currentQuoteIndex", 10)
        TestApp.rebuild()
        const quotes = TestApp.quotesManager
        quotes.usePersonalization = true
        quotes.userName = name
        quotes.updateQuote(true)
        verify(quotes.currentQuote.indexOf(name) >= 0, quotes.currentQuote)
        TestApp.greetingManager.userName = name
        TestApp.greetingManager.updateGreeting(true)
        verify(TestApp.greetingManager.currentGreeting.indexOf(name) > 0)
    }

    // Where an item's top and bottom are, in the layout's coordinates.
    function span(layout, item) {
        const top = item.mapToItem(layout, 0, 0).y
        return { top: top, bottom: top + item.height * item.scale }
    }

    // A face is built the first time its mode is on and kept from then on.
    function test_theFaceOfTheModeThatIsOffIsBuiltWhenItsModeFirstComesOn_data() {
        return [
            { tag: "pomodoro first", mode: Model.AppMode.pomodoro, made: "timeText", later: "clockTime" },
            { tag: "clock first", mode: Model.AppMode.clock, made: "clockTime", later: "timeText" },
        ]
    }

    function test_theFaceOfTheModeThatIsOffIsBuiltWhenItsModeFirstComesOn(data) {
        const other = data.mode === Model.AppMode.pomodoro ? Model.AppMode.clock : Model.AppMode.pomodoro
        TestApp.appModeManager.currentMode = data.mode
        const layout = makeLayout()
        verify(findChild(layout, data.made))
        compare(findChild(layout, data.later), null)
        TestApp.appModeManager.currentMode = other
        const made = part(layout, data.later)
        TestApp.appModeManager.currentMode = data.mode
        compare(findChild(layout, data.later), made)
    }

    function test_partsShowByModeAndSwitches_data() {
        return [
            { tag: "pomodoro", clock: false, quotes: true, greetings: true, stats: true,
              quoteRow: true, pills: true, greeting: false, timer: true, clockFace: false, cards: false },
            { tag: "pomodoro without quotes", clock: false, quotes: false, greetings: true, stats: true,
              quoteRow: false, pills: true, greeting: false, timer: true, clockFace: false, cards: false },
            { tag: "pomodoro without greetings", clock: false, quotes: true, greetings: false, stats: false,
              quoteRow: true, pills: true, greeting: false, timer: true, clockFace: false, cards: false },
            { tag: "clock", clock: true, quotes: true, greetings: true, stats: true,
              quoteRow: false, pills: false, greeting: true, timer: false, clockFace: true, cards: true },
            { tag: "clock with nothing to show", clock: true, quotes: true, greetings: true, stats: false,
              quoteRow: false, pills: false, greeting: true, timer: false, clockFace: true, cards: false },
            { tag: "clock without greetings", clock: true, quotes: false, greetings: false, stats: true,
              quoteRow: false, pills: false, greeting: false, timer: false, clockFace: true, cards: false },
        ]
    }

    function test_partsShowByModeAndSwitches(data) {
        if (data.stats)
            recordFocusPeriods(1, 1)
        settings().showQuotes = data.quotes
        settings().showGreetings = data.greetings
        TestApp.greetingManager.updateGreeting(true)
        compare(TestApp.greetingManager.currentGreeting.length > 0, data.greetings)
        TestApp.appModeManager.currentMode = data.clock ? Model.AppMode.clock : Model.AppMode.pomodoro

        const layout = makeLayout()
        compare(part(layout, "quoteRow").visible, data.quoteRow, "quote row")
        if (data.quoteRow) {
            compare(part(layout, "quoteText").text, "\"" + TestApp.quotesManager.currentQuote + "\"")
            verify(part(layout, "quoteText").visible)
        }
        compare(part(layout, "modePills").visible, data.pills, "pills")
        compare(part(layout, "greetingText").visible, data.greeting, "greeting")
        if (data.greeting)
            compare(part(layout, "greetingLabel").text, TestApp.greetingManager.currentGreeting)
        compare(part(layout, "timerFace").visible, data.timer, "timer face")
        compare(part(layout, "clockFace").visible, data.clockFace, "clock face")
        // Not built at all while the clock face has never been on.
        const cards = findChild(layout, "clockStats")
        compare(cards !== null && cards.visible, data.cards, "cards")
        verify(part(layout, "standInBar").visible)
    }

    // The quotes never publish an empty quote; the row is built for one all the same.
    function test_anEmptyQuoteLeavesOnlyTheRowsSpacer() {
        const row = createTemporaryObject(quoteRowComponent, testCase, { quote: "" })
        compare(row.implicitHeight, 0)
        verify(!findChild(row, "quoteText").visible)
        row.quote = "Begin."
        verify(row.implicitHeight > 0)
        const label = findChild(row, "quoteText")
        compare(label.text, "\"Begin.\"")
        // A short quote sits in the middle of its box of 0.35·W at the trailing padding.
        const centre = label.mapToItem(row, label.width / 2, 0).x
        fuzzyCompare(centre, 1000 - 40 - 350 / 2, 1)
    }

    // The centre stack has no side padding: a long greeting wraps at the window's width, not
    // at the bar's.
    function test_aLongGreetingWrapsAtTheWindowsWidth() {
        personalise("Al Bo Cy Di Ed Fa Gu Hi Io Jo Ka Lu Mo Ni Ob Pa Qu Ro Su Ti Ul Vo Wu Xe Yo Za Ab Be Ci Do Eg Fi Go Ha Ik Ju")
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        const layout = makeLayout({ w: 1000, h: 750 })
        const label = part(layout, "greetingLabel")
        verify(label.currentText.lineCount > 1, "the greeting fits on one line")
        verify(label.width <= 1000, label.width)
        const barSide = Sizing.atLeast(40, 0.05, 1000)
        verify(label.width > 1000 - 2 * barSide, label.width + " wraps inside the bar's padding")
    }

    function test_aSwitchOfAppModeExchangesTheFaces() {
        const layout = makeLayout()
        verify(part(layout, "timerFace").visible)
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        verify(!part(layout, "timerFace").visible)
        verify(!part(layout, "modePills").visible)
        verify(!part(layout, "quoteRow").visible)
        verify(part(layout, "clockFace").visible)
        TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
        verify(part(layout, "timerFace").visible)
        verify(!part(layout, "clockFace").visible)
    }

    // A period that runs on in clock mode does not redraw the hidden face at every tick; the
    // face shows the time it has come to when it is back.
    function test_aHiddenTimerFaceSkipsTheTicks() {
        const layout = makeLayout()
        const time = part(layout, "timeText")
        const ring = part(layout, "timerRing")
        TestApp.timerManager.toggleTimer()
        TestApp.advance(2)
        compare(time.text, "24:58")
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        TestApp.advance(148)
        compare(time.text, "24:58")
        fuzzyCompare(ring.progress, 2 / 1500, 1e-9)
        TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
        compare(time.text, "22:30")
        fuzzyCompare(ring.progress, 0.1, 1e-9)
    }

    function test_aHiddenGreetingSkipsItsChanges() {
        const layout = makeLayout()
        const label = part(layout, "greetingLabel")
        const before = label.text
        TestApp.greetingManager.userName = "Ada"
        TestApp.greetingManager.updateGreeting(true)
        verify(TestApp.greetingManager.currentGreeting.indexOf("Ada") > 0)
        compare(label.text, before)
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        compare(label.text, TestApp.greetingManager.currentGreeting)
    }

    // Under the root's ease the timer face shrinks out while the clock face grows in, and both
    // are gone or settled when it ends.
    function test_theFacesScaleAndFadeThroughTheExchange() {
        const layout = makeLayout()
        const timerFace = part(layout, "timerFace")
        const clockFace = part(layout, "clockFace")
        Motion.animationsEnabled = true
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        tryVerify(() => timerFace.scale < 0.95 && timerFace.scale > 0.8 && clockFace.visible
                  && clockFace.scale < 1 && clockFace.scale >= 0.8, 1000 * timeoutScale)
        verify(timerFace.opacity < 1 && clockFace.opacity < 1)
        tryVerify(() => !timerFace.visible && clockFace.scale === 1 && clockFace.opacity === 1, 2000 * timeoutScale)

        TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
        tryVerify(() => timerFace.visible && timerFace.scale > 1 && clockFace.scale > 1, 1000 * timeoutScale)
        tryVerify(() => !clockFace.visible && timerFace.scale === 1, 2000 * timeoutScale)
    }

    function test_pillsShowTheTimersModeAndSetIt() {
        const layout = makeLayout()
        const focus = part(layout, "pill_FOCUS")
        const shortBreak = part(layout, "pill_SHORT BREAK")
        const longBreak = part(layout, "pill_LONG BREAK")
        compare(findChild(focus, "pillLabel").text, "FOCUS")
        compare(findChild(focus, "pillFill").color, focusColor)
        compare(findChild(focus, "pillLabel").color, Qt.rgba(1, 1, 1, 1))
        compare(focus.scale, 1)
        compare(findChild(shortBreak, "pillFill").color, Qt.rgba(1, 1, 1, 0.08))
        compare(findChild(shortBreak, "pillLabel").color, Qt.rgba(1, 1, 1, 0.6))
        compare(shortBreak.scale, 0.95)
        // In their order, left to right.
        verify(focus.mapToItem(layout, 0, 0).x < shortBreak.mapToItem(layout, 0, 0).x)
        verify(shortBreak.mapToItem(layout, 0, 0).x < longBreak.mapToItem(layout, 0, 0).x)

        mouseClick(longBreak)
        compare(TestApp.timerManager.currentMode, Model.TimerMode.longBreak)
        compare(findChild(longBreak, "pillFill").color, MainRules.modeColor(Model.TimerMode.longBreak))
        compare(longBreak.scale, 1)
        compare(focus.scale, 0.95)
        compare(part(layout, "timerRing").color, MainRules.modeColor(Model.TimerMode.longBreak))
        compare(part(layout, "timeText").text, "15:00")
    }

    function test_aTapOnTheSelectedPillStartsTheModeAfresh() {
        const layout = makeLayout()
        const timer = TestApp.timerManager
        timer.toggleTimer()
        TestApp.advance(10)
        compare(part(layout, "timeText").text, "24:50")
        mouseClick(part(layout, "pill_FOCUS"))
        compare(timer.currentMode, Model.TimerMode.focus)
        verify(!timer.isActive)
        compare(part(layout, "timeText").text, "25:00")
        compare(part(layout, "playPauseButton").symbol, "play.fill")
    }

    function test_theControlsRunTheTimer() {
        const layout = makeLayout()
        const timer = TestApp.timerManager
        const play = part(layout, "playPauseButton")
        const time = part(layout, "timeText")
        compare(play.symbol, "play.fill")
        compare(findChild(play, "controlSymbol").color, Qt.rgba(0, 0, 0, 1))
        compare(findChild(play, "controlDisc").color, Qt.rgba(1, 1, 1, 1))
        compare(findChild(part(layout, "resetButton"), "controlDisc").color, Qt.rgba(1, 1, 1, 0.08))
        compare(part(layout, "resetButton").symbol, "arrow.clockwise")
        compare(part(layout, "skipButton").symbol, "forward.fill")

        mouseClick(play)
        verify(timer.isActive)
        compare(play.symbol, "pause.fill")
        TestApp.advance(3)
        compare(time.text, "24:57")

        mouseClick(play)
        verify(timer.isPaused)
        compare(play.symbol, "play.fill")
        TestApp.advance(5)
        compare(time.text, "24:57")

        mouseClick(part(layout, "resetButton"))
        compare(time.text, "25:00")
        verify(!timer.isActive)
        compare(play.symbol, "play.fill")

        mouseClick(part(layout, "skipButton"))
        compare(timer.currentMode, Model.TimerMode.shortBreak)
        compare(time.text, "5:00")
        compare(part(layout, "pill_SHORT BREAK").scale, 1)
    }

    function test_theRingFollowsTheProgress() {
        const layout = makeLayout()
        const ring = part(layout, "timerRing")
        compare(ring.progress, 0)
        compare(ring.color, focusColor)
        TestApp.timerManager.toggleTimer()
        TestApp.advance(150)
        fuzzyCompare(ring.progress, 0.1, 1e-9)
        TestApp.advance(600)
        fuzzyCompare(ring.progress, 0.5, 1e-9)
        mouseClick(part(layout, "resetButton"))
        compare(ring.progress, 0)
    }

    function test_theWorkedSizes_data() {
        return [
            { tag: "W 800", w: 800, ring: 240, line: 6, time: 88, control: 56, pill: 14 },
            { tag: "W 1500", w: 1500, ring: 420, line: 9, time: 120, control: 90, pill: 24 },
        ]
    }

    // A window tall enough that nothing has to give way.
    function test_theWorkedSizes(data) {
        const layout = makeLayout({ w: data.w, h: 1400 })
        const ring = part(layout, "timerRing")
        compare(ring.width, data.ring)
        compare(ring.diameter, data.ring)
        compare(ring.lineWidth, data.line)
        // The time takes the layout's size where it fits inside the track, and shrinks to fit
        // where Inter's wider figures would run over it.
        const time = part(layout, "timeText")
        verify(time.font.pixelSize <= data.time, time.font.pixelSize + " over " + data.time)
        const inner = ring.diameter / 2 - ring.lineWidth
        verify(Math.hypot(time.contentWidth / 2, time.font.pixelSize * 0.73 / 2) <= inner,
               "the time's box reaches past the track")
        verify(time.font.pixelSize >= 0.6 * data.time)
        compare(part(layout, "playPauseButton").width, data.control)
        compare(part(layout, "playPauseButton").height, data.control)
        compare(part(layout, "resetButton").width, data.control)
        compare(findChild(part(layout, "pill_FOCUS"), "pillLabel").font.pixelSize, data.pill)
    }

    function test_theStackFitsBetweenTheQuoteAndTheBar_data() {
        return [
            { tag: "pomodoro 900x620", w: 900, h: 620, clock: false, yields: true },
            { tag: "pomodoro 1000x750", w: 1000, h: 750, clock: false, yields: false },
            { tag: "pomodoro 1400x950", w: 1400, h: 950, clock: false, yields: false },
            { tag: "clock 900x620", w: 900, h: 620, clock: true, yields: false },
            { tag: "clock 900x520", w: 900, h: 520, clock: true, yields: true },
        ]
    }

    // The smallest full window cannot hold the ring at its width: the ring, and the time over
    // it, give way; nothing runs into the quote row or the bar.
    function test_theStackFitsBetweenTheQuoteAndTheBar(data) {
        // A quote on two lines, a greeting and the cards.
        personalise("Alexandria Konstantinopoulou-Wetherington")
        recordFocusPeriods(1, 1)
        TestApp.appModeManager.currentMode = data.clock ? Model.AppMode.clock : Model.AppMode.pomodoro
        const layout = makeLayout({ w: data.w, h: data.h })
        // The stacks place their items when a frame is made.
        waitForRendering(layout)
        const bar = span(layout, part(layout, "standInBar"))
        if (data.clock) {
            const greeting = span(layout, part(layout, "greetingText"))
            const face = span(layout, part(layout, "clockFace"))
            verify(greeting.top >= 0)
            verify(greeting.bottom <= face.top)
            verify(face.bottom <= bar.top, face.bottom + " over the bar at " + bar.top)
            verify(part(layout, "clockStats").visible)
            const time = part(layout, "clockTime")
            compare(time.font.pixelSize < Sizing.capped(60, 200, 0.2, data.w), data.yields)
            return
        }
        const quote = span(layout, part(layout, "quoteRow"))
        const pills = span(layout, part(layout, "modePills"))
        const face = span(layout, part(layout, "timerFace"))
        verify(part(layout, "quoteText").currentText.lineCount > 1 || data.w > 1200)
        verify(quote.bottom <= pills.top, "pills at " + pills.top + " under the quote down to " + quote.bottom)
        verify(pills.bottom <= face.top)
        verify(face.bottom <= bar.top, face.bottom + " over the bar at " + bar.top)

        const ring = part(layout, "timerRing")
        const wanted = Sizing.atLeast(240, 0.28, data.w)
        compare(ring.diameter < wanted, data.yields)
        compare(ring.width, wanted)
        if (data.yields) {
            verify(ring.diameter >= wanted / 2)
            // The time shrinks with the ring.
            verify(part(layout, "timeText").font.pixelSize < Sizing.capped(72, 120, 0.11, data.w))
        }
    }

    function test_theControlsKeepBelowTheBannerAndTheRingKeepsItsSize_data() {
        const sizes = [[1000, 605], [1000, 680], [1000, 750], [1100, 700], [1200, 850], [1400, 950], [1600, 1000]]
        const rows = []
        for (const quotes of [true, false]) {
            for (const [w, h] of sizes)
                rows.push({ tag: w + "x" + h + (quotes ? " with a long quote" : " without quotes"), w: w, h: h, quotes: quotes })
        }
        return rows
    }

    // From the smallest full window up, the pills lie below the lowest a banner card reaches,
    // a message on two lines included, and the ring is as large as without that rule.
    function test_theControlsKeepBelowTheBannerAndTheRingKeepsItsSize(data) {
        personalise("Alexandria Konstantinopoulou-Wetherington")
        settings().showQuotes = data.quotes
        const overlay = createTemporaryObject(overlayComponent, testCase, { width: data.w, height: data.h })
        verify(overlay.cardsBottom > 90)
        const unruled = makeLayout({ w: data.w, h: data.h })
        const layout = makeLayout({ w: data.w, h: data.h, bannerClearance: overlay.cardsBottom })
        waitForRendering(layout)

        const pills = span(layout, part(layout, "modePills"))
        verify(pills.top >= overlay.cardsBottom - 1e-6, "pills at " + pills.top + " under a card down to " + overlay.cardsBottom)
        const ring = part(layout, "timerRing")
        verify(ring.diameter >= part(unruled, "timerRing").diameter - 1e-6,
               "ring " + ring.diameter + " smaller than " + part(unruled, "timerRing").diameter)
        const face = span(layout, part(layout, "timerFace"))
        const bar = span(layout, part(layout, "standInBar"))
        verify(pills.bottom <= face.top)
        verify(face.bottom <= bar.top + 1e-6, face.bottom + " over the bar at " + bar.top)
        if (data.quotes)
            verify(span(layout, part(layout, "quoteRow")).bottom <= pills.top)

        // The tallest card there is: its message on two lines.
        TestApp.showBanner(Model.NotificationBannerType.sessionComplete, "Focus Complete! 🎯",
                           "A message long enough to take two lines on the banner card. ".repeat(8),
                           "Start Break", "start_next_session")
        TestApp.settle()
        const card = overlay.card
        verify(card)
        tryVerify(() => !Helpers.polishPending(testCase, card), 2000, "card laid out")
        compare(findChild(card, "messageText").lineCount, 2)
        const cardBottom = card.mapToItem(testCase, 0, card.height).y
        fuzzyCompare(cardBottom, overlay.cardsBottom, 0.5)
        verify(cardBottom <= pills.top + 1e-6)
    }

    function test_theFiguresOfToday() {
        const layout = makeLayout()
        const cycles = findChild(part(layout, "cyclesItem"), "stripValue")
        const today = findChild(part(layout, "todayItem"), "stripValue")
        const streak = findChild(part(layout, "streakItem"), "stripValue")
        compare(today.text, "0")
        compare(streak.text, "0")
        compare(cycles.text, "0")
        const steps = [[3, "0"], [1, "1"], [3, "1"], [1, "2"]] // 3, 4, 7 and 8 periods
        let count = 0
        for (const [more, expected] of steps) {
            recordFocusPeriods(more, 1)
            count += more
            compare(today.text, String(count))
            compare(cycles.text, expected, count + " periods")
        }
        compare(streak.text, "1")
        compare(findChild(part(layout, "todayItem"), "stripLabel").text, "today")
        compare(findChild(part(layout, "streakItem"), "stripLabel").text, "streak")
        compare(findChild(part(layout, "cyclesItem"), "stripLabel").text, "cycles")

        TestApp.appModeManager.currentMode = Model.AppMode.clock
        compare(findChild(part(layout, "todayCard"), "cardValue").text, "8")
        compare(findChild(part(layout, "streakCard"), "cardValue").text, "1")
        compare(findChild(part(layout, "totalCard"), "cardValue").text, "0h")
    }

    // The strip's box eases when today's count widens it, not when the window resizes. A count
    // under 100 is narrower than its label. The strip's row lays itself out at the next polish,
    // so its width comes after what changed it.
    function test_theStripEasesOnlyWhenTodaysCountChanges() {
        recordFocusPeriods(99, 1)
        const layout = makeLayout()
        const strip = part(layout, "todayStrip")
        const box = part(layout, "stripBackground")
        Motion.animationsEnabled = true
        compare(box.width, strip.width)

        let before = strip.width
        layout.w = 1400
        tryVerify(() => strip.width > before + 50)
        compare(box.width, strip.width)

        before = strip.width
        recordFocusPeriods(1, 1)
        compare(findChild(part(layout, "todayItem"), "stripValue").text, "100")
        tryVerify(() => strip.width > before)
        verify(box.width < strip.width)
        tryVerify(() => box.width === strip.width, 3000 * timeoutScale)
    }

    function test_theCards() {
        recordFocusPeriods(1, 60)
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        const layout = makeLayout()
        const cards = [["todayCard", "TODAY", "1", "session"], ["streakCard", "STREAK", "1", "day"],
                       ["totalCard", "TOTAL", "1h", "focused"]]
        for (const [name, title, value, subtitle] of cards) {
            const card = part(layout, name)
            compare(findChild(card, "cardTitle").text, title)
            compare(findChild(card, "cardValue").text, value)
            compare(findChild(card, "cardSubtitle").text, subtitle)
        }
        recordFocusPeriods(1, 65)
        compare(findChild(part(layout, "totalCard"), "cardValue").text, "2h")
        compare(findChild(part(layout, "todayCard"), "cardValue").text, "2")
        compare(findChild(part(layout, "todayCard"), "cardSubtitle").text, "sessions")
        // Two periods on one day: still a streak of one day.
        compare(findChild(part(layout, "streakCard"), "cardSubtitle").text, "day")

        settings().showGreetings = false
        verify(!part(layout, "clockStats").visible)
    }

    // A completed period brings the cards, and a change of the statistics takes them away, at
    // once: nothing animates a reload of the statistics.
    function test_theCardsComeAndGoAtOnce() {
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        const layout = makeLayout()
        waitForRendering(layout)
        Motion.animationsEnabled = true
        const presence = part(layout, "statsPresence")
        verify(!presence.visible)
        recordFocusPeriods(1, 1)
        verify(part(layout, "clockStats").visible)
        compare(presence.phase, 0)
        compare(presence.opacity, 1)
        settings().showGreetings = false
        verify(!presence.visible)
        compare(presence.phase, 1)
    }

    function test_cardsNeedAPeriodTodayAStreakOrAnHour_data() {
        return [
            { tag: "59 minutes two days ago", minutes: 59, shows: false },
            { tag: "an hour two days ago", minutes: 60, shows: true },
        ]
    }

    function test_cardsNeedAPeriodTodayAStreakOrAnHour(data) {
        recordFocusPeriods(1, data.minutes)
        TestApp.setNow("2026-03-12T10:00:00")
        TestApp.statsManager.loadStats(Model.StatsPeriod.week)
        TestApp.settle()
        const stats = TestApp.statsManager
        compare(stats.todayFocusSessionCount, 0)
        compare(stats.summary.currentStreak, 0)
        compare(stats.summary.totalFocusTime, data.minutes)

        TestApp.appModeManager.currentMode = Model.AppMode.clock
        const layout = makeLayout()
        compare(part(layout, "clockStats").visible, data.shows)
        if (data.shows)
            compare(findChild(part(layout, "totalCard"), "cardValue").text, "1h")
    }

    function test_theClockReadsTheTimeOfDay_data() {
        return [
            { tag: "evening", now: "2026-03-10T21:05:00", time: "21:05" },
            { tag: "morning", now: "2026-03-10T09:05:00", time: "9:05" },
        ]
    }

    function test_theClockReadsTheTimeOfDay(data) {
        TestApp.setNow(data.now)
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        const layout = makeLayout()
        compare(part(layout, "clockTime").text, data.time)
        compare(part(layout, "clockDate").text, "Tuesday, March 10")
    }

    // The clock moves at each whole minute by itself, greetings or not, and only
    // while its face is shown.
    function test_theClockMovesOnlyWhileItShows() {
        settings().showGreetings = false
        TestApp.greetingManager.updateGreeting(true)
        TestApp.setNow("2026-03-10T21:05:30")
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        const layout = makeLayout()
        const time = part(layout, "clockTime")
        TestApp.advance(31)
        compare(time.text, "21:06")

        TestApp.appModeManager.currentMode = Model.AppMode.pomodoro
        TestApp.advance(120)
        compare(time.text, "21:06") // asleep while hidden
        TestApp.appModeManager.currentMode = Model.AppMode.clock
        compare(time.text, "21:08")
    }

    // A text set before its window first shows (the wiring at start does so) is the text the
    // window opens on; once shown, a change cross-fades.
    function test_aTextChangedBeforeItsWindowShowsDoesNotFade() {
        Motion.animationsEnabled = true
        const window = createTemporaryObject(unshownWindowComponent, testCase)
        const fading = window.fading
        fading.text = "second"
        compare(fading.currentText.text, "second")
        compare(fading.currentText.opacity, 1)

        window.visible = true
        fading.text = "third"
        compare(fading.currentText.text, "third")
        verify(fading.currentText.opacity < 1)
        tryVerify(() => fading.currentText.opacity === 1, 2000 * timeoutScale)
    }

    function test_quotesAndGreetingsShowMarkupAsTyped() {
        personalise("<b>x</b>")

        const layout = makeLayout()
        const quote = part(layout, "quoteText")
        compare(quote.currentText.textFormat, Text.PlainText)
        compare(quote.text, "\"" + TestApp.quotesManager.currentQuote + "\"")

        TestApp.appModeManager.currentMode = Model.AppMode.clock
        const greeting = part(layout, "greetingLabel")
        compare(greeting.currentText.text, TestApp.greetingManager.currentGreeting)
        compare(greeting.currentText.textFormat, Text.PlainText)
        // Drawn as typed: as wide as the markup's own characters, not the one bold letter.
        verify(greeting.currentText.implicitWidth > greeting.currentText.font.pixelSize * 3)
    }

    // A running period moves the ring and the time by a tick at a time: nothing eases in
    // between, so nothing is drawn between ticks. A reset is a change worth easing.
    function test_aRunningPeriodDoesNotAnimate() {
        const layout = makeLayout()
        Motion.animationsEnabled = true
        const ring = part(layout, "timerRing")
        const follower = part(layout, "ringFollower")
        TestApp.timerManager.toggleTimer()
        for (let second = 1; second <= 3; ++second) {
            TestApp.advance(1)
            verify(!follower.animating)
            fuzzyCompare(ring.progress, second / 1500, 1e-9)
        }
        compare(part(layout, "timeText").text, "24:57")
        verify(!part(layout, "timeText").animating)
        TestApp.advance(297)
        mouseClick(part(layout, "resetButton"))
        compare(part(layout, "timeText").text, "25:00")
        verify(follower.animating)
        tryVerify(() => !follower.animating && ring.progress === 0, 3000 * timeoutScale)
    }

    function test_aJumpOfTheTimeCrossFades_data() {
        return [
            { tag: "reset", act: layout => mouseClick(part(layout, "resetButton")), to: "25:00" },
            { tag: "skip", act: layout => mouseClick(part(layout, "skipButton")), to: "5:00" },
            { tag: "mode", act: layout => mouseClick(part(layout, "pill_LONG BREAK")), to: "15:00" },
            { tag: "period's end", act: () => TestApp.advance(21), to: "5:00" },
        ]
    }

    // The time that jumps fades from the old text to the new one; a tick is a plain change.
    function test_aJumpOfTheTimeCrossFades(data) {
        const layout = makeLayout()
        Motion.animationsEnabled = true
        const time = part(layout, "timeText")
        compare(time.seconds, 0.2)
        TestApp.timerManager.toggleTimer()
        TestApp.advance(1480)
        compare(time.text, "0:20")
        verify(!time.animating)
        data.act(layout)
        compare(time.text, data.to)
        compare(time.current.text, data.to)
        verify(time.animating)
        tryVerify(() => !time.animating)
        compare(time.current.opacity, 1)
        compare(time.current.text, data.to)
    }
}

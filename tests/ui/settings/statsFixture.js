.pragma library

// A small history for the statistics pages, recorded through the real timer in virtual time:
// completed focus periods on 20 January (only All Time holds it), 8, 9 and 10 March (the last
// one today), so Today has one, the week and the month three and All Time four. The clock ends
// at 2026-03-10 10:00 again. `focus` is Model.TimerMode.focus.
//
//             sessions  focus time  average  streak (current/best)
//   Today     1         25m         25m      1/1
//   This Week 3         1h 15m      25m      3/3
//   All Time  4         1h 55m      28m      3/3
//
// Unlocked then: "First Focus" (one period) and "Streak Starter" (three days in a row).
const figures = {
    day: { sessions: "1", focusTime: "25m", average: "Avg. Session: 25m", current: "1", best: "1", unit: "day", streak: "1 day streak" },
    week: { sessions: "3", focusTime: "1h 15m", average: "Avg. Session: 25m", current: "3", best: "3", unit: "days", streak: "3 day streak" },
    month: { sessions: "3", focusTime: "1h 15m", average: "Avg. Session: 25m", current: "3", best: "3", unit: "days", streak: "3 day streak" },
    all: { sessions: "4", focusTime: "1h 55m", average: "Avg. Session: 28m", current: "3", best: "3", unit: "days", streak: "3 day streak" },
}

// One completed focus period of `minutes`, started at the local time `start`.
function recordFocus(app, focus, start, minutes) {
    app.setNow(start)
    app.timerManager.setMode(focus)
    app.timerManager.updateDuration(focus, minutes)
    app.timerManager.toggleTimer()
    app.advance(minutes * 60 + 1)
}

function record(app, focus) {
    // Each period ends on its own; no break follows it.
    app.statsManager.settingsManager.autoStartTimer = false
    recordFocus(app, focus, "2026-01-20T09:00:00", 40)
    recordFocus(app, focus, "2026-03-08T09:00:00", 25)
    recordFocus(app, focus, "2026-03-09T09:00:00", 25)
    recordFocus(app, focus, "2026-03-10T08:00:00", 25)
    app.setNow("2026-03-10T10:00:00")
    app.advance(6) // the last banner goes, the statistics settle
}

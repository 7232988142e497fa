import QtQuick
import Vorela.Engine
import Vorela.Main

// The full window: from top to bottom the quote row (pomodoro mode, quotes on), a spacer, the
// centre stack, a spacer and the control bar the root hands in. The centre stack holds the mode
// pills and the timer face in pomodoro mode, the greeting and the clock face in clock mode.
//
// Each mode's parts are laid out as if that mode were on, so on a change of mode the parts of
// the mode that goes fade, scale and slide out where they stand while those of the other come
// in (the faces exchange in the same place). When the window is too short for the stack, the
// spacers give way down to the stack's own spacing, then the ring with its time (or the clock's
// time) shrinks as much as is still missing; nothing runs into the quote or the bar. The pills
// keep below the lowest a banner card reaches: the room for that comes from the spacer and the
// gaps below them, so the ring keeps its size.
Item {
    id: layout

    required property real w
    required property real h
    required property TimerManager timerManager
    required property StatsManager statsManager
    required property AppModeManager appModeManager
    required property QuotesManager quotesManager
    required property GreetingManager greetingManager
    property Component controlBar
    // How far down from the top a banner card may reach: no control lies higher.
    property real bannerClearance: 0

    readonly property bool pomodoro: appModeManager.currentMode === Model.AppMode.pomodoro
    readonly property bool showQuotes: statsManager.settingsManager.showQuotes
    readonly property bool showGreetings: statsManager.settingsManager.showGreetings
    // The clock's greeting takes room only when there is one to show.
    readonly property bool greetingWanted: showGreetings && greetingManager.currentGreeting.length > 0

    readonly property real seconds: 0.4
    readonly property real topSpacer: Sizing.atLeast(60, 0.08, h)
    readonly property real bottomSpacer: Sizing.atLeast(80, 0.12, h)
    readonly property real stackSpacing: Sizing.atLeast(32, 0.04, h)
    readonly property real quoteTop: Sizing.atLeast(24, 0.03, h)
    readonly property real barSide: Sizing.atLeast(40, 0.05, w)
    readonly property real barBottom: Sizing.atLeast(32, 0.04, h)
    readonly property real barTop: h - barBottom - bar.height
    // The least a gap of the timer's stack may shrink to, to keep the pills clear of a banner.
    readonly property real gapFloor: 8

    // Each face is made the first time its mode is on, and kept from then on: the face of the
    // mode that is off is not built before the window's first frame.
    property bool timerFaceMade: false
    property bool clockFaceMade: false
    function makeFace() {
        if (pomodoro)
            timerFaceMade = true
        else
            clockFaceMade = true
    }
    onPomodoroChanged: makeFace()
    Component.onCompleted: makeFace()
    readonly property TimerFace timerFace: timerLoader.item
    readonly property Item clockFace: clockLoader.item

    // Pomodoro mode's column.
    readonly property real pomodoroTop: showQuotes ? quoteTop + quoteRow.implicitHeight : 0
    // Three gaps: under the pills, under the ring, under the controls.
    readonly property columnFit pomodoroFit: timerFace
        ? Sizing.fitColumnBelow(barTop - pomodoroTop, pills.implicitHeight + 3 * stackSpacing + timerFace.partsHeight,
                                timerFace.ringWidth, timerFace.ringFloor, topSpacer, bottomSpacer, stackSpacing,
                                bannerClearance - pomodoroTop, 3, stackSpacing, gapFloor)
        : Sizing.fitColumnBelow(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)

    // Clock mode's column.
    readonly property real greetingHeight: greetingWanted ? greeting.implicitHeight + stackSpacing : 0
    readonly property columnFit clockFit: clockFace
        ? Sizing.fitColumn(barTop, greetingHeight + clockFace.fixedHeight,
                           clockFace.naturalTimeHeight, clockFace.timeFloor, topSpacer, bottomSpacer, stackSpacing)
        : Sizing.fitColumn(0, 0, 0, 0, 0, 0, 0)

    width: w
    height: h

    Presence {
        id: quotePresence
        objectName: "quoteRow"
        shown: layout.pomodoro && layout.showQuotes
        seconds: layout.seconds
        y: layout.quoteTop
        width: layout.w
        height: quoteRow.implicitHeight
        insertShift: -(y + height)
        removeShift: insertShift

        QuoteRow {
            id: quoteRow
            anchors.fill: parent
            quote: layout.quotesManager.currentQuote
            w: layout.w
        }
    }

    Presence {
        id: pillsPresence
        objectName: "modePills"
        shown: layout.pomodoro
        seconds: layout.seconds
        x: (layout.w - width) / 2
        y: layout.pomodoroTop + layout.pomodoroFit.top
        width: pills.implicitWidth
        height: pills.implicitHeight
        insertShift: -(y + height)
        removeShift: insertShift

        ModePills {
            id: pills
            timerManager: layout.timerManager
            w: layout.w
            h: layout.h
        }
    }

    Presence {
        id: timerPresence
        objectName: "timerFace"
        shown: layout.pomodoro
        seconds: layout.seconds
        insertScale: 1.2
        removeScale: 0.8
        x: (layout.w - width) / 2
        y: pillsPresence.y + pillsPresence.height + layout.pomodoroFit.gap
        width: timerLoader.implicitWidth
        height: timerLoader.implicitHeight

        Loader {
            id: timerLoader
            active: layout.timerFaceMade
            sourceComponent: TimerFace {
                timerManager: layout.timerManager
                statsManager: layout.statsManager
                w: layout.w
                h: layout.h
                spacing: layout.pomodoroFit.gap
                ringHeight: layout.pomodoroFit.flexible
            }
        }
    }

    // The greeting block is there while greetings are on; its text only in clock mode.
    Presence {
        id: greetingPresence
        objectName: "greetingBlock"
        shown: layout.greetingWanted
        seconds: layout.seconds
        insertScale: 0.00001
        removeScale: 0.00001
        x: (layout.w - width) / 2
        y: layout.clockFit.top
        width: greeting.implicitWidth
        height: greeting.implicitHeight

        Presence {
            anchors.fill: parent
            shown: !layout.pomodoro
            seconds: layout.seconds

            GreetingText {
                id: greeting
                objectName: "greetingText"
                anchors.fill: parent
                w: layout.w
                maximumWidth: layout.w
            }

            // The greeting changes by the minute. While its text is hidden (pomodoro mode) it is
            // not followed, so that a change nobody sees draws no frame; it catches up when the
            // clock shows.
            Binding {
                target: greeting
                property: "text"
                value: layout.greetingManager.currentGreeting
                when: !layout.pomodoro
                restoreMode: Binding.RestoreNone
            }
        }
    }

    Presence {
        id: clockPresence
        objectName: "clockFace"
        shown: !layout.pomodoro
        seconds: layout.seconds
        insertScale: 0.8
        removeScale: 1.2
        x: (layout.w - width) / 2
        y: layout.clockFit.top + layout.greetingHeight
        width: clockLoader.implicitWidth
        height: clockLoader.implicitHeight

        // Loaded by address, so that the face's files are compiled when it is first made.
        Loader {
            id: clockLoader
            active: layout.clockFaceMade
            Component.onCompleted: setSource(Qt.resolvedUrl("ClockFace.qml"), {
                statsManager: layout.statsManager,
                w: Qt.binding(() => layout.w),
                h: Qt.binding(() => layout.h),
                timeHeight: Qt.binding(() => layout.clockFit.flexible)
            })
        }
    }

    Loader {
        id: bar
        objectName: "controlBar"
        x: layout.barSide
        y: layout.barTop
        width: Math.max(0, layout.w - 2 * layout.barSide)
        sourceComponent: layout.controlBar
    }
}

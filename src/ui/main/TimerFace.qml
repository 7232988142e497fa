import QtQuick
import Vorela.Kit
import Vorela.Engine
import Vorela.Main

// The pomodoro face: the ring with the time over it, the three controls and today's strip.
// The ring's frame is `ringHeight` high, which the layout may make less than the ring's width
// when the window is short; the ring is then drawn at that smaller diameter, and the time
// shrinks with it to stay inside the ring.
Column {
    id: face

    required property TimerManager timerManager
    required property StatsManager statsManager
    property real w
    property real h
    readonly property real ringWidth: Sizing.atLeast(240, 0.28, w)
    property real ringHeight: ringWidth
    readonly property real ringFloor: ringWidth / 2
    // The time's size and spacing as the layout gives them, before it is fitted to the ring.
    readonly property real timeSize: Sizing.capped(72, 120, 0.11, w)
    readonly property real timeSpacing: Sizing.atLeast(3, 0.004, w)

    // The face's height without the ring's frame and the gaps, for the layout that sizes both.
    readonly property real partsHeight: controls.implicitHeight + strip.implicitHeight

    spacing: Sizing.atLeast(32, 0.04, h)

    Item {
        id: ringFrame
        objectName: "ringFrame"
        anchors.horizontalCenter: parent.horizontalCenter
        width: face.ringWidth
        height: face.ringHeight

        ProgressFollower {
            id: follower
            objectName: "ringFollower"
            target: face.timerManager.progress
            extent: ring.arcLength
            regularStep: 1 / Math.max(1, face.timerManager.totalDuration)
        }

        // While the face is hidden (clock mode) the running period's ticks are not shown: a
        // change nobody sees is not worth a frame. The face catches up when it shows again.
        Binding {
            target: ring
            property: "progress"
            value: follower.value
            when: face.visible
            restoreMode: Binding.RestoreNone
        }
        Binding {
            target: timeText
            property: "text"
            value: face.timerManager.formattedTime
            when: face.visible
            restoreMode: Binding.RestoreNone
        }

        TimerRing {
            id: ring
            objectName: "timerRing"
            anchors.fill: parent
            color: MainRules.modeColor(face.timerManager.currentMode)
            lineWidth: Sizing.atLeast(6, 0.006, face.w)
        }

        // The time keeps inside the track: where the layout's size would run over it (Inter's
        // figures are wider than the design's), it shrinks with its spacing until its box fits
        // in the ring. Measured on the text with every figure a 0, so the size holds while the
        // seconds change.
        TextMetrics {
            id: timeMetrics
            font.family: DesignTokens.fontFamily
            font.weight: Font.Black
            font.pixelSize: face.timeSize
            font.letterSpacing: face.timeSpacing
            text: face.timerManager.formattedTime.replace(/[0-9]/g, "0")
        }
        TimeText {
            id: timeText
            objectName: "timeText"
            readonly property real fit: Sizing.fitInCircle(timeMetrics.tightBoundingRect.width,
                                                           timeMetrics.tightBoundingRect.height,
                                                           0.9 * (ring.diameter / 2 - ring.lineWidth))
            anchors.centerIn: parent
            seconds: 0.2
            font.family: DesignTokens.fontFamily
            font.weight: Font.Black
            font.pixelSize: Math.floor(face.timeSize * fit)
            font.letterSpacing: face.timeSpacing * fit
            color: "white"
            shadowColor: Qt.rgba(0, 0, 0, 0.3)
            shadowRadius: 4
            shadowOffset: Qt.point(0, 2)
        }
    }

    Row {
        id: controls
        objectName: "timerControls"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Sizing.atLeast(20, 0.025, face.w)

        ControlButton {
            objectName: "resetButton"
            w: face.w
            symbol: "arrow.clockwise"
            onClicked: face.timerManager.resetTimer()
        }
        ControlButton {
            objectName: "playPauseButton"
            w: face.w
            primary: true
            symbol: face.timerManager.isActive && !face.timerManager.isPaused ? "pause.fill" : "play.fill"
            onClicked: face.timerManager.toggleTimer()
        }
        ControlButton {
            objectName: "skipButton"
            w: face.w
            symbol: "forward.fill"
            onClicked: face.timerManager.skipTimer()
        }
    }

    TodayStrip {
        id: strip
        objectName: "todayStrip"
        anchors.horizontalCenter: parent.horizontalCenter
        statsManager: face.statsManager
        w: face.w
        h: face.h
    }
}

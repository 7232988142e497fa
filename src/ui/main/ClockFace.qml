import QtQuick
import Vorela.Kit
import Vorela.Engine
import Vorela.Main

// The clock face: the time and the date from a clock of its own that wakes at each whole minute
// while the face is shown, and today's figures under them while greetings are on and there is
// something to show. The time may be drawn smaller than its size (`timeHeight` below its
// natural height) when the window is too short for it.
Column {
    id: face

    required property StatsManager statsManager
    property real w
    property real h
    property real timeHeight: naturalTimeHeight

    readonly property real naturalTimeSize: Sizing.capped(60, 200, 0.2, w)
    readonly property real naturalTimeHeight: timeMetrics.height
    readonly property real timeFloor: naturalTimeHeight / 2
    readonly property bool showsStats: statsManager.settingsManager.showGreetings
        && MainRules.hasStatsToShow(statsManager.todayFocusSessionCount,
                                    statsManager.summary.currentStreak,
                                    statsManager.summary.totalFocusTime)
    // The face's height without the time, for the layout that may shrink the time.
    readonly property real fixedHeight: dateText.implicitHeight + spacing
        + (showsStats ? stats.implicitHeight + spacing : 0)

    spacing: Sizing.atLeast(28, 0.035, h)

    MinuteClock {
        id: clock
        running: face.visible
    }

    FontMetrics {
        id: timeMetrics
        font.family: DesignTokens.fontFamily
        font.weight: Font.Black
        font.pixelSize: face.naturalTimeSize
    }

    // Its shadow is made from the same glyph images (see GlyphText).
    TimeText {
        id: timeText
        objectName: "clockTime"
        anchors.horizontalCenter: parent.horizontalCenter
        text: clock.timeText
        seconds: 0.3
        color: "white"
        font.family: DesignTokens.fontFamily
        font.weight: Font.Black
        font.pixelSize: Math.max(1, Math.floor(face.naturalTimeSize
                                               * Math.min(1, face.timeHeight / Math.max(1, face.naturalTimeHeight))))
        font.letterSpacing: Sizing.atLeast(6, 0.007, face.w)
        shadowColor: DesignTokens.shadow
        shadowRadius: 4
        shadowOffset: Qt.point(0, 2)
    }

    FadingText {
        id: dateText
        objectName: "clockDate"
        anchors.horizontalCenter: parent.horizontalCenter
        text: clock.dateText
        seconds: 0.3
        color: Qt.rgba(1, 1, 1, 0.8)
        font.family: DesignTokens.fontFamily
        font.weight: Font.Medium
        font.pixelSize: Sizing.atLeast(22, 0.026, face.w)
        font.letterSpacing: Sizing.atLeast(1, 0.0012, face.w)
    }

    Presence {
        id: statsPresence
        objectName: "statsPresence"
        anchors.horizontalCenter: parent.horizontalCenter
        shown: face.showsStats
        // The figures change when the statistics reload, which nothing animates: the cards
        // come and go at once. With a change of mode they come and go with the whole face.
        animated: false
        width: stats.implicitWidth
        height: stats.implicitHeight

        ClockStatsView {
            id: stats
            objectName: "clockStats"
            anchors.fill: parent
            statsManager: face.statsManager
            w: face.w
            h: face.h
        }
    }
}

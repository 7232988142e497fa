import QtQuick
import Vorela.Kit
import Vorela.Engine
import Vorela.Main

// Today's figures under the timer: focus periods, the streak and whole cycles of four.
Item {
    id: strip

    required property StatsManager statsManager
    property real w
    property real h

    readonly property int todayCount: statsManager.todayFocusSessionCount
    readonly property real horizontalPadding: Sizing.atLeast(16, 0.02, w)
    readonly property real verticalPadding: Sizing.atLeast(8, 0.01, h)

    implicitWidth: row.implicitWidth + 2 * horizontalPadding
    implicitHeight: row.implicitHeight + 2 * verticalPadding

    component Figure: Row {
        id: item
        property string icon
        property color tint
        property string value
        property string label
        property real w
        spacing: Sizing.atLeast(8, 0.01, w)

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: item.icon
            size: Sizing.atLeast(14, 0.016, item.w)
            color: item.tint
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "stripValue"
                text: item.value
                textFormat: Text.PlainText
                font.family: DesignTokens.fontFamily
                font.weight: Font.Bold
                font.pixelSize: Sizing.atLeast(16, 0.02, item.w)
                color: "white"
            }
            Text {
                objectName: "stripLabel"
                text: item.label
                textFormat: Text.PlainText
                font.family: DesignTokens.fontFamily
                font.pixelSize: Sizing.atLeast(10, 0.012, item.w)
                color: Qt.rgba(1, 1, 1, 0.5)
            }
        }
    }

    component Divider: Rectangle {
        property real h
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: Sizing.atLeast(24, 0.03, h)
        color: Qt.rgba(1, 1, 1, 0.2)
    }

    Rectangle {
        id: stripBackground
        objectName: "stripBackground"
        anchors.centerIn: parent
        // Eases to a new width when today's count changes (a figure gains a digit); a change of
        // window size, the first layout among them, sets it still. Decided as the width comes,
        // since a binding on the count may be evaluated after the width has changed.
        property int laidOutCount: -1
        function follow() {
            widthSpring.active = laidOutCount >= 0 && laidOutCount !== strip.todayCount
            laidOutCount = strip.todayCount
            width = strip.width
        }
        Connections {
            target: strip
            function onWidthChanged() { stripBackground.follow() }
        }
        Component.onCompleted: follow()
        height: strip.height
        radius: Sizing.atLeast(8, 0.01, strip.w)
        antialiasing: true
        color: Qt.rgba(1, 1, 1, 0.05)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.1)
        SpringBehavior on width { id: widthSpring; active: false; response: 0.5; dampingFraction: 0.7 }
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Sizing.atLeast(20, 0.025, strip.w)

        Figure {
            objectName: "todayItem"
            icon: "calendar.badge.clock"
            tint: DesignTokens.accentGreen
            value: String(strip.todayCount)
            label: "today"
            w: strip.w
        }
        Divider { h: strip.h }
        Figure {
            objectName: "streakItem"
            icon: "flame.fill"
            tint: DesignTokens.accentOrange
            value: String(strip.statsManager.summary.currentStreak)
            label: "streak"
            w: strip.w
        }
        Divider { h: strip.h }
        Figure {
            objectName: "cyclesItem"
            icon: "arrow.2.circlepath"
            tint: DesignTokens.accentPurple
            value: String(MainRules.cycles(strip.todayCount))
            label: "cycles"
            w: strip.w
        }
    }
}

import QtQuick
import Vorela.Kit
import Vorela.Engine

// Stand-in until the real view lands: the full layout's interface, with the control bar in its
// bottom row.
Item {
    id: fullLayout

    required property real w
    required property real h
    required property TimerManager timerManager
    required property StatsManager statsManager
    required property AppModeManager appModeManager
    required property QuotesManager quotesManager
    required property GreetingManager greetingManager
    property Component controlBar

    Loader {
        objectName: "controlBarLoader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: Math.max(40, 0.05 * fullLayout.w)
        anchors.rightMargin: Math.max(40, 0.05 * fullLayout.w)
        anchors.bottomMargin: Math.max(32, 0.04 * fullLayout.h)
        sourceComponent: fullLayout.controlBar
    }
}

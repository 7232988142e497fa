import QtQuick
import Vorela.Kit
import Vorela.Engine
import Vorela.Main

// One timer mode's pill: filled with the mode's colour while it is the timer's mode, a faint
// tile otherwise. A tap emits `picked`; the selection comes back through `selected`.
PlainButton {
    id: pill

    required property int mode
    property bool selected: false
    property real w
    property real h

    signal picked(int mode)

    readonly property color fill: selected ? MainRules.modeColor(mode) : Qt.rgba(1, 1, 1, 0.08)

    leftPadding: Sizing.atLeast(20, 0.025, w)
    rightPadding: leftPadding
    topPadding: Sizing.atLeast(10, 0.012, h)
    bottomPadding: topPadding
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    scale: selected ? 1 : 0.95
    SpringBehavior on scale { response: 0.3; dampingFraction: 0.6 }

    onClicked: picked(mode)

    contentItem: Text {
        objectName: "pillLabel"
        text: ModelText.timerModeLabel(pill.mode)
        textFormat: Text.PlainText
        font.family: DesignTokens.fontFamily
        font.weight: Font.Medium
        font.pixelSize: Sizing.atLeast(14, 0.016, pill.w)
        color: pill.selected ? "white" : Qt.rgba(1, 1, 1, 0.6)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        SpringBehavior on color { response: 0.3; dampingFraction: 0.6; bounce: false }
    }

    background: Rectangle {
        objectName: "pillFill"
        radius: Sizing.atLeast(8, 0.01, pill.w)
        antialiasing: true
        color: pill.fill
        SpringBehavior on color { response: 0.3; dampingFraction: 0.6; bounce: false }
    }
}

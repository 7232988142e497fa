import QtQuick
import Vorela.Kit

// A short remark in `color` on a capsule of the same colour.
Item {
    id: badge

    property string text
    property color color: DesignTokens.accentBlue

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 12

    Rectangle {
        objectName: "capsule"
        anchors.fill: parent
        radius: height / 2
        antialiasing: true
        color: KitHelpers.withOpacity(badge.color, 0.1)
    }

    Text {
        id: label
        objectName: "badgeText"
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        text: badge.text
        textFormat: Text.PlainText
        font: DesignTokens.fontCaption
        color: badge.color
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}

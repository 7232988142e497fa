import QtQuick
import QtQuick.Templates as T
import Vorela.Kit

// A banner's action: white text on a fill of the banner's colour, dimmed and shrunk while held.
T.AbstractButton {
    id: button

    property color color: DesignTokens.accentGreen

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    scale: down ? 0.95 : 1
    EaseBehavior on scale { seconds: 0.1 }
    Accessible.name: text

    contentItem: Text {
        objectName: "actionText"
        text: button.text
        textFormat: Text.PlainText
        font: DesignTokens.fontCallout
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        objectName: "actionFill"
        radius: 8
        antialiasing: true
        color: button.color
        opacity: button.down ? 0.8 : 1
        EaseBehavior on opacity { seconds: 0.1 }
    }
}

import QtQuick
import Vorela.Kit
import Vorela.Main

// One figure under the clock: a symbol and a title in capitals, the value, and its unit, on a
// tile tinted with the card's colour. Sizes come from the window's W and H.
Item {
    id: card

    property string title
    property string value
    property string subtitle
    property string icon
    property color color: DesignTokens.accentPurple
    property real w
    property real h

    readonly property real horizontalPadding: Sizing.atLeast(12, 0.015, w)
    readonly property real verticalPadding: Sizing.atLeast(8, 0.01, h)

    implicitWidth: stack.implicitWidth + 2 * horizontalPadding
    implicitHeight: stack.implicitHeight + 2 * verticalPadding

    Rectangle {
        objectName: "cardBackground"
        anchors.fill: parent
        radius: Sizing.atLeast(8, 0.01, card.w)
        antialiasing: true
        color: KitHelpers.withOpacity(card.color, 0.08)
        border.width: 1
        border.color: KitHelpers.withOpacity(card.color, 0.2)
    }

    Column {
        id: stack
        anchors.centerIn: parent
        spacing: Sizing.atLeast(6, 0.008, card.h)

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Sizing.atLeast(6, 0.008, card.w)

            Symbol {
                objectName: "cardSymbol"
                anchors.verticalCenter: parent.verticalCenter
                name: card.icon
                size: Sizing.atLeast(12, 0.014, card.w)
                color: card.color
            }
            Text {
                objectName: "cardTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: card.title.toUpperCase()
                textFormat: Text.PlainText
                font.family: DesignTokens.fontFamily
                font.weight: Font.Medium
                font.pixelSize: Sizing.atLeast(11, 0.013, card.w)
                font.letterSpacing: Sizing.atLeast(0.5, 0.0006, card.w)
                color: Qt.rgba(1, 1, 1, 0.6)
            }
        }
        Text {
            objectName: "cardValue"
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.value
            textFormat: Text.PlainText
            font.family: DesignTokens.fontFamily
            font.weight: Font.Bold
            font.pixelSize: Sizing.atLeast(18, 0.022, card.w)
            color: "white"
        }
        Text {
            objectName: "cardSubtitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.subtitle
            textFormat: Text.PlainText
            font.family: DesignTokens.fontFamily
            font.pixelSize: Sizing.atLeast(10, 0.012, card.w)
            color: Qt.rgba(1, 1, 1, 0.4)
        }
    }
}

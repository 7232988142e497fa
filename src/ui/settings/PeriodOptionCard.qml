import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorela.Engine
import Vorela.Kit

// One tile of the period selector: a symbol on a disc over the period's title, outlined in blue
// while selected. A press emits `tapped`; the selector decides what it means.
T.AbstractButton {
    id: tile

    property int period: Model.StatsPeriod.week
    property string title
    // The symbol is `icon.name`.
    property bool isSelected: false
    // Would shrink the label while true, but nothing ever sets it: the tiles keep their size
    // when pressed, as designed.
    property bool isPressed: false

    signal tapped()

    onClicked: tapped()

    padding: 12
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.name: title
    Accessible.role: Accessible.Button
    Accessible.checked: isSelected

    background: Rectangle {
        objectName: "tileBackground"
        radius: 12
        antialiasing: true
        color: DesignTokens.backgroundCard
        border.width: tile.isSelected ? 2 : 1
        border.color: tile.isSelected ? KitHelpers.withOpacity(DesignTokens.accentBlue, 0.5) : DesignTokens.border
        SpringBehavior on border.color { response: 0.3; dampingFraction: 0.7; bounce: false }
    }

    contentItem: ColumnLayout {
        objectName: "label"
        spacing: 8
        scale: tile.isPressed ? 0.95 : 1

        Rectangle {
            objectName: "iconDisc"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 40
            implicitHeight: 40
            radius: 20
            antialiasing: true
            color: tile.isSelected ? DesignTokens.accentBlue : DesignTokens.backgroundSecondary
            SpringBehavior on color { response: 0.3; dampingFraction: 0.7; bounce: false }

            Symbol {
                objectName: "iconSymbol"
                anchors.centerIn: parent
                name: tile.icon.name
                size: 20
                color: tile.isSelected ? "white" : DesignTokens.textSecondary
                SpringBehavior on color { response: 0.3; dampingFraction: 0.7; bounce: false }
            }
        }

        Text {
            objectName: "titleText"
            Layout.fillWidth: true
            text: tile.title
            textFormat: Text.PlainText
            font: DesignTokens.fontCaptionMedium
            color: tile.isSelected ? DesignTokens.textPrimary : DesignTokens.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            SpringBehavior on color { response: 0.3; dampingFraction: 0.7; bounce: false }
        }
    }
}

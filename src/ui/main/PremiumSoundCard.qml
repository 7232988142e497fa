import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorela.Kit
import Vorela.Engine

// One sound of the sound sheet: its emoji, name and description and a preview button. A click on
// the button asks for a preview (`previewRequested`); a click anywhere else is the tile's tap
// (`tapped`), which pulses the tile.
Item {
    id: tile

    property int sound: Model.SoundOption.sparkle
    property string name
    property string emoji
    property string description
    property bool isSelected: false
    property bool isPlaying: false

    signal tapped()
    signal previewRequested()

    property bool isPressed: false
    readonly property bool isHovered: hover.hovered

    implicitWidth: 140
    implicitHeight: stack.implicitHeight + 40

    scale: isPressed ? 0.95 : 1
    SpringBehavior on scale { response: 0.2; dampingFraction: 0.8 }

    function tap() {
        isPressed = true
        tapped()
        Delay.after(0.1, tile, function () { tile.isPressed = false })
    }

    HoverHandler {
        id: hover
    }

    Shadowed {
        anchors.fill: parent
        shadowColor: tile.isSelected ? KitHelpers.withOpacity(DesignTokens.accentPurple, 0.3) : "transparent"
        shadowRadius: tile.isSelected ? 8 : 0
        shadowY: tile.isSelected ? 4 : 0
        cornerRadius: 16

        Rectangle {
            objectName: "tileFill"
            anchors.fill: parent
            radius: 16
            antialiasing: true
            color: DesignTokens.backgroundCard
        }
    }

    // Hovering dims the plain stroke; the selected one lies over it.
    Rectangle {
        objectName: "tileStroke"
        anchors.fill: parent
        radius: 16
        antialiasing: true
        color: "transparent"
        border.width: 1
        border.color: DesignTokens.border
        opacity: tile.isSelected ? 0 : (tile.isHovered ? 0.6 : 1)
        EaseBehavior on opacity { seconds: 0.2 }
    }

    Rectangle {
        objectName: "selectedStroke"
        anchors.fill: parent
        radius: 16
        antialiasing: true
        color: "transparent"
        border.width: 2
        border.color: DesignTokens.accentPurple
        opacity: tile.isSelected ? 1 : 0
        SpringBehavior on opacity { response: 0.3; dampingFraction: 0.7; bounce: false }
    }

    MouseArea {
        objectName: "tapArea"
        anchors.fill: parent
        onClicked: tile.tap()
    }

    ColumnLayout {
        id: stack
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 20
        spacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12

            Item {
                objectName: "emojiCircle"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    antialiasing: true
                    color: tile.isSelected ? KitHelpers.withOpacity(DesignTokens.accentPurple, 0.2)
                                           : DesignTokens.backgroundCard
                    border.width: tile.isSelected ? 2 : 1
                    border.color: tile.isSelected ? DesignTokens.accentPurple : DesignTokens.border
                }

                Text {
                    objectName: "emojiText"
                    anchors.centerIn: parent
                    text: tile.emoji
                    textFormat: Text.PlainText
                    font: DesignTokens.font(28, DesignTokens.fontWeightRegular)
                    scale: tile.isPlaying ? 1.2 : 1
                    SpringBehavior on scale { response: 0.3; dampingFraction: 0.6 }
                }
            }

            Text {
                objectName: "nameText"
                Layout.fillWidth: true
                text: tile.name
                textFormat: Text.PlainText
                font: DesignTokens.fontHeadline
                color: tile.isSelected ? DesignTokens.accentPurple : DesignTokens.textPrimary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "descriptionText"
                Layout.fillWidth: true
                text: tile.description
                textFormat: Text.PlainText
                font: DesignTokens.font(11, DesignTokens.fontWeightRegular)
                color: DesignTokens.textTertiary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        T.AbstractButton {
            id: previewButton
            objectName: "previewButton"
            Layout.alignment: Qt.AlignHCenter
            leftPadding: 12
            rightPadding: 12
            topPadding: 6
            bottomPadding: 6
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            text: tile.isPlaying ? "Stop" : "Preview"
            Accessible.name: text + " " + tile.name
            onClicked: tile.previewRequested()

            readonly property color foreground: tile.isSelected ? "white" : DesignTokens.accentPurple

            background: Rectangle {
                radius: height / 2
                antialiasing: true
                color: tile.isSelected ? DesignTokens.accentPurple
                                       : KitHelpers.withOpacity(DesignTokens.accentPurple, 0.1)
            }

            contentItem: Row {
                spacing: 4

                Symbol {
                    objectName: "previewSymbol"
                    anchors.verticalCenter: parent.verticalCenter
                    name: tile.isPlaying ? "stop.fill" : "play.fill"
                    size: 10
                    color: previewButton.foreground
                }

                Text {
                    objectName: "previewText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: previewButton.text
                    textFormat: Text.PlainText
                    font: DesignTokens.font(11, DesignTokens.fontWeightMedium)
                    color: previewButton.foreground
                }
            }
        }
    }
}

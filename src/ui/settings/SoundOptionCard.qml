import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorela.Kit
import Vorela.Settings

// One tile of the sound chooser: the sound's symbol on a disc and its name, with a checkmark
// while selected. A click emits `tapped` (the chooser selects the sound) and previews the sound
// through the tile's own player, pressing the tile in for 0.1 s.
Item {
    id: tile

    property string soundId
    property string displayName
    property string icon
    property bool isSelected: false
    // 0-100.
    property real volume: 0
    property bool isPressed: false

    signal tapped()

    // The tile's own: its previews never stop another tile's or the chooser's.
    readonly property SoundPreview preview: SoundPreview {}

    function press() {
        isPressed = true
        preview.play(soundId, volume)
        Delay.after(0.1, tile, () => { tile.isPressed = false })
    }

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    T.AbstractButton {
        id: button
        objectName: "tileButton"
        anchors.fill: parent
        padding: 16
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        Accessible.name: tile.displayName
        onClicked: {
            tile.tapped()
            tile.press()
        }

        scale: tile.isPressed ? 0.95 : 1
        SpringBehavior on scale { response: 0.2; dampingFraction: 0.8 }

        background: Rectangle {
            objectName: "tileFrame"
            radius: 16
            antialiasing: true
            color: DesignTokens.backgroundCard
            border.width: tile.isSelected ? 2 : 1
            border.color: tile.isSelected ? KitHelpers.withOpacity(DesignTokens.accentPink, 0.5) : DesignTokens.border
            SpringBehavior on border.color { response: 0.3; dampingFraction: 0.7; bounce: false }
        }

        contentItem: ColumnLayout {
            spacing: 12

            Shadowed {
                objectName: "disc"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                shadowColor: tile.isSelected ? KitHelpers.withOpacity(DesignTokens.accentPink, 0.4) : "transparent"
                shadowRadius: tile.isSelected ? 8 : 0
                shadowY: tile.isSelected ? 4 : 0
                cornerRadius: width / 2
                casterOpacity: DesignTokens.accentPink.a * 0.85 // its gradient's mean

                GradientCircle {
                    objectName: "discFill"
                    anchors.fill: parent
                    fromColor: tile.isSelected ? DesignTokens.accentPink : DesignTokens.backgroundSecondary
                    toColor: tile.isSelected ? KitHelpers.withOpacity(DesignTokens.accentPink, 0.7) : DesignTokens.backgroundSecondary
                    SpringBehavior on fromColor { response: 0.3; dampingFraction: 0.7; bounce: false }
                    SpringBehavior on toColor { response: 0.3; dampingFraction: 0.7; bounce: false }
                }

                Symbol {
                    objectName: "tileSymbol"
                    anchors.centerIn: parent
                    name: tile.icon
                    size: 20
                    color: tile.isSelected ? "white" : DesignTokens.textTertiary
                    scale: tile.isSelected ? 1.1 : 1
                    SpringBehavior on color { response: 0.3; dampingFraction: 0.7; bounce: false }
                    SpringBehavior on scale { response: 0.3; dampingFraction: 0.7 }
                }
            }

            Text {
                objectName: "nameText"
                Layout.fillWidth: true
                text: tile.displayName
                textFormat: Text.PlainText
                font: DesignTokens.fontCaptionMedium
                color: tile.isSelected ? DesignTokens.textPrimary : DesignTokens.textSecondary
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                SpringBehavior on color { response: 0.3; dampingFraction: 0.7; bounce: false }
            }

            Symbol {
                objectName: "checkmark"
                Layout.alignment: Qt.AlignHCenter
                // Stays in the layout until it has faded out.
                visible: tile.isSelected || opacity > 0
                name: "checkmark.circle.fill"
                size: 16
                color: DesignTokens.accentPink
                opacity: tile.isSelected ? 1 : 0
                scale: tile.isSelected ? 1 : 0.00001
                SpringBehavior on opacity { response: 0.3; dampingFraction: 0.7; bounce: false }
                SpringBehavior on scale { response: 0.3; dampingFraction: 0.7 }
            }
        }
    }
}

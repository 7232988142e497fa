import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorela.Kit

// One tile of ModernCategoryGrid: a gradient circle with the category's symbol (`icon.name`), its
// name and, while selected, a check mark. A click emits `tapped` and plays a short press feedback.
T.AbstractButton {
    id: tile

    property var category
    property bool isSelected: false
    property string displayName
    property color color: DesignTokens.accentPurple
    property bool isPressed: false

    signal tapped()

    function animatePress() {
        isPressed = true
        Delay.after(0.1, tile, function () { tile.isPressed = false })
    }

    padding: 16
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.name: displayName
    Accessible.checked: isSelected

    scale: isPressed ? 0.95 : 1
    SpringBehavior on scale { response: 0.2; dampingFraction: 0.8 }

    onClicked: {
        tapped()
        animatePress()
    }

    background: Rectangle {
        objectName: "tileBackground"
        radius: 16
        antialiasing: true
        color: DesignTokens.backgroundCard
        border.color: tile.isSelected ? KitHelpers.withOpacity(tile.color, 0.5) : DesignTokens.border
        border.width: tile.isSelected ? 2 : 1
        SpringBehavior on border.color { response: 0.3; dampingFraction: 0.7; bounce: false }
    }

    contentItem: ColumnLayout {
        spacing: 12

        Shadowed {
            objectName: "iconCircle"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            shadowColor: tile.isSelected ? KitHelpers.withOpacity(tile.color, 0.3) : "transparent"
            shadowRadius: tile.isSelected ? 8 : 0
            shadowY: tile.isSelected ? 4 : 0
            cornerRadius: width / 2
            casterOpacity: tile.color.a * 0.85 // its gradient's mean
            shadowScale: circleFill.scale

            GradientCircle {
                id: circleFill
                objectName: "circleFill"
                anchors.fill: parent
                scale: tile.isPressed ? 0.9 : 1
                SpringBehavior on scale { response: 0.2; dampingFraction: 0.8 }
                fromColor: tile.isSelected ? tile.color : DesignTokens.backgroundSecondary
                toColor: tile.isSelected ? KitHelpers.withOpacity(tile.color, 0.7) : DesignTokens.backgroundSecondary
                SpringBehavior on fromColor { response: 0.3; dampingFraction: 0.7; bounce: false }
                SpringBehavior on toColor { response: 0.3; dampingFraction: 0.7; bounce: false }
            }

            Symbol {
                objectName: "iconSymbol"
                anchors.centerIn: parent
                name: tile.icon.name
                size: 20
                color: tile.isSelected ? "white" : DesignTokens.textTertiary
                scale: tile.isSelected ? 1.1 : 1
                SpringBehavior on scale { response: 0.3; dampingFraction: 0.7 }
                SpringBehavior on color { response: 0.3; dampingFraction: 0.7; bounce: false }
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
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        Symbol {
            id: checkMark
            objectName: "checkMark"
            Layout.alignment: Qt.AlignHCenter
            visible: tile.isSelected || opacity > 0.01
            name: "checkmark.circle.fill"
            size: 16
            color: tile.color
            opacity: tile.isSelected ? 1 : 0
            scale: tile.isSelected ? 1 : 0.00001
            SpringBehavior on opacity { response: 0.3; dampingFraction: 0.7; bounce: false }
            SpringBehavior on scale { response: 0.3; dampingFraction: 0.7 }
        }
    }
}

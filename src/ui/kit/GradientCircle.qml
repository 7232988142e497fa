import QtQuick
import Vorela.Kit

// A circle with a linear gradient from its top-leading to its bottom-trailing corner, and an
// optional ring. A vertical gradient on a circle turned by 45 degrees is that gradient; its stops
// are moved in so the colours match a gradient across the bounding square's diagonal.
Item {
    id: root

    property color fromColor: DesignTokens.accentPurple
    property color toColor: fromColor
    property color strokeColor: "transparent"
    property real strokeWidth: 0

    // The circle's diameter spans the middle 1/sqrt(2) of the square's diagonal.
    readonly property real inset: 0.5 - 0.5 / Math.SQRT2

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        rotation: -45
        antialiasing: true
        gradient: Gradient {
            GradientStop { position: 0; color: KitHelpers.mixColors(root.fromColor, root.toColor, root.inset) }
            GradientStop { position: 1; color: KitHelpers.mixColors(root.fromColor, root.toColor, 1 - root.inset) }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        antialiasing: true
        visible: root.strokeWidth > 0 && root.strokeColor.a > 0
        border.width: root.strokeWidth
        border.color: root.strokeColor
    }
}

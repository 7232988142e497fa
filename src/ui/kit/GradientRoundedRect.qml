import QtQuick
import QtQuick.Shapes
import Vorela.Kit

// A rounded rectangle with a linear gradient from its top-leading to its bottom-trailing corner.
// Its edges are smooth only when drawn in a multisampled layer (Shadowed's `samples`).
Item {
    id: root

    property color fromColor: DesignTokens.accentPurple
    property color toColor: fromColor
    property real radius: 12

    readonly property real r: Math.max(0, Math.min(radius, width / 2, height / 2))

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: root.width; y2: root.height
                GradientStop { position: 0; color: root.fromColor }
                GradientStop { position: 1; color: root.toColor }
            }

            startX: root.r; startY: 0
            PathLine { x: root.width - root.r; y: 0 }
            PathArc { x: root.width; y: root.r; radiusX: root.r; radiusY: root.r }
            PathLine { x: root.width; y: root.height - root.r }
            PathArc { x: root.width - root.r; y: root.height; radiusX: root.r; radiusY: root.r }
            PathLine { x: root.r; y: root.height }
            PathArc { x: 0; y: root.height - root.r; radiusX: root.r; radiusY: root.r }
            PathLine { x: 0; y: root.r }
            PathArc { x: root.r; y: 0; radiusX: root.r; radiusY: root.r }
        }
    }
}

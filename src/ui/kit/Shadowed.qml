import QtQuick
import Vorela.Kit

// Draws its children over the drop shadow of a rounded rectangle filling the item (corner
// `cornerRadius`; half the side for a circle), the shape its children draw. The children are
// drawn plainly, not through a layer. A translucent caster casts a fainter shadow
// (`casterOpacity`, the children's opacity where they fill the shape). The software renderer
// draws no shadow.
Item {
    id: root

    property color shadowColor: "transparent"
    property real shadowRadius: 0
    property real shadowX: 0
    property real shadowY: 0
    property real cornerRadius: 0
    property real casterOpacity: 1
    // For a caster drawn scaled about its centre (a press), the shadow scales with it.
    property real shadowScale: 1

    readonly property bool casting: shadowColor.a > 0 && casterOpacity > 0
                                    && (shadowRadius > 0 || shadowX !== 0 || shadowY !== 0)

    RoundedShadow {
        objectName: "shadow"
        x: Math.round(root.shadowX)
        y: Math.round(root.shadowY)
        width: root.width
        height: root.height
        scale: root.shadowScale
        visible: root.casting
        color: Qt.rgba(root.shadowColor.r, root.shadowColor.g, root.shadowColor.b,
                       root.shadowColor.a * Math.min(1, root.casterOpacity))
        radius: root.shadowRadius
        cornerRadius: root.cornerRadius
    }
}

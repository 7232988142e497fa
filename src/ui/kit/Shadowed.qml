import QtQuick
import Qt5Compat.GraphicalEffects
import Vorela.Kit

// Draws its children through a drop shadow. Without a shadow, or on the software renderer (which
// has no effects), the children are drawn plainly.
Item {
    id: root

    property color shadowColor: "transparent"
    property real shadowRadius: 0
    property real shadowX: 0
    property real shadowY: 0
    // Multisampling for shapes drawn inside (their edges are not antialiased otherwise).
    property int samples: 0

    readonly property bool casting: shadowColor.a > 0 && (shadowRadius > 0 || shadowX !== 0 || shadowY !== 0)

    layer.enabled: casting && GraphicsInfo.api !== GraphicsInfo.Software
    layer.samples: samples
    layer.effect: DropShadow {
        transparentBorder: true
        color: root.shadowColor
        radius: root.shadowRadius * 2
        // Fixed: the sample count is built into the shader, so changing it while a shadow
        // animates (a pressed button) would rebuild the shader every frame.
        samples: 17
        horizontalOffset: root.shadowX
        verticalOffset: root.shadowY
    }
}

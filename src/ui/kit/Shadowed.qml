import QtQuick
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

    // Not until the window's renderer is known: before the item is in a window the API reads
    // Unknown, and an effect made then would load the effect module even where it is never
    // drawn (the software renderer).
    layer.enabled: casting && GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
    layer.samples: samples
    layer.effect: Component {
        // The layer hands its texture to `source`; the shadow is loaded at the first use.
        Item {
            id: effect

            property var source

            Loader {
                anchors.fill: parent
                source: "ShadowEffect.qml"
                onLoaded: {
                    item.source = Qt.binding(() => effect.source)
                    item.color = Qt.binding(() => root.shadowColor)
                    item.radius = Qt.binding(() => root.shadowRadius * 2)
                    item.horizontalOffset = Qt.binding(() => root.shadowX)
                    item.verticalOffset = Qt.binding(() => root.shadowY)
                }
            }
        }
    }
}

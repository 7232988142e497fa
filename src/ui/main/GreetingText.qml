import QtQuick
import Vorela.Kit
import Vorela.Main

// The greeting over the clock, in white fading from 0.9 at the top-leading corner to 0.7 at
// the bottom-trailing one. The software renderer has no effects: it draws the middle shade.
Item {
    id: root

    property string text
    property real w
    property real maximumWidth: Infinity

    // Not while the renderer is unknown (before the text is in a window): an effect made then
    // would load the effect module even where it is never drawn.
    readonly property bool gradient: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    FadingText {
        id: label
        objectName: "greetingLabel"
        anchors.centerIn: parent
        width: implicitWidth
        text: root.text
        maximumWidth: root.maximumWidth
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: root.gradient ? "white" : Qt.rgba(1, 1, 1, 0.8)
        font.family: DesignTokens.fontFamily
        font.weight: Font.Medium
        font.pixelSize: Sizing.atLeast(20, 0.024, root.w)
        font.letterSpacing: Sizing.atLeast(0.5, 0.0006, root.w)

        layer.enabled: root.gradient
        layer.effect: Component {
            // The layer hands its texture to `source`.
            Item {
                id: effect

                property var source

                Loader {
                    anchors.fill: parent
                    source: "GreetingGradient.qml"
                    onLoaded: item.source = Qt.binding(() => effect.source)
                }
            }
        }
    }
}

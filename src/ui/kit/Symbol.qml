import QtQuick
import Vorela.Kit

// A named symbol drawn from the Material Icons font. `name` is the design's symbol name
// ("speaker.wave.3.fill"); an unknown one shows the fallback glyph.
Text {
    id: symbol

    property string name
    property real size: 16

    text: name.length > 0 ? KitHelpers.symbol(name) : ""
    rotation: KitHelpers.symbolRotation(name)
    textFormat: Text.PlainText
    font.family: KitHelpers.symbolFamily
    font.pixelSize: size
    color: DesignTokens.textPrimary
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    // Icon fonts have tall line boxes; size the item to the glyph square.
    lineHeightMode: Text.FixedHeight
    lineHeight: size
}

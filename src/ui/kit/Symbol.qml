import QtQuick
import Vorela.Kit

// A named symbol drawn from the Material Icons font. `name` is the design's symbol name
// ("speaker.wave.3.fill"); an unknown one shows the fallback glyph. The symbol fills a square
// of `size`: the glyph is scaled past the font's padding, and a filled-circle symbol the font
// lacks is drawn as a disc of `color` with the glyph cut out in `cutOutColor`. A symbol the font
// has only filled, or without its badge, is painted from the glyph's outline instead.
Item {
    id: symbol

    property string name
    property real size: 16
    property color color: DesignTokens.textPrimary
    // What the symbol sits on, seen through a glyph cut out of a disc.
    property color cutOutColor: DesignTokens.backgroundCard

    readonly property bool onDisc: KitHelpers.symbolOnDisc(name)
    readonly property bool isGlyph: name.length === 0 || KitHelpers.symbolIsGlyph(name)

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        objectName: "symbolDisc"
        anchors.centerIn: parent
        visible: symbol.onDisc
        width: symbol.size
        height: symbol.size
        radius: width / 2
        color: symbol.color
    }

    Loader {
        anchors.centerIn: parent
        active: !symbol.isGlyph
        sourceComponent: SymbolPainter {
            objectName: "symbolPainter"
            name: symbol.name
            pixelSize: KitHelpers.symbolPixelSize(symbol.name, symbol.size)
            width: pixelSize
            height: pixelSize
            color: symbol.color
        }
    }

    Text {
        objectName: "symbolGlyph"
        anchors.centerIn: parent
        visible: symbol.isGlyph
        text: symbol.name.length > 0 && symbol.isGlyph ? KitHelpers.symbol(symbol.name) : ""
        rotation: KitHelpers.symbolRotation(symbol.name)
        textFormat: Text.PlainText
        font.family: KitHelpers.symbolFamily
        font.pixelSize: KitHelpers.symbolPixelSize(symbol.name, symbol.size)
        color: symbol.onDisc ? symbol.cutOutColor : symbol.color
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // Icon fonts have tall line boxes; size the text to the glyph's em square.
        lineHeightMode: Text.FixedHeight
        lineHeight: font.pixelSize
    }
}

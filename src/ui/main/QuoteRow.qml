import QtQuick
import Vorela.Kit
import Vorela.Main

// The quote in its quotation marks against the trailing edge: italic, faint, at most two lines
// cut off at the end of the second. It sits in the middle of a box about a third of the window
// wide; its lines align to the trailing side.
Item {
    id: row

    property string quote
    property real w

    readonly property real horizontalPadding: Sizing.atLeast(32, 0.04, w)
    readonly property real boxWidth: Math.max(0, Math.min(0.35 * w, w - 2 * horizontalPadding))

    implicitWidth: w
    implicitHeight: quote.length > 0 ? label.implicitHeight : 0

    Item {
        id: box
        anchors.right: parent.right
        anchors.rightMargin: row.horizontalPadding
        width: row.boxWidth
        height: parent.height

        FadingText {
            id: label
            objectName: "quoteText"
            anchors.centerIn: parent
            width: implicitWidth
            visible: row.quote.length > 0
            text: row.quote.length > 0 ? "\"" + row.quote + "\"" : ""
            seconds: 0.5
            maximumWidth: row.boxWidth
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignRight
            color: Qt.rgba(1, 1, 1, 0.4)
            font.family: DesignTokens.fontFamily
            font.weight: Font.Medium
            font.italic: true
            font.pixelSize: Sizing.atLeast(14, 0.014, row.w)
            font.letterSpacing: 0.3
        }
    }
}

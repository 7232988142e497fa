import QtQuick
import QtQuick.Templates as T
import Vorela.Kit

// The kit's rounded panel: pads one content item (give it `anchors.fill: parent` or
// `width: parent.width` to follow the card's width) on a Kit.CardStyle.standard, .elevated,
// .outlined or .minimal background. `shadow` is null or {color, radius, x, y}; it belongs to the background,
// never to the content. The card is as large as its padded content unless sized from outside.
T.Pane {
    id: card

    property int style: Kit.CardStyle.standard
    property real cornerRadius: 12
    property var shadow: null

    readonly property var look: KitHelpers.cardLook(style)

    padding: 16
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    background: Shadowed {
        shadowColor: card.shadow ? card.shadow.color : "transparent"
        shadowRadius: card.shadow ? card.shadow.radius : 0
        shadowX: card.shadow ? card.shadow.x : 0
        shadowY: card.shadow ? card.shadow.y : 0
        cornerRadius: card.cornerRadius
        casterOpacity: card.look.fill.a

        Rectangle {
            objectName: "cardFill"
            anchors.fill: parent
            radius: card.cornerRadius
            antialiasing: true
            color: card.look.fill
            border.width: card.look.outlineWidth
            border.color: card.look.outline
        }
    }
}

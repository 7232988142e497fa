import QtQuick
import Vorela.Kit

// The page frame of the settings screen: a vertical scroll area without indicators on the page
// background; the content is padded by 40 on every side and scrolls with its padding.
Rectangle {
    id: container

    default property alias content: holder.data
    readonly property alias flickable: flick

    color: DesignTokens.backgroundPrimary

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: holder.height + 80
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: holder
            x: 40
            y: 40
            width: Math.max(0, flick.width - 80)
            height: childrenRect.height
        }
    }
}

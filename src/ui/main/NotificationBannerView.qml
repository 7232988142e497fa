import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorela.Kit
import Vorela.Main
import Vorela.Engine
import Vorela.Services

// One banner as a card: the type's badge, the title and message, the action button when the
// banner has an action, and the close button. It grows in when made and can be flung away
// upwards. Every dismissal names the banner the card was made for, so a late one never takes
// down the banner shown after it.
Item {
    id: card

    required property NotificationService notificationService
    // A copy of the banner, kept while the card leaves.
    required property notificationBanner banner

    signal actionTriggered(string identifier)

    // Captured once: the dismissals must not follow a binding to whatever banner is current.
    property string bannerId
    property bool appeared: false
    property bool flying: false
    readonly property bool isVisible: appeared && !flying
    // Follows an upward drag; springs back, or flies to (0, -200).
    property point dragOffset: Qt.point(0, 0)
    property bool dragging: false
    // The offset the finger let go at, where a fly-out starts from.
    property point releaseOffset: Qt.point(0, 0)

    readonly property color typeColor: BannerStyle.color(banner.type)

    implicitWidth: 480
    implicitHeight: content.implicitHeight + 32

    Component.onCompleted: {
        bannerId = banner.id
        appeared = true
    }

    function dismiss() {
        notificationService.dismissBanner(bannerId)
    }

    // The action runs first. Its handler may remove this card (the settings page replaces the
    // layout), so the dismissal goes through locals only.
    function performAction() {
        const service = notificationService
        const id = bannerId
        actionTriggered(banner.actionIdentifier)
        service.dismissBanner(id)
    }

    function dragChanged(translation) {
        if (translation.y < 0)
            dragOffset = translation
    }

    function dragEnded(translation) {
        dragging = false
        if (translation.y < -50) {
            releaseOffset = dragOffset
            flying = true
            dragOffset = Qt.point(0, -200)
            // Bound to the service: the card is gone by the time it runs.
            const service = notificationService
            const id = bannerId
            Delay.after(0.3, service, function () { service.dismissBanner(id) })
        } else {
            dragOffset = Qt.point(0, 0)
        }
    }

    // Offsets outermost, so that they add up; the looks inside scale about the card's centre.
    // The fly-out eases the rest of the way up from where the finger let go.
    Item {
        anchors.fill: parent
        transform: Translate {
            x: card.flying ? card.dragOffset.x - card.releaseOffset.x : 0
            y: card.flying ? card.dragOffset.y - card.releaseOffset.y : 0
            EaseBehavior on x { seconds: 0.3 }
            EaseBehavior on y { seconds: 0.3 }
        }

        // The drag: the card follows the finger and springs back.
        Item {
            anchors.fill: parent
            transform: Translate {
                x: card.flying ? card.releaseOffset.x : card.dragOffset.x
                y: card.flying ? card.releaseOffset.y : card.dragOffset.y
                SpringBehavior on x { active: !card.dragging; response: 0.4; dampingFraction: 0.7 }
                SpringBehavior on y { active: !card.dragging; response: 0.4; dampingFraction: 0.7 }
            }

            // The arrival: grows from 0.9 and fades in.
            Item {
                anchors.fill: parent
                scale: card.appeared ? 1 : 0.9
                opacity: card.appeared ? 1 : 0
                SpringBehavior on scale { response: 0.5; dampingFraction: 0.8 }
                SpringBehavior on opacity { response: 0.5; dampingFraction: 0.8; bounce: false }

                // The fly-out's look: shrinks back to 0.9 and fades.
                Item {
                    objectName: "bannerCard"
                    anchors.fill: parent
                    // A flung card lets go of the pointer at once.
                    enabled: !card.flying
                    scale: card.flying ? 0.9 : 1
                    opacity: card.flying ? 0 : 1
                    EaseBehavior on scale { seconds: 0.3 }
                    EaseBehavior on opacity { seconds: 0.3 }

                    Shadowed {
                        anchors.fill: parent
                        shadowColor: Qt.rgba(0, 0, 0, 0.1)
                        shadowRadius: 8
                        shadowY: 4
                        cornerRadius: 16

                        Rectangle {
                            objectName: "cardFill"
                            anchors.fill: parent
                            radius: 16
                            antialiasing: true
                            color: DesignTokens.backgroundCard
                            border.width: 1
                            border.color: KitHelpers.withOpacity(card.typeColor, 0.3)
                        }
                    }

                    // Measured in the window, not in the card that moves with the finger.
                    MouseArea {
                        id: dragArea
                        objectName: "dragArea"
                        anchors.fill: parent
                        preventStealing: true

                        property point pressedAt

                        function translation(mouse) {
                            const at = mapToItem(null, mouse.x, mouse.y)
                            return Qt.point(at.x - pressedAt.x, at.y - pressedAt.y)
                        }

                        onPressed: (mouse) => { pressedAt = mapToItem(null, mouse.x, mouse.y) }
                        onPositionChanged: (mouse) => {
                            const t = translation(mouse)
                            if (!card.dragging && Math.hypot(t.x, t.y) < 10)
                                return
                            card.dragging = true
                            card.dragChanged(t)
                        }
                        onReleased: (mouse) => {
                            if (card.dragging)
                                card.dragEnded(translation(mouse))
                        }
                        onCanceled: {
                            if (card.dragging)
                                card.dragEnded(Qt.point(0, 0))
                        }
                    }

                    RowLayout {
                        id: content
                        anchors.fill: parent
                        anchors.leftMargin: 20
                        anchors.rightMargin: 20
                        anchors.topMargin: 16
                        anchors.bottomMargin: 16
                        spacing: 16

                        Item {
                            objectName: "iconBadge"
                            Layout.preferredWidth: 48
                            Layout.preferredHeight: 48

                            Rectangle {
                                anchors.fill: parent
                                radius: width / 2
                                antialiasing: true
                                color: KitHelpers.withOpacity(card.typeColor, 0.2)
                            }

                            Symbol {
                                objectName: "typeSymbol"
                                anchors.centerIn: parent
                                name: BannerStyle.symbol(card.banner.type)
                                size: 20
                                color: card.typeColor
                            }
                        }

                        // The texts take their natural width where there is room, and wrap
                        // before the flexible space below shrinks under its minimum.
                        ColumnLayout {
                            id: texts
                            objectName: "texts"
                            Layout.fillWidth: true
                            Layout.minimumWidth: 0
                            Layout.preferredWidth: texts.naturalWidth
                            Layout.maximumWidth: texts.naturalWidth
                            spacing: 4
                            readonly property real naturalWidth: Math.ceil(Math.max(titleMetrics.advanceWidth,
                                                                                    messageMetrics.advanceWidth)) + 1

                            TextMetrics {
                                id: titleMetrics
                                font: DesignTokens.font(16, DesignTokens.fontWeightSemibold)
                                text: card.banner.title
                            }
                            TextMetrics {
                                id: messageMetrics
                                font: DesignTokens.font(14, DesignTokens.fontWeightRegular)
                                text: card.banner.message
                            }

                            Text {
                                objectName: "titleText"
                                Layout.fillWidth: true
                                text: card.banner.title
                                textFormat: Text.PlainText
                                font: DesignTokens.font(16, DesignTokens.fontWeightSemibold)
                                color: DesignTokens.textPrimary
                                maximumLineCount: 1
                                elide: Text.ElideRight
                            }

                            Text {
                                objectName: "messageText"
                                Layout.fillWidth: true
                                text: card.banner.message
                                textFormat: Text.PlainText
                                font: DesignTokens.font(14, DesignTokens.fontWeightRegular)
                                color: DesignTokens.textSecondary
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                        }

                        Item {
                            objectName: "textsButtonsSpacer"
                            Layout.fillWidth: true
                            Layout.minimumWidth: 8
                            Layout.preferredWidth: 8
                        }

                        RowLayout {
                            objectName: "buttons"
                            spacing: 8

                            NotificationActionButton {
                                objectName: "actionButton"
                                visible: card.banner.hasAction
                                text: card.banner.actionText
                                color: card.typeColor
                                onClicked: card.performAction()
                            }

                            T.AbstractButton {
                                objectName: "closeButton"
                                implicitWidth: 24
                                implicitHeight: 24
                                Accessible.name: "Close"
                                onClicked: card.dismiss()

                                background: Rectangle {
                                    radius: width / 2
                                    antialiasing: true
                                    color: DesignTokens.backgroundCard
                                }
                                contentItem: Item {
                                    Symbol {
                                        anchors.centerIn: parent
                                        name: "xmark"
                                        size: 12
                                        color: DesignTokens.textTertiary
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

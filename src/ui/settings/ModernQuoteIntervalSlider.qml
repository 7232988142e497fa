import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorela.Kit
import Vorela.Settings

// How often the quote changes, 1 to 60 minutes: a track whose thumb drags and four presets.
// Every drag movement and every preset emits `intervalEdited(minutes)`, for the caller to store,
// then `valueChanged(minutes)` with the same value; the end of a drag emits nothing.
AppCard {
    id: card

    property real interval: 5
    property color color: DesignTokens.accentPurple
    property bool isDragging: false

    signal intervalEdited(real minutes)
    signal valueChanged(real minutes)

    readonly property int wholeMinutes: QuoteSettingsRules.wholeMinutes(interval)
    readonly property int selectedPreset: QuoteSettingsRules.selectedPreset(interval)

    // A preset eases the fill and the thumb to its place; a drag moves them with the pointer.
    property bool _springing: false

    function handleDrag(x) {
        isDragging = true
        const minutes = QuoteSettingsRules.intervalFromPosition(x, track.width)
        intervalEdited(minutes)
        valueChanged(minutes)
    }

    function endDrag() {
        isDragging = false
    }

    function selectPreset(preset) {
        _springing = true
        intervalEdited(preset)
        valueChanged(preset)
        _springing = false
    }

    style: Kit.CardStyle.elevated
    padding: 16
    cornerRadius: 12
    shadow: ({ color: KitHelpers.withOpacity(DesignTokens.shadow, 0.5), radius: 2, x: 0, y: 1 })

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        RowLayout {
            objectName: "header"
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                radius: 16
                antialiasing: true
                color: KitHelpers.withOpacity(card.color, 0.1)

                Symbol {
                    anchors.centerIn: parent
                    name: "clock.arrow.2.circlepath"
                    size: 18
                    color: card.color
                }
            }

            Text {
                Layout.fillWidth: true
                text: "Quote Refresh Interval"
                textFormat: Text.PlainText
                font: DesignTokens.fontHeadline
                color: DesignTokens.textPrimary
                elide: Text.ElideRight
            }

            Rectangle {
                implicitWidth: badgeText.implicitWidth + 24
                implicitHeight: badgeText.implicitHeight + 12
                radius: height / 2
                antialiasing: true
                color: KitHelpers.withOpacity(card.color, 0.1)

                Text {
                    id: badgeText
                    objectName: "badgeText"
                    anchors.centerIn: parent
                    text: card.wholeMinutes + " min"
                    textFormat: Text.PlainText
                    font: DesignTokens.fontCaptionSemibold
                    color: card.color
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12

            Item {
                id: track
                objectName: "track"
                Layout.fillWidth: true
                implicitWidth: 200
                implicitHeight: 20

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 8
                    radius: 4
                    antialiasing: true
                    color: DesignTokens.cardBorder
                }

                Rectangle {
                    objectName: "fill"
                    anchors.verticalCenter: parent.verticalCenter
                    width: QuoteSettingsRules.fillWidth(card.interval, track.width)
                    height: 8
                    radius: 4
                    antialiasing: true
                    SpringBehavior on width { active: card._springing; response: 0.3; dampingFraction: 0.7; bounce: false }
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: card.color }
                        GradientStop { position: 1; color: KitHelpers.withOpacity(card.color, 0.7) }
                    }
                }

                Shadowed {
                    id: thumb
                    objectName: "thumb"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    x: QuoteSettingsRules.thumbOffset(card.interval, track.width)
                    // Grows about its own centre, so the larger thumb stays where the interval puts it.
                    scale: card.isDragging ? 1.3 : 1
                    SpringBehavior on x { active: card._springing; response: 0.3; dampingFraction: 0.7 }
                    SpringBehavior on scale { response: 0.3; dampingFraction: 0.7 }
                    shadowColor: Qt.rgba(0, 0, 0, 0.2)
                    shadowRadius: 4
                    shadowY: 2
                    cornerRadius: width / 2

                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        antialiasing: true
                        color: "white"
                        border.width: 2
                        border.color: card.color
                    }

                    // Only the thumb takes the drag, and only once the pointer has moved 10 px.
                    MouseArea {
                        id: dragArea
                        objectName: "dragArea"
                        anchors.fill: parent
                        preventStealing: true

                        property real pressedX: 0
                        property real pressedY: 0
                        property bool moved: false

                        onPressed: (mouse) => {
                            const at = mapToItem(track, mouse.x, mouse.y)
                            pressedX = at.x
                            pressedY = at.y
                            moved = false
                        }
                        onPositionChanged: (mouse) => {
                            const at = mapToItem(track, mouse.x, mouse.y)
                            if (!moved && Math.hypot(at.x - pressedX, at.y - pressedY) < 10)
                                return
                            moved = true
                            card.handleDrag(at.x)
                        }
                        onReleased: card.endDrag()
                        onCanceled: card.endDrag()
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true

                Text {
                    text: "1 min"
                    textFormat: Text.PlainText
                    font: DesignTokens.fontCaptionSmall
                    color: DesignTokens.textTertiary
                }
                Item { Layout.fillWidth: true }
                Text {
                    text: "30 min"
                    textFormat: Text.PlainText
                    font: DesignTokens.fontCaptionSmall
                    color: DesignTokens.textTertiary
                }
                Item { Layout.fillWidth: true }
                Text {
                    text: "60 min"
                    textFormat: Text.PlainText
                    font: DesignTokens.fontCaptionSmall
                    color: DesignTokens.textTertiary
                }
            }
        }

        Row {
            objectName: "presets"
            Layout.alignment: Qt.AlignHCenter
            spacing: 12

            Repeater {
                model: QuoteSettingsRules.presets

                T.AbstractButton {
                    id: presetButton
                    required property int modelData
                    readonly property bool selected: card.selectedPreset === modelData
                    objectName: "preset" + modelData
                    text: modelData + "m"
                    padding: 0
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 6
                    bottomPadding: 6
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    Accessible.checked: selected
                    onClicked: card.selectPreset(modelData)

                    // An unselected capsule is the card's own grey, as designed: only its
                    // text shows until it is chosen.
                    background: Rectangle {
                        objectName: "presetFill"
                        radius: height / 2
                        antialiasing: true
                        color: presetButton.selected ? card.color : DesignTokens.backgroundSecondary
                    }

                    contentItem: Text {
                        text: presetButton.text
                        textFormat: Text.PlainText
                        font: DesignTokens.fontCaption
                        color: presetButton.selected ? "white" : DesignTokens.textSecondary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }

        Text {
            Layout.fillWidth: true
            text: "How often quotes change during focus sessions"
            textFormat: Text.PlainText
            font: DesignTokens.fontCaption
            color: DesignTokens.textTertiary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}

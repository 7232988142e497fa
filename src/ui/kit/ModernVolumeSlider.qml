import QtQuick
import QtQuick.Layouts
import Vorela.Kit

// A settings card for a volume of 0 to 100 per cent. Every change of a drag (a plain click
// included) emits `volumeEdited(newVolume)`, for the caller to store, then `valueChanged(newVolume)`;
// the volume is limited to 0...100 and not rounded. Releasing only ends the drag look.
AppCard {
    id: card

    property string title
    property real volume: 0
    property color color: DesignTokens.accentPurple
    property bool isDragging: false

    signal volumeEdited(real newVolume)
    signal valueChanged(real newVolume)

    readonly property int percent: KitHelpers.volumePercent(volume)
    readonly property string levelSymbol: KitHelpers.volumeSymbol(volume)
    readonly property real shownFraction: Math.max(0, Math.min(100, isFinite(volume) ? volume : 0)) / 100

    function handleDrag(x) {
        isDragging = true
        const newVolume = KitHelpers.volumeFromPosition(x, trackArea.width)
        volumeEdited(newVolume)
        valueChanged(newVolume)
    }

    function endDrag() {
        isDragging = false
    }

    style: Kit.CardStyle.elevated
    padding: 16
    cornerRadius: 12
    shadow: ({ color: KitHelpers.withOpacity(DesignTokens.shadow, 0.5), radius: 2, x: 0, y: 1 })

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Shadowed {
                objectName: "badge"
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                shadowColor: KitHelpers.withOpacity(card.color, 0.3)
                shadowRadius: 4
                shadowY: 2
                cornerRadius: width / 2
                casterOpacity: card.color.a * 0.85 // its gradient's mean

                GradientCircle {
                    anchors.fill: parent
                    fromColor: card.color
                    toColor: KitHelpers.withOpacity(card.color, 0.7)
                }

                Symbol {
                    id: levelGlyph
                    objectName: "levelSymbol"
                    anchors.centerIn: parent
                    name: card.levelSymbol
                    size: 18
                    color: "white"
                    // A new level eases the old symbol out and the new one in, 0.2 s in all.
                    Behavior on name {
                        enabled: Motion.animationsEnabled
                        SequentialAnimation {
                            NumberAnimation { target: levelGlyph; property: "opacity"; to: 0; duration: Motion.easeDuration(0.1); easing.type: Easing.InOutQuad }
                            PropertyAction {}
                            NumberAnimation { target: levelGlyph; property: "opacity"; to: 1; duration: Motion.easeDuration(0.1); easing.type: Easing.InOutQuad }
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    objectName: "titleText"
                    Layout.fillWidth: true
                    text: card.title
                    textFormat: Text.PlainText
                    font: DesignTokens.fontHeadline
                    color: DesignTokens.textPrimary
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "percentText"
                    Layout.fillWidth: true
                    text: card.percent + "%"
                    font: DesignTokens.fontCaptionMedium
                    color: card.color
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            Item {
                id: trackArea
                objectName: "trackArea"
                Layout.fillWidth: true
                implicitWidth: 200
                implicitHeight: 20

                Rectangle {
                    objectName: "track"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 8
                    radius: 4
                    antialiasing: true
                    color: DesignTokens.backgroundCard
                }

                Rectangle {
                    id: fill
                    objectName: "fill"
                    anchors.verticalCenter: parent.verticalCenter
                    width: trackArea.width * card.shownFraction
                    height: 8
                    radius: 4
                    antialiasing: true
                    EaseBehavior on width { seconds: 0.1 }
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: card.color }
                        GradientStop { position: 1; color: KitHelpers.withOpacity(card.color, 0.8) }
                    }
                }

                Shadowed {
                    id: thumb
                    objectName: "thumb"
                    anchors.verticalCenter: parent.verticalCenter
                    width: card.isDragging ? 20 : 16
                    height: width
                    // Centred on the end of the fill, at its target rather than mid-animation.
                    x: trackArea.width * card.shownFraction - width / 2
                    SpringBehavior on width { response: 0.3; dampingFraction: 0.6 }
                    shadowColor: Qt.rgba(0, 0, 0, 0.2)
                    shadowRadius: 2
                    shadowY: 1
                    cornerRadius: width / 2

                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: "white"
                        antialiasing: true
                    }
                }

                // Reaches past both ends by half a thumb, so a click on the thumb at 0 or 100
                // still lands; positions are still measured from the track's own edges.
                MouseArea {
                    objectName: "dragArea"
                    anchors.fill: parent
                    anchors.leftMargin: -8
                    anchors.rightMargin: -8
                    preventStealing: true
                    onPressed: (mouse) => card.handleDrag(mouse.x - 8)
                    onPositionChanged: (mouse) => { if (pressed) card.handleDrag(mouse.x - 8) }
                    onReleased: card.endDrag()
                    onCanceled: card.endDrag()
                }
            }

            RowLayout {
                Layout.fillWidth: true

                Text {
                    text: "0%"
                    font: DesignTokens.fontCaptionSmall
                    color: DesignTokens.textTertiary
                }
                Item { Layout.fillWidth: true }
                Text {
                    text: "100%"
                    font: DesignTokens.fontCaptionSmall
                    color: DesignTokens.textTertiary
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorela.Kit
import Vorela.Settings

// The "Notification Sound" card: a header whose button previews the selected sound, and a
// two-column grid of the seven sounds. A tile's click emits `selectedSoundEdited(id)` for the
// caller to store; the choice comes back through `selectedSound` (the stored name, "bellLoud").
// Previews play at volume / 100 through players of the chooser's own.
AppCard {
    id: picker

    property string selectedSound
    // 0-100.
    property real volume: 0
    property bool isPlayingPreview: false

    signal selectedSoundEdited(string soundId)

    // The header's own player, apart from the tiles' and the application's.
    readonly property SoundPreview preview: SoundPreview {}

    // Ends every preview of the chooser, the header's and the tiles', and the "Stop" mark.
    function stopPreviews() {
        preview.stop()
        isPlayingPreview = false
        for (let i = 0; i < tiles.count; ++i)
            tiles.itemAt(i).preview.stop()
    }

    // Plays the selected sound and shows "Stop" for 2 s; while it shows "Stop", ends the preview.
    function playPreview() {
        if (isPlayingPreview) {
            preview.stop()
            isPlayingPreview = false
            return
        }
        isPlayingPreview = true
        preview.play(selectedSound, volume)
        Delay.after(2.0, picker, () => { picker.isPlayingPreview = false })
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
            spacing: 8

            Rectangle {
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                radius: 16
                antialiasing: true
                color: KitHelpers.withOpacity(DesignTokens.accentPink, 0.1)

                Symbol {
                    anchors.centerIn: parent
                    name: "music.note"
                    size: 18
                    color: DesignTokens.accentPink
                }
            }

            Text {
                Layout.fillWidth: true
                text: "Notification Sound"
                textFormat: Text.PlainText
                font: DesignTokens.fontHeadline
                color: DesignTokens.textPrimary
                elide: Text.ElideRight
            }

            T.AbstractButton {
                id: previewButton
                objectName: "previewButton"
                Layout.alignment: Qt.AlignVCenter
                leftPadding: 12
                rightPadding: 12
                topPadding: 6
                bottomPadding: 6
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                text: picker.isPlayingPreview ? "Stop" : "Preview"
                Accessible.name: text
                onClicked: picker.playPreview()

                contentItem: RowLayout {
                    spacing: 6

                    Symbol {
                        objectName: "previewSymbol"
                        Layout.alignment: Qt.AlignVCenter
                        name: picker.isPlayingPreview ? "stop.fill" : "play.fill"
                        size: 12
                        color: DesignTokens.accentPink
                    }

                    Text {
                        objectName: "previewText"
                        Layout.alignment: Qt.AlignVCenter
                        text: previewButton.text
                        textFormat: Text.PlainText
                        font: DesignTokens.fontCaption
                        color: DesignTokens.accentPink
                    }
                }

                background: Rectangle {
                    radius: height / 2
                    antialiasing: true
                    color: KitHelpers.withOpacity(DesignTokens.accentPink, 0.1)
                }
            }
        }

        GridLayout {
            objectName: "soundGrid"
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 12
            rowSpacing: 12

            Repeater {
                id: tiles
                model: SoundSettingsRules.soundOptions

                SoundOptionCard {
                    required property var modelData
                    objectName: "tile_" + modelData.id
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    Layout.minimumWidth: 10
                    soundId: modelData.id
                    displayName: modelData.name
                    icon: modelData.symbol
                    isSelected: picker.selectedSound === modelData.id
                    volume: picker.volume
                    onTapped: picker.selectedSoundEdited(modelData.id)
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorela.Kit
import Vorela.Main
import Vorela.Engine
import Vorela.Services

// The sound sheet: the seven sounds as tiles, the volume, and "Cancel" / "Play & Save". The
// volume is stored at every step of the slider, the sound only by "Play & Save". Each way of
// closing asks the presenter through `dismissRequested`; whatever previews still plays stops
// when the sheet is hidden or goes. 520 × 600 where the window allows; sized smaller, the body
// scrolls between the header and the footer.
Rectangle {
    id: sheet

    required property StatsManager statsManager
    required property AudioService audioService

    signal dismissRequested()

    // The sheet's state, read from the store when the sheet is made.
    readonly property SoundPickerModel model: SoundPickerModel {
        statsManager: sheet.statsManager
        audioService: sheet.audioService
        onCloseRequested: sheet.dismissRequested()
    }

    implicitWidth: 520
    implicitHeight: 600
    color: DesignTokens.backgroundPrimary
    clip: true

    onVisibleChanged: {
        if (!visible)
            model.stopPlayback()
    }
    Component.onDestruction: model.stopPlayback()

    // The footer's two buttons: a label on a rounded fill.
    component FooterButton: T.AbstractButton {
        id: footerButton

        property color fill
        property color textColor
        property int weight

        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        leftPadding: 24
        rightPadding: 24
        Accessible.name: text

        contentItem: Text {
            text: footerButton.text
            textFormat: Text.PlainText
            font: DesignTokens.font(16, footerButton.weight)
            color: footerButton.textColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 12
            antialiasing: true
            color: footerButton.fill
            opacity: footerButton.down ? 0.8 : 1
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            objectName: "header"
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            Layout.topMargin: 24
            Layout.bottomMargin: 16
            spacing: 16

            RowLayout {
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4

                    Text {
                        objectName: "titleText"
                        Layout.fillWidth: true
                        text: "Sound Effects"
                        font: DesignTokens.fontDisplay
                        color: DesignTokens.textPrimary
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "subtitleText"
                        Layout.fillWidth: true
                        text: "Choose your notification sound"
                        font: DesignTokens.font(14, DesignTokens.fontWeightRegular)
                        color: DesignTokens.textSecondary
                        elide: Text.ElideRight
                    }
                }

                T.AbstractButton {
                    objectName: "closeButton"
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: 24
                    implicitHeight: 24
                    Accessible.name: "Close"
                    onClicked: sheet.dismissRequested()

                    contentItem: Symbol {
                        name: "xmark.circle.fill"
                        size: 24
                        color: DesignTokens.textTertiary
                        cutOutColor: DesignTokens.backgroundPrimary
                    }
                }
            }

            Rectangle {
                objectName: "divider"
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: DesignTokens.border
            }
        }

        Flickable {
            id: body
            objectName: "body"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: bodyStack.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick

            ColumnLayout {
                id: bodyStack
                width: body.width
                spacing: 32

                GridLayout {
                    objectName: "tileGrid"
                    Layout.fillWidth: true
                    Layout.leftMargin: 32
                    Layout.rightMargin: 32
                    columns: 3
                    columnSpacing: 20
                    rowSpacing: 20

                    Repeater {
                        model: sheet.model

                        PremiumSoundCard {
                            required sound
                            required name
                            required emoji
                            required property string soundDescription
                            required property bool selected
                            required property bool playing

                            objectName: "soundCard_" + ModelText.soundName(sound)
                            // Each keeps its own height, centred in its row.
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            Layout.minimumWidth: 10
                            Layout.preferredWidth: 10
                            description: soundDescription
                            isSelected: selected
                            isPlaying: playing
                            onTapped: sheet.model.selectSound(sound)
                            onPreviewRequested: sheet.model.playPreview(sound)
                        }
                    }
                }

                Rectangle {
                    objectName: "volumeCard"
                    Layout.fillWidth: true
                    Layout.leftMargin: 32
                    Layout.rightMargin: 32
                    implicitHeight: volumeStack.implicitHeight + 40
                    radius: 16
                    antialiasing: true
                    color: DesignTokens.backgroundCard

                    ColumnLayout {
                        id: volumeStack
                        anchors.fill: parent
                        anchors.leftMargin: 32
                        anchors.rightMargin: 32
                        anchors.topMargin: 20
                        anchors.bottomMargin: 20
                        spacing: 16

                        RowLayout {
                            spacing: 8

                            Symbol {
                                name: "speaker.wave.2"
                                size: 18
                                color: DesignTokens.accentPurple
                            }
                            Text {
                                text: "Volume"
                                font: DesignTokens.font(16, DesignTokens.fontWeightSemibold)
                                color: DesignTokens.textPrimary
                            }
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 12

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 8

                                Symbol {
                                    name: "speaker.fill"
                                    size: 14
                                    color: DesignTokens.textSecondary
                                }

                                T.Slider {
                                    id: slider
                                    objectName: "volumeSlider"
                                    Layout.fillWidth: true
                                    implicitHeight: 24
                                    from: 0
                                    to: 100
                                    stepSize: 1
                                    snapMode: T.Slider.SnapAlways
                                    value: sheet.model.volume
                                    Accessible.name: "Volume"
                                    onMoved: sheet.model.setVolume(value)

                                    background: Item {
                                        Rectangle {
                                            anchors.verticalCenter: parent.verticalCenter
                                            x: slider.leftPadding
                                            width: slider.availableWidth
                                            height: 4
                                            radius: 2
                                            antialiasing: true
                                            color: DesignTokens.backgroundSecondary

                                            Rectangle {
                                                width: slider.handle.x + slider.handle.width / 2 - slider.leftPadding
                                                height: parent.height
                                                radius: parent.radius
                                                antialiasing: true
                                                color: DesignTokens.accentPurple
                                            }
                                        }
                                    }

                                    handle: Rectangle {
                                        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 18
                                        height: 18
                                        radius: 9
                                        antialiasing: true
                                        color: "white"
                                        border.width: slider.pressed ? 2 : 0
                                        border.color: DesignTokens.accentPurple
                                    }
                                }

                                Symbol {
                                    name: "speaker.wave.3.fill"
                                    size: 14
                                    color: DesignTokens.textSecondary
                                }
                            }

                            Text {
                                objectName: "volumeText"
                                Layout.alignment: Qt.AlignHCenter
                                text: sheet.model.volumeText
                                font: DesignTokens.fontCaptionMedium
                                color: DesignTokens.textTertiary
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            objectName: "footer"
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            Layout.bottomMargin: 24
            spacing: 16

            FooterButton {
                objectName: "cancelButton"
                text: "Cancel"
                topPadding: 10
                bottomPadding: 10
                fill: DesignTokens.backgroundSecondary
                textColor: DesignTokens.textSecondary
                weight: DesignTokens.fontWeightMedium
                onClicked: sheet.dismissRequested()
            }

            FooterButton {
                objectName: "saveButton"
                text: "Play & Save"
                topPadding: 12
                bottomPadding: 12
                fill: DesignTokens.accentPurple
                textColor: "white"
                weight: DesignTokens.fontWeightSemibold
                onClicked: sheet.model.playAndSave()
            }
        }
    }
}

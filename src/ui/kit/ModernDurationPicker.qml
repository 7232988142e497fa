import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorela.Kit

// A settings card for a whole number of minutes. It never writes `value`: while expanded it
// reports each change of its working value through `valueChosen(minutes)`, and a preset tap
// reports the preset once more (so a new preset arrives twice, the selected one once). The
// caller stores the number and passes it back in as `value`. `range` is [lower, upper].
AppCard {
    id: card

    property string title
    property string icon
    property int value: 0
    property var range: [1, 60]
    property color color: DesignTokens.accentPurple
    property bool isExpanded: false
    property int tempValue: 0

    signal valueChosen(int minutes)

    readonly property int lowerBound: range[0]
    readonly property int upperBound: range[1]
    readonly property var presets: KitHelpers.quickPresets(title)

    function toggleExpanded() {
        isExpanded = !isExpanded
    }

    function selectPreset(minutes) {
        tempValue = minutes
        valueChosen(minutes)
    }

    style: Kit.CardStyle.elevated
    padding: 16
    cornerRadius: 12
    shadow: ({ color: KitHelpers.withOpacity(DesignTokens.shadow, 0.5), radius: 2, x: 0, y: 1 })

    // Set once the card is shown: copying the starting value in reports nothing, even when the
    // card starts expanded.
    property bool _shown: false

    Component.onCompleted: {
        tempValue = value
        expandedSection.opacity = isExpanded ? 1 : 0
        _shown = true
    }
    onValueChanged: tempValue = value
    // Reports only while the slider is shown, as the slider's own change observer would.
    onTempValueChanged: if (_shown && isExpanded) valueChosen(tempValue)

    onIsExpandedChanged: {
        if (!Motion.animationsEnabled) {
            expandedSection.opacity = isExpanded ? 1 : 0
            expandedSection.scale = 1
            return
        }
        if (isExpanded) {
            leave.stop()
            enter.restart()
        } else {
            enter.stop()
            leave.restart()
        }
    }

    ParallelAnimation {
        id: enter
        NumberAnimation { target: expandedSection; property: "scale"; from: 0.95; to: 1; duration: Motion.springDuration(0.4, 0.8); easing.type: Easing.OutCubic }
        NumberAnimation { target: expandedSection; property: "opacity"; to: 1; duration: Motion.springDuration(0.4, 0.8); easing.type: Easing.OutCubic }
    }
    ParallelAnimation {
        id: leave
        NumberAnimation { target: expandedSection; property: "scale"; from: 1; to: 1.05; duration: Motion.springDuration(0.4, 0.8); easing.type: Easing.OutCubic }
        NumberAnimation { target: expandedSection; property: "opacity"; to: 0; duration: Motion.springDuration(0.4, 0.8); easing.type: Easing.OutCubic }
    }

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
                    anchors.centerIn: parent
                    name: card.icon
                    size: 18
                    color: "white"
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
                    objectName: "valueText"
                    Layout.fillWidth: true
                    text: KitHelpers.countWithUnit(card.value, "minute", "minutes")
                    textFormat: Text.PlainText
                    font: DesignTokens.fontCaptionMedium
                    color: card.color
                }
            }

            T.AbstractButton {
                objectName: "expandButton"
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: chevron.implicitWidth
                implicitHeight: chevron.implicitHeight
                Accessible.name: card.isExpanded ? "Collapse" : "Expand"
                onClicked: card.toggleExpanded()

                contentItem: Symbol {
                    id: chevron
                    name: card.isExpanded ? "chevron.up.circle.fill" : "chevron.down.circle.fill"
                    size: 20
                    color: card.color
                }
            }
        }

        Item {
            id: expandedHolder
            objectName: "expandedSection"
            Layout.fillWidth: true
            visible: card.isExpanded || leave.running
            clip: enter.running || leave.running
            implicitWidth: expandedSection.implicitWidth
            implicitHeight: card.isExpanded ? expandedSection.implicitHeight : 0
            SpringBehavior on implicitHeight { response: 0.4; dampingFraction: 0.8 }

            ColumnLayout {
                id: expandedSection
                width: parent.width
                spacing: 16
                opacity: 0

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    RowLayout {
                        Layout.fillWidth: true

                        Text {
                            objectName: "lowerBoundText"
                            text: String(card.lowerBound)
                            font: DesignTokens.fontCaption
                            color: DesignTokens.textTertiary
                        }
                        Item { Layout.fillWidth: true }
                        Text {
                            objectName: "upperBoundText"
                            text: String(card.upperBound)
                            font: DesignTokens.fontCaption
                            color: DesignTokens.textTertiary
                        }
                    }

                    T.Slider {
                        id: slider
                        objectName: "slider"
                        Layout.fillWidth: true
                        implicitHeight: 24
                        from: card.lowerBound
                        to: card.upperBound
                        stepSize: 1
                        snapMode: T.Slider.SnapAlways
                        value: card.tempValue
                        Accessible.name: card.title
                        onMoved: card.tempValue = Math.trunc(value)

                        background: Item {
                            Rectangle {
                                id: track
                                anchors.verticalCenter: parent.verticalCenter
                                x: slider.leftPadding
                                width: slider.availableWidth
                                height: 4
                                radius: 2
                                color: DesignTokens.backgroundCard
                                antialiasing: true

                                Rectangle {
                                    width: slider.visualPosition * parent.width
                                    height: parent.height
                                    radius: parent.radius
                                    color: card.color
                                    antialiasing: true
                                }
                            }
                        }

                        handle: Rectangle {
                            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18
                            height: 18
                            radius: 9
                            color: "white"
                            border.width: slider.pressed ? 2 : 0
                            border.color: card.color
                            antialiasing: true
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Text {
                        Layout.fillWidth: true
                        text: "Quick Presets"
                        font: DesignTokens.fontCaptionMedium
                        color: DesignTokens.textSecondary
                    }

                    GridLayout {
                        objectName: "presetGrid"
                        Layout.fillWidth: true
                        columns: 4
                        columnSpacing: 8
                        rowSpacing: 8

                        Repeater {
                            model: card.presets

                            Item {
                                id: presetCell
                                required property int modelData
                                Layout.fillWidth: true
                                Layout.preferredWidth: 10
                                Layout.minimumWidth: 10
                                implicitHeight: presetButton.implicitHeight

                                T.AbstractButton {
                                    id: presetButton
                                    objectName: "preset" + presetCell.modelData
                                    readonly property bool selected: card.tempValue === presetCell.modelData
                                    anchors.centerIn: parent
                                    leftPadding: 12
                                    rightPadding: 12
                                    topPadding: 6
                                    bottomPadding: 6
                                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                                    text: String(presetCell.modelData)
                                    onClicked: card.selectPreset(presetCell.modelData)

                                    contentItem: Text {
                                        text: presetButton.text
                                        font: DesignTokens.fontCaptionSemibold
                                        color: presetButton.selected ? "white" : card.color
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                    }
                                    background: Rectangle {
                                        radius: 8
                                        antialiasing: true
                                        color: presetButton.selected ? card.color : KitHelpers.withOpacity(card.color, 0.1)
                                        SpringBehavior on color { response: 0.3; dampingFraction: 0.6; bounce: false }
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

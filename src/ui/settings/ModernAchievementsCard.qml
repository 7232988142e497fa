import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Vorela.Kit
import Vorela.Settings

// "Achievements": how many of the achievements are unlocked, as a ring, a count and a
// percentage, then badges for the first few of them in the list's order. Changes no achievement.
TitledCard {
    id: card

    // The statistics manager's achievements (a list model with the role "unlocked").
    property var achievements: null
    property bool showDetails: false

    // The caller keeps the flag; the card only asks for it to flip.
    signal showDetailsEdited(bool value)

    readonly property alias tally: tally

    title: "Achievements"
    subtitle: tally.unlockedText
    style: Kit.CardStyle.standard
    titleFont: DesignTokens.fontSectionTitle
    subtitleFont: DesignTokens.fontSectionSubtitle

    AchievementTally {
        id: tally
        model: card.achievements
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 16

        RowLayout {
            objectName: "progressRow"
            Layout.fillWidth: true
            spacing: 16

            Item {
                objectName: "ring"
                Layout.alignment: Qt.AlignVCenter
                // The stroke is centred on a circle of the frame's size, so half of it reaches
                // past the frame, as drawn; the row lays out the 60-pt frame alone.
                implicitWidth: 60
                implicitHeight: 60

                Shape {
                    id: ringShape
                    anchors.fill: parent
                    anchors.margins: -4
                    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                    layer.samples: 4

                    ShapePath {
                        objectName: "ringTrack"
                        fillColor: "transparent"
                        strokeColor: DesignTokens.cardBorder
                        strokeWidth: 8
                        capStyle: ShapePath.FlatCap
                        PathAngleArc {
                            centerX: 34; centerY: 34
                            radiusX: 30; radiusY: 30
                            startAngle: -90
                            sweepAngle: 360
                        }
                    }

                    ShapePath {
                        id: arcPath
                        objectName: "ringArc"
                        fillColor: "transparent"
                        strokeColor: tally.unlockedCount > 0 ? DesignTokens.accentOrange : "transparent"
                        strokeWidth: 8
                        capStyle: ShapePath.FlatCap
                        PathAngleArc {
                            id: arc
                            centerX: 34; centerY: 34
                            radiusX: 30; radiusY: 30
                            // From the top, clockwise; not animated.
                            startAngle: -90
                            sweepAngle: 360 * tally.fraction
                        }
                    }
                }

                ColumnLayout {
                    anchors.centerIn: parent
                    spacing: 2

                    Text {
                        objectName: "ringCount"
                        Layout.alignment: Qt.AlignHCenter
                        text: String(tally.unlockedCount)
                        textFormat: Text.PlainText
                        font: DesignTokens.fontHeadline
                        color: DesignTokens.textPrimary
                    }

                    Text {
                        objectName: "ringTotal"
                        Layout.alignment: Qt.AlignHCenter
                        text: "/" + tally.count
                        textFormat: Text.PlainText
                        font: DesignTokens.fontCaptionSmall
                        color: DesignTokens.textSecondary
                    }
                }
            }

            ColumnLayout {
                objectName: "progressTexts"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 4

                Text {
                    Layout.fillWidth: true
                    text: "Achievement Progress"
                    textFormat: Text.PlainText
                    font: DesignTokens.fontCallout
                    color: DesignTokens.textPrimary
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "percentText"
                    Layout.fillWidth: true
                    text: tally.percent + "% completed"
                    textFormat: Text.PlainText
                    font: DesignTokens.fontCaption
                    color: DesignTokens.textSecondary
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "encouragementText"
                    Layout.fillWidth: true
                    visible: tally.unlockedCount >= 1
                    text: "Great progress! Keep it up!"
                    textFormat: Text.PlainText
                    font: DesignTokens.fontCaption
                    color: DesignTokens.accentGreen
                    wrapMode: Text.Wrap
                }
            }
        }

        ColumnLayout {
            objectName: "recentAchievements"
            Layout.fillWidth: true
            visible: tally.count > 0
            spacing: 12

            Text {
                Layout.fillWidth: true
                text: "Recent Achievements"
                textFormat: Text.PlainText
                font: DesignTokens.fontCaptionSemibold
                color: DesignTokens.textSecondary
            }

            GridLayout {
                objectName: "badgeGrid"
                Layout.fillWidth: true
                columns: 4
                columnSpacing: 8
                rowSpacing: 8

                Repeater {
                    id: badges
                    objectName: "badges"
                    model: card.achievements

                    AchievementBadge {
                        required property int index
                        required icon
                        required title
                        required unlocked
                        objectName: "achievementBadge"
                        // Badges for the first rows only; the rest take no cell.
                        visible: index < StatsSettingsRules.badgeLimit
                        Layout.fillWidth: true
                        Layout.minimumWidth: 10
                        Layout.preferredWidth: 10
                        Layout.alignment: Qt.AlignTop
                    }
                }
            }
        }

        AppButton {
            objectName: "viewAllButton"
            Layout.alignment: Qt.AlignHCenter
            title: "View All Achievements"
            style: Kit.ButtonStyle.secondary
            size: Kit.ButtonSize.medium
            icon.name: "trophy.fill"
            // Only flips the page's flag, which nothing reads yet: as designed, the press
            // changes nothing on screen.
            onClicked: card.showDetailsEdited(!card.showDetails)
        }
    }
}

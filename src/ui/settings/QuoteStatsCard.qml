import QtQuick
import QtQuick.Layouts
import Vorela.Kit
import Vorela.Settings

// The quote settings at a glance: selected categories, refresh interval, personalisation, and
// how much of the categories the selection covers.
TitledCard {
    id: card

    property int categoriesCount: 0
    property int totalCategories: 8
    property int intervalMinutes: 5
    property bool isPersonalized: false

    readonly property int coveragePercent: QuoteSettingsRules.coveragePercent(categoriesCount, totalCategories)
    readonly property real coverageFraction: QuoteSettingsRules.coverageFraction(categoriesCount, totalCategories)

    component StatTile: ColumnLayout {
        id: tile
        property string label
        property string icon
        property color tint
        property string value

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 8

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            radius: 16
            antialiasing: true
            color: KitHelpers.withOpacity(tile.tint, 0.1)

            Symbol {
                objectName: "tileSymbol"
                anchors.centerIn: parent
                name: tile.icon
                size: 20
                color: tile.tint
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: "valueText"
                Layout.fillWidth: true
                text: tile.value
                textFormat: Text.PlainText
                font: DesignTokens.fontHeadline
                color: DesignTokens.textPrimary
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }

            Text {
                Layout.fillWidth: true
                text: tile.label
                textFormat: Text.PlainText
                font: DesignTokens.fontCaption
                color: DesignTokens.textSecondary
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
        }
    }

    title: "Quote Statistics"
    subtitle: "Your quote preferences overview"
    style: Kit.CardStyle.standard
    titleFont: DesignTokens.fontSectionTitle
    subtitleFont: DesignTokens.fontSectionSubtitle

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 24

            StatTile {
                objectName: "categoriesTile"
                label: "Categories"
                icon: "tag.fill"
                tint: DesignTokens.accentCyan
                value: card.categoriesCount + "/" + card.totalCategories
            }

            StatTile {
                objectName: "intervalTile"
                label: "Interval"
                icon: "clock.arrow.2.circlepath"
                tint: DesignTokens.accentPurple
                value: card.intervalMinutes + "m"
            }

            StatTile {
                objectName: "personalTile"
                label: "Personal"
                icon: "person.fill.badge.plus"
                tint: card.isPersonalized ? DesignTokens.accentGreen : DesignTokens.textTertiary
                value: card.isPersonalized ? "Yes" : "No"
            }
        }

        ColumnLayout {
            objectName: "coverage"
            Layout.fillWidth: true
            spacing: 8

            RowLayout {
                Layout.fillWidth: true

                Text {
                    Layout.fillWidth: true
                    text: "Category Coverage"
                    textFormat: Text.PlainText
                    font: DesignTokens.fontCaptionMedium
                    color: DesignTokens.textSecondary
                    elide: Text.ElideRight
                }

                Text {
                    objectName: "coverageText"
                    text: card.coveragePercent + "%"
                    textFormat: Text.PlainText
                    font: DesignTokens.fontCaptionSemibold
                    color: DesignTokens.accentCyan
                }
            }

            Rectangle {
                id: bar
                objectName: "coverageBar"
                Layout.fillWidth: true
                implicitHeight: 4
                radius: 2
                antialiasing: true
                color: DesignTokens.cardBorder

                Rectangle {
                    objectName: "coverageFill"
                    width: bar.width * card.coverageFraction
                    height: parent.height
                    radius: 2
                    antialiasing: true
                    color: DesignTokens.accentCyan
                }
            }
        }
    }
}

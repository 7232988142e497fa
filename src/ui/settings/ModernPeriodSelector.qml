import QtQuick
import QtQuick.Layouts
import Vorela.Engine
import Vorela.Kit

// The chooser of the statistics period: a card of tiles in two columns, one per row of `periods`
// ({period, title, icon}). A tile's press emits `periodSelected(period)`; the selection comes
// back through `selectedPeriod`.
AppCard {
    id: selector

    property int selectedPeriod: Model.StatsPeriod.week
    property var periods: []

    signal periodSelected(int period)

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
                implicitWidth: 32
                implicitHeight: 32
                radius: 16
                antialiasing: true
                color: KitHelpers.withOpacity(DesignTokens.accentBlue, 0.1)

                Symbol {
                    anchors.centerIn: parent
                    name: "calendar.badge.clock"
                    size: 18
                    color: DesignTokens.accentBlue
                }
            }

            Text {
                objectName: "headerText"
                Layout.fillWidth: true
                text: "Statistics Period"
                textFormat: Text.PlainText
                font: DesignTokens.fontHeadline
                color: DesignTokens.textPrimary
                elide: Text.ElideRight
            }
        }

        GridLayout {
            objectName: "periodGrid"
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 12
            rowSpacing: 12

            Repeater {
                model: selector.periods

                PeriodOptionCard {
                    id: tile
                    required property var modelData
                    objectName: "periodTile"
                    // Equal flexible columns: the same small preferred width, each filling its share.
                    Layout.fillWidth: true
                    Layout.minimumWidth: 10
                    Layout.preferredWidth: 10
                    period: tile.modelData.period
                    title: tile.modelData.title
                    icon.name: tile.modelData.icon
                    isSelected: selector.selectedPeriod === tile.modelData.period
                    onTapped: selector.periodSelected(tile.period)
                }
            }
        }
    }
}
